#pragma once
// Named files in the data folder (DataDir), each replaced whole and
// crash-safely (AtomicFile). Writes can also go to a worker thread — the only
// work the game does off the main thread. Their results come back on the main
// thread at the start of a frame of the current scene (or in WaitForPending).
//
// Order: writes of one file land in the order they were asked for, so the
// last one wins. A synchronous Write or a Read of a file first waits for the
// queued writes of that file, so they never see or undo an older value.
//
// Names are plain file names ("LocalSave.txt"); a name with a folder part is
// refused. All calls come from the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileStore {
 public:
  struct WriteResult {
    std::string name;
    bool ok = false;
    std::string error;  // why it failed
  };
  using Callback = std::function<void(const WriteResult&)>;

  // Writes now; false with an error line when it failed (the old content stays).
  static bool Write(std::string_view name, std::string_view text);
  // The file's text; none when it does not exist, or cannot be read (with an error line).
  static std::optional<std::string> Read(std::string_view name);
  static bool Exists(std::string_view name);
  static std::string PathOf(std::string_view name);

  // Queues a write on the worker thread and returns at once. done, if given,
  // runs on the main thread when the file is written or the write failed; a
  // failure is also written to the error log.
  static void WriteAsync(std::string name, std::string text, Callback done = {});
  // Writes queued and not yet finished.
  static int pendingCount();
  // Blocks until every queued write has finished, then runs their callbacks.
  static void WaitForPending();
  // Waits for the queued writes and stops the worker (it starts again on the next WriteAsync).
  static void Shutdown();
};

}  // namespace engine
