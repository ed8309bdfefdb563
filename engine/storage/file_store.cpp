/*
 * Writes and reads named files, either directly on the calling thread or through a queue emptied
 * by one worker thread. WriteAsync resolves the path and prepares the folder itself, then hands a
 * job to the worker, which writes it and parks the result. A frame ticker, WaitForPending or
 * Shutdown later collects the parked results and runs their callbacks. One mutex guards the queue,
 * the results and the counts of unfinished writes. Synchronous calls first wait until their path
 * has no unfinished write, which keeps them in order with the queue.
 */
#include "engine/storage/file_store.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/frame_ticker.h"

namespace engine {

namespace {

// Without a slash or a dot name, the name stays a single component of the path. An embedded NUL is
// refused because C calls such as access stop at it and would act on a shorter name.
bool ValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The path is fixed when the write is asked for, so a later DataDir::SetPath does not redirect it.
// When dirOk is false the worker skips the disk and reports dirError.
struct Job {
  std::string name;
  std::string path;
  std::string text;
  FileStore::Callback done;
  bool dirOk = true;
  std::string dirError;
};

struct Finished {
  FileStore::WriteResult result;
  FileStore::Callback done;
};

// Runs with the mutex released, since a callback that calls FileStore would otherwise lock it
// twice. A callback that throws is logged and the loop goes on, so the remaining results still
// arrive.
void Deliver(std::vector<Finished>& finished) {
  for (auto& f : finished) {
    if (!f.result.ok) Log::Error("FileStore: could not write " + f.result.name + ": " + f.result.error);
    if (!f.done) continue;
    try {
      f.done(f.result);
    } catch (const std::exception& e) {
      Log::Error("FileStore: write callback failed: " + std::string(e.what()));
    } catch (...) {
      Log::Error("FileStore: write callback failed");
    }
  }
}

// One worker thread, a queue of writes and the results waiting for the main thread.
class Worker {
 public:
  Worker() : ticker_([this](Scene&) { return DeliverFinished(); }) {}

  // The thread has to be joined before the members go, because destroying a joinable std::thread
  // terminates the program.
  ~Worker() {
    // At exit the callbacks' owners may be gone: finish the writes, report failures only.
    Stop();
    std::vector<Finished> finished;
    {
      std::lock_guard lock(mutex_);
      finished.swap(finished_);
    }
    for (auto& f : finished)
      if (!f.result.ok) Log::Error("FileStore: could not write " + f.result.name + ": " + f.result.error);
  }

  void Enqueue(Job job) {
    {
      std::lock_guard lock(mutex_);
      // Counted under the same lock as the push, before the worker can see the job. Two queued
      // writes of one path make the count 2, and waiters on that path are released only after the
      // second.
      ++pendingByPath_[job.path];
      ++inFlight_;
      queue_.push_back(std::move(job));
      // Not joinable means never started or already joined by Stop, so the thread starts on demand
      // and can start again.
      if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Run(); });
      }
    }
    wake_.notify_one();
    // Without a current scene nothing is scheduled, and the result stays in finished_ until a
    // later delivery.
    ticker_.Schedule();
  }

  // Relies on Run erasing an entry when its count reaches zero; a path with no entry returns at
  // once.
  void WaitForPath(const std::string& path) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return pendingByPath_.find(path) == pendingByPath_.end(); });
  }

  void WaitForAll() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return inFlight_ == 0; });
  }

  int pending() {
    std::lock_guard lock(mutex_);
    return inFlight_;
  }

  // Runs the callbacks of finished writes; answers whether writes are still going.
  bool DeliverFinished() {
    std::vector<Finished> finished;
    bool more;
    {
      std::lock_guard lock(mutex_);
      finished.swap(finished_);
      // Read under the same lock as the swap, so a write that finishes just afterwards still
      // counts and gets another frame.
      more = inFlight_ > 0;
    }
    Deliver(finished);
    return more;
  }

  // The lock is released before the join because Run needs it to write out the remaining queue and
  // leave. Does nothing when no thread is running.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return;
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything is written
      Job job = std::move(queue_.front());
      queue_.pop_front();
      // The disk work runs unlocked, so callers can queue more meanwhile. A single worker taking
      // jobs from the front keeps writes of one file in order.
      lock.unlock();

      Finished f;
      f.result.name = job.name;
      if (!job.dirOk)
        f.result.error = job.dirError;
      else
        f.result.ok = AtomicFile::Write(job.path, job.text, &f.result.error);
      f.done = std::move(job.done);

      lock.lock();
      // The result is stored before the counts drop, all under one lock, so once WaitForAll
      // returns every result is ready to deliver.
      finished_.push_back(std::move(f));
      if (--pendingByPath_[job.path] == 0) pendingByPath_.erase(job.path);
      --inFlight_;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<Finished> finished_;
  std::map<std::string, int> pendingByPath_;
  int inFlight_ = 0;
  bool stopping_ = false;
  std::thread thread_;
  // Declared last and so destroyed first, which cancels a queued step before the members it uses
  // are gone.
  FrameTicker ticker_;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

bool CheckName(std::string_view name) {
  if (ValidName(name)) return true;
  Log::Error("FileStore: invalid file name \"" + std::string(name) + "\"");
  return false;
}

}  // namespace

std::string FileStore::PathOf(std::string_view name) { return DataDir::FilePath(name); }

bool FileStore::Write(std::string_view name, std::string_view text) {
  if (!CheckName(name)) return false;
  const std::string path = PathOf(name);
  // Without this wait an older queued write could land after this one and replace the newer text.
  TheWorker().WaitForPath(path);
  std::string error;
  if (!DataDir::Ensure(&error) || !AtomicFile::Write(path, text, &error)) {
    Log::Error("FileStore: could not write " + std::string(name) + ": " + error);
    return false;
  }
  return true;
}

std::optional<std::string> FileStore::Read(std::string_view name) {
  if (!CheckName(name)) return std::nullopt;
  const std::string path = PathOf(name);
  TheWorker().WaitForPath(path);
  AtomicFile::ReadResult r = AtomicFile::Read(path);
  if (r.status == AtomicFile::Status::Ok) return std::move(r.text);
  if (r.status == AtomicFile::Status::Failed) Log::Error("FileStore: could not read " + std::string(name) + ": " + r.error);
  return std::nullopt;
}

bool FileStore::Exists(std::string_view name) {
  if (!ValidName(name)) return false;
  const std::string path = PathOf(name);
  TheWorker().WaitForPath(path);
  return ::access(path.c_str(), F_OK) == 0;
}

void FileStore::WriteAsync(std::string name, std::string text, Callback done) {
  Job job;
  job.done = std::move(done);
  if (!ValidName(name)) {
    // Reported like any failed write, on the main thread.
    job.dirOk = false;
    // The job still goes through the queue with an empty path, so its failure arrives in turn with
    // the other results.
    job.dirError = "invalid file name";
  } else {
    // Done here rather than in Run because DataDir has no lock; the worker never touches it.
    job.path = PathOf(name);
    job.dirOk = DataDir::Ensure(&job.dirError);
  }
  job.name = std::move(name);
  job.text = std::move(text);
  TheWorker().Enqueue(std::move(job));
}

int FileStore::pendingCount() { return TheWorker().pending(); }

void FileStore::WaitForPending() {
  TheWorker().WaitForAll();
  TheWorker().DeliverFinished();
}

void FileStore::Shutdown() {
  TheWorker().WaitForAll();
  TheWorker().Stop();
  TheWorker().DeliverFinished();
}

}  // namespace engine
