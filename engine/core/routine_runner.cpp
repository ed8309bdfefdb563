/*
 * Runs started routines: Start takes one to its first wait at once, Step resumes those whose wait
 * is over, and Sweep removes the finished ones. While a routine runs, g_current points to its
 * entry, which is how the wait types find where to record their condition. Stopping sets a flag,
 * and removal is put off while Step walks the list.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Frame steps are floats; without a little slack five steps of 0.02 s would
// not add up to a 0.1 s wait.
constexpr double kTimeEpsilon = 1e-5;
thread_local RoutineEntry* g_current = nullptr;
}

RoutineEntry* RoutineRunner::Current() { return g_current; }

RoutineRunner::~RoutineRunner() {
  // Frames are destroyed with their entries; nothing resumes from here on.
  entries_.clear();
}

RoutineHandle RoutineRunner::Start(void* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_shared<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->runner = this;
  entry->root = std::move(routine);
  // Set before the first resume, because child routines and the final suspend reach the entry
  // through the promise.
  entry->root.handle().promise().entry = entry.get();
  entry->leaf = entry->root.handle();
  entries_.push_back(entry);
  RoutineHandle handle(entry);
  Resume(*entry);
  return handle;
}

void RoutineRunner::Resume(RoutineEntry& entry) {
  if (entry.stopped || entry.done || entry.running) return;
  // Cleared before resuming, since the routine records its next wait during the call.
  entry.wait = RoutineEntry::Wait::None;
  entry.until = nullptr;
  // A routine may start another from its body, so the outer entry is put back afterwards.
  RoutineEntry* saved = g_current;
  g_current = &entry;
  entry.running = true;
  entry.leaf.resume();
  entry.running = false;
  g_current = saved;
  // An exception inside a routine ends that routine only.
  if (entry.done || entry.leaf == std::noop_coroutine()) {
    auto& p = entry.root.handle().promise();
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine failed: ") + ex.what());
      } catch (...) {
        Log::Error("Routine failed with an unknown error");
      }
    }
  }
}

void RoutineRunner::Step() {
  ++stepping_;
  // Routines started during this pass have already run to their first wait and are not looked at
  // until the next Step.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    std::shared_ptr<RoutineEntry> e = entries_[i];  // keeps it alive while it runs
    if (e->stopped || e->done || e->running) continue;
    bool ready = false;
    switch (e->wait) {
      case RoutineEntry::Wait::None: ready = true; break;
      case RoutineEntry::Wait::Frame: ready = time_.frameCount() >= e->resumeFrame; break;
      case RoutineEntry::Wait::Seconds: ready = time_.time() + kTimeEpsilon >= e->resumeAt; break;
      case RoutineEntry::Wait::Realtime: ready = time_.unscaledTime() + kTimeEpsilon >= e->resumeAt; break;
      case RoutineEntry::Wait::Until: ready = !e->until || e->until(); break;
    }
    if (ready) Resume(*e);
  }
  --stepping_;
  Sweep();
}

void RoutineRunner::Sweep() {
  // Erasing now would shift the indexes that Step is using; the outermost Step sweeps when it
  // ends.
  if (stepping_ > 0) return;
  // Moving finished entries out first means a frame's destructor that starts
  // or stops routines sees a consistent list.
  std::vector<std::shared_ptr<RoutineEntry>> dead;
  // A stopped entry that is still running is kept, because its coroutine frame cannot be destroyed
  // while it executes.
  auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) {
    return !(e->done || (e->stopped && !e->running));
  });
  dead.assign(std::make_move_iterator(it), std::make_move_iterator(entries_.end()));
  entries_.erase(it, entries_.end());
  for (auto& e : dead) e->done = true;
  dead.clear();
}

void RoutineRunner::StopAllOf(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  Sweep();
}

void RoutineRunner::ForgetOwner(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) {
      e->stopped = true;
      // With the owner cleared, a later object at the same address cannot be matched to this
      // entry.
      e->owner = nullptr;
    }
  Sweep();
}

std::size_t RoutineRunner::runningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->stopped && !e->done; }));
}

}  // namespace engine
