#pragma once
// Steps every running routine once per frame and frees the finished ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(void* owner, Routine routine);
  // Resumes every routine whose wait is over.
  void Step();
  void StopAllOf(const void* owner);
  void ForgetOwner(const void* owner);  // the owner is being destroyed
  std::size_t runningCount() const;

  // The routine being resumed right now; waits register themselves on it.
  static RoutineEntry* Current();
  const Time& time() const { return time_; }

 private:
  void Resume(RoutineEntry& entry);
  void Sweep();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineEntry>> entries_;
  std::uint64_t nextId_ = 1;
  int stepping_ = 0;
};

}  // namespace engine
