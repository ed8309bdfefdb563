/*
 * Connects coroutines to the entry that tracks them. Awaiting a child makes it the entry's leaf,
 * and its end hands control back to the parent. The wait types only record a condition on the
 * current entry; the runner checks it and resumes the leaf later.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_runner.h"
#include "engine/core/time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  // No parent is waiting, so the whole routine has ended and control returns to whoever resumed
  // it.
  if (p.entry) p.entry->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.continuation = parent;
  // The entry is passed down, so a child at any depth can update the same leaf.
  child.entry = parent.promise().entry;
  if (child.entry) child.entry->leaf = handle_;
  return handle_;
}

void RoutineHandle::Stop() {
  // Only sets the flag; the runner destroys the frame when it sweeps.
  if (auto e = entry_.lock()) e->stopped = true;
  entry_.reset();
}

namespace {
RoutineEntry& CurrentOrDie() {
  RoutineEntry* e = RoutineRunner::Current();
  // Awaiting outside a started routine is a programming error.
  if (!e) std::terminate();
  return *e;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
  auto& e = CurrentOrDie();
  e.wait = RoutineEntry::Wait::Seconds;
  e.resumeAt = e.runner->time().time() + seconds;
}

void WaitRealtime::await_suspend(std::coroutine_handle<>) const {
  auto& e = CurrentOrDie();
  e.wait = RoutineEntry::Wait::Realtime;
  e.resumeAt = e.runner->time().unscaledTime() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
  auto& e = CurrentOrDie();
  e.wait = RoutineEntry::Wait::Frame;
  e.resumeFrame = e.runner->time().frameCount() + 1;
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const {
  auto& e = CurrentOrDie();
  e.wait = RoutineEntry::Wait::Until;
  e.until = predicate;
}

}  // namespace engine
