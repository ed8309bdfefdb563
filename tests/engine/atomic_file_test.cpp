// Whole-file replace: a process killed at any moment of a write leaves the
// old or the new content, never a mix.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/atomic_file.h"
#include "temp_dir.h"

using namespace engine;

namespace {

TEST(AtomicFileTest, WriteReplacesAndReadReportsMissingAndFailure) {
  TempDir dir;
  const std::string path = dir.File("LocalSave.txt");
  EXPECT_EQ(AtomicFile::Read(path).status, AtomicFile::Status::Missing);
  ASSERT_TRUE(AtomicFile::Write(path, "a longer first content"));
  ASSERT_TRUE(AtomicFile::Write(path, "second"));
  const auto r = AtomicFile::Read(path);
  EXPECT_EQ(r.status, AtomicFile::Status::Ok);
  EXPECT_EQ(r.text, "second");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(path)));

  const auto folder = AtomicFile::Read(dir.path());
  EXPECT_EQ(folder.status, AtomicFile::Status::Failed);
  EXPECT_FALSE(folder.error.empty());
}

TEST(AtomicFileTest, FailedWriteKeepsTheOldContent) {
  TempDir dir;
  const std::string path = dir.File("LocalSave.txt");
  ASSERT_TRUE(AtomicFile::Write(path, "old"));
  // A folder in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(AtomicFile::TempPath(path));
  std::filesystem::create_directory(AtomicFile::TempPath(path) + "/x");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(path, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(AtomicFile::Read(path).text, "old");

  EXPECT_FALSE(AtomicFile::Write(dir.File("no/such/folder/file"), "x", &error));
}

// Real kills: a child rewrites the file with one of two large contents as
// fast as it can, and is killed at different moments.
TEST(AtomicFileTest, KilledWriterLeavesOneWholeContent) {
  TempDir dir;
  const std::string path = dir.File("LocalSave.txt");
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  ASSERT_TRUE(AtomicFile::Write(path, a));
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) AtomicFile::Write(path, i % 2 ? a : b);
    }
    usleep(static_cast<useconds_t>(3000 + round * 7000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto r = AtomicFile::Read(path);
    ASSERT_EQ(r.status, AtomicFile::Status::Ok);
    EXPECT_TRUE(r.text == a || r.text == b) << "round " << round << ": " << r.text.size() << " bytes";
  }
}

}  // namespace
