// Files in the data folder: synchronous and worker-thread writes, results
// back on the main thread, and writes of one file landing in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "temp_dir.h"

using namespace engine;

namespace {

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { DataDir::SetPath(dir.File("data")); }
  // Shutdown comes first so that queued writes finish while the data path is still this test's
  // own. The temporary folder is a member of the fixture, so it outlives this call.
  void TearDown() override {
    FileStore::Shutdown();
    DataDir::SetPath("");
  }
  TempDir dir;
};

TEST_F(FileStoreTest, WriteReadAndMissing) {
  EXPECT_FALSE(FileStore::Read("LocalSave.txt").has_value());
  EXPECT_FALSE(FileStore::Exists("LocalSave.txt"));
  ASSERT_TRUE(FileStore::Write("LocalSave.txt", "[{\"mode\":-1}]"));
  EXPECT_EQ(FileStore::Read("LocalSave.txt"), "[{\"mode\":-1}]");
  // The removal of a saved game writes the empty text: present and empty.
  ASSERT_TRUE(FileStore::Write("LocalSave.txt", ""));
  EXPECT_TRUE(FileStore::Exists("LocalSave.txt"));
  EXPECT_EQ(FileStore::Read("LocalSave.txt"), "");
  EXPECT_EQ(FileStore::PathOf("LocalSave.txt"), dir.File("data/LocalSave.txt"));
}

TEST_F(FileStoreTest, NamesWithAFolderPartAreRefused) {
  // The log capture is made anew for each name, so a message about an earlier name can't satisfy
  // the check for a later one.
  for (const char* name : {"", ".", "..", "../escape.txt", "sub/file.txt"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(FileStore::Write(name, "x"));
    EXPECT_FALSE(FileStore::Read(name).has_value());
    EXPECT_TRUE(log.ContainsPrefix("FileStore: invalid file name"));
  }
  // From the data folder, "../escape.txt" would land directly in the temporary folder, which is
  // where a leak would show.
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.txt")));
}

TEST_F(FileStoreTest, AsyncWriteReportsOnTheMainThreadDuringAFrame) {
  Scene scene;
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  FileStore::WriteAsync("LocalSave.txt", "saved", [&](const FileStore::WriteResult& r) {
    ++calls;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.name, "LocalSave.txt");
  });
  // The worker finishes the file, but the result waits for the next frame.
  while (FileStore::pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The pending count falls to zero once the file is written, even though the callback has not run
  // yet. That gap lets the test see the file and the undelivered result side by side.
  EXPECT_EQ(dir.Get("data/LocalSave.txt"), "saved");
  EXPECT_EQ(calls, 0);
  scene.Frame(1 / 60.0f);
  EXPECT_EQ(calls, 1);
  // A second frame shows that a delivered result is not handed out again.
  scene.Frame(1 / 60.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(FileStoreTest, ResultOutlivesTheSceneItWasAskedIn) {
  std::vector<std::string> done;
  auto record = [&](const FileStore::WriteResult& r) { done.push_back(r.name); };
  {
    // This scene never runs a frame, so the result of a.txt is finished but undelivered when the
    // scene is destroyed. A frame of the second scene has to deliver it.
    Scene first;
    FileStore::WriteAsync("a.txt", "1", record);
    while (FileStore::pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Scene second;
  FileStore::WriteAsync("b.txt", "2", record);
  // The frame limit turns a lost callback into a failed check instead of an endless loop.
  for (int frame = 0; frame < 1000 && done.size() < 2; ++frame) {
    second.Frame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(done, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(FileStoreTest, FailingAsyncWriteReportsFailure) {
  // The data folder would have to lie inside a plain file, so the worker can't create it and the
  // write fails.
  dir.Put("blocker", "a file where the data folder should be");
  DataDir::SetPath(dir.File("blocker/data"));
  Scene scene;
  LogCapture log;
  std::optional<FileStore::WriteResult> result;
  FileStore::WriteAsync("LocalSave.txt", "lost", [&](const FileStore::WriteResult& r) { result = r; });
  for (int frame = 0; frame < 1000 && !result; ++frame) {
    scene.Frame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok);
  EXPECT_FALSE(result->error.empty());
  EXPECT_TRUE(log.ContainsPrefix("FileStore: could not write LocalSave.txt"));
}

TEST_F(FileStoreTest, WritesOfOneFileLandInOrder) {
  std::vector<int> finished;
  // The texts shrink from 50000 to 1000 filler characters, so later writes are quicker and would
  // overtake earlier ones if they ran side by side. The number at the end tells which write landed
  // last.
  for (int i = 0; i < 50; ++i)
    FileStore::WriteAsync("LocalSave.txt", std::string(static_cast<std::size_t>(1000 * (50 - i)), 'x') + std::to_string(i),
                          [&, i](const FileStore::WriteResult& r) {
                            EXPECT_TRUE(r.ok);
                            finished.push_back(i);
                          });
  // A read waits for the queued writes of its file and sees the last one.
  const auto text = FileStore::Read("LocalSave.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, std::string(1000, 'x') + "49");
  // No scene runs frames here, so this call itself has to see that the callbacks run before their
  // order is checked.
  FileStore::WaitForPending();
  ASSERT_EQ(finished.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(finished[static_cast<std::size_t>(i)], i);
}

// An immediate write after a queued one must not be overwritten by it later.
TEST_F(FileStoreTest, ImmediateWriteAfterAQueuedOneWins) {
  // The large text makes it likely that this write is still under way when the immediate one
  // arrives.
  FileStore::WriteAsync("LocalSave.txt", std::string(2000000, 'g'));
  ASSERT_TRUE(FileStore::Write("LocalSave.txt", ""));
  // Stopping the worker finishes whatever is queued, so a late write of the old text would be on
  // disk before the check.
  FileStore::Shutdown();
  EXPECT_EQ(dir.Get("data/LocalSave.txt"), "");
}

TEST_F(FileStoreTest, ShutdownFinishesQueuedWritesAndRunsTheirCallbacks) {
  int done = 0;
  for (int i = 0; i < 5; ++i)
    FileStore::WriteAsync("file" + std::to_string(i) + ".txt", "content", [&](const FileStore::WriteResult&) { ++done; });
  // The callbacks hold a reference to a local counter, so they must all have run before the test
  // returns; here they do so without any frame.
  FileStore::Shutdown();
  EXPECT_EQ(done, 5);
  EXPECT_EQ(FileStore::pendingCount(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dir.Get("data/file" + std::to_string(i) + ".txt"), "content");
  // The worker starts again on demand.
  FileStore::WriteAsync("again.txt", "yes");
  FileStore::WaitForPending();
  EXPECT_EQ(dir.Get("data/again.txt"), "yes");
}

}  // namespace
