#pragma once
// Crash-safe whole-file replace: the new content goes to "<name>.tmp", is
// flushed to the disk, renamed over the old file, and the folder is flushed
// too. A kill or power cut at any moment leaves either the old or the new
// content whole, never a mix. A leftover "<name>.tmp" from an interrupted
// write is never read, and the next write replaces it.
//
// These functions do not log; callers report failures in their own words.
// Safe to call from any thread for different files.
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  enum class Status { Ok, Missing, Failed };

  struct ReadResult {
    Status status = Status::Missing;
    std::string text;
    std::string error;  // why it failed
  };

  // Replaces the file's content. On failure the old content is kept, the
  // reason is written to error and false returned.
  static bool Write(const std::string& path, std::string_view content, std::string* error = nullptr);
  static ReadResult Read(const std::string& path);
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
