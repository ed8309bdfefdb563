/*
 * Writes and reads whole files through POSIX calls. Write finishes and closes a temporary file
 * before renaming it over the target, so a failure at any step up to the rename removes the
 * temporary and leaves the target as it was. Read collects everything up to the end of the file
 * and keeps a missing file apart from one that could not be read.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// One write call may take fewer bytes than offered: if 4096 of 10000 are accepted, the loop goes
// on with the other 5904. On failure errno is left for the caller to read.
bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable. Some file systems refuse to flush a
// folder; the rename has happened all the same, so that is not a failure.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view content, std::string* error) {
  const std::string tmp = TempPath(path);
  // The temporary sits in the target's folder because rename cannot cross file systems.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = Reason("cannot create", tmp, errno);
    return false;
  }
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete content.
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
    // Saved first, since close and unlink may overwrite errno.
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    if (error) *error = Reason("cannot write", tmp, err);
    return false;
  }
  // Some file systems report a delayed write error only here, so the result is checked while the
  // old file is still in place.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    if (error) *error = Reason("cannot write", tmp, err);
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    if (error) *error = Reason("cannot replace", path, err);
    return false;
  }
  SyncFolder(path);
  return true;
}

AtomicFile::ReadResult AtomicFile::Read(const std::string& path) {
  // Starts as Missing with no text, so the not-found case can return it unchanged.
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A folder part that is a file means the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.status = Status::Failed;
    result.error = Reason("cannot open", path, errno);
    return result;
  }
  struct stat st{};
  // A folder can be opened for reading too; this catches it with a clear reason.
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = Status::Failed;
    result.error = "not a regular file: " + path;
    return result;
  }
  // The size is only a hint for the allocation. The loop reads until end of file, so a file that
  // has grown is still read to its end.
  if (st.st_size > 0) result.text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      result.status = Status::Failed;
      // Drops what was read so far, so a failed read carries no partial text.
      result.text.clear();
      result.error = Reason("cannot read", path, err);
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.status = Status::Ok;
  return result;
}

}  // namespace engine
