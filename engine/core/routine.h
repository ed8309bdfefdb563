#pragma once
// Routines are C++20 coroutines that run a step, wait, and resume where they
// stopped. A routine belongs to a component (Component::StartRoutine) and is
// stepped by the scene once per frame, after the Update pass.
//
//   Routine Blink(float every) {
//     while (true) { image->enabled = !image->enabled; co_await WaitSeconds(every); }
//   }
//
// Inside a routine: co_await WaitSeconds(s) (scaled time), WaitRealtime(s),
// NextFrame(), WaitUntil(predicate), or another Routine, which runs to its end
// first. A routine ends when its node is disabled in the hierarchy or
// destroyed; write routines as member functions or take parameters by value,
// never capture references that may dangle across a wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct RoutineEntry;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    RoutineEntry* entry = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle handle() const { return handle_; }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Every routine started on a component has one of these, owned by the scene.
struct RoutineEntry {
  enum class Wait { None, Frame, Seconds, Realtime, Until };
  std::uint64_t id = 0;
  void* owner = nullptr;  // the Component; cleared when it is destroyed
  class RoutineRunner* runner = nullptr;
  Routine root;
  std::coroutine_handle<> leaf;  // what to resume next
  Wait wait = Wait::None;
  double resumeAt = 0;
  std::int64_t resumeFrame = 0;
  std::function<bool()> until;
  bool stopped = false;
  bool done = false;
  bool running = false;
};

// A handle to a started routine; it is empty once the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
  bool IsRunning() const {
    auto e = entry_.lock();
    return e && !e->stopped && !e->done;
  }
  explicit operator bool() const { return IsRunning(); }
  void Stop();
  void reset() { entry_.reset(); }

 private:
  std::weak_ptr<RoutineEntry> entry_;
};

// Awaitables.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
