// The writer makes files the caller wrote to their temp names durable under their final names, in
// real temp folders.

#include "platform/services/storage/DurableWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/services/storage/TempFile.h"
#include "support/HeldSync.h"
#include "support/RecordedFileSystemCalls.h"
#include "support/TempDir.h"
#include "support/WritesDone.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A temp file beside `target` filled with `text`, as a download leaves it.
std::string Filled(const fs::path& target, const std::string& text) {
  std::string temp = TempFile::NewName(target);
  EXPECT_TRUE(temp.starts_with((target.parent_path() / TempFile::kPrefix).string())) << temp;
  Write(temp, text);
  return temp;
}

// Temp files of the app's naming left in `folder`.
int TempsIn(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(TempFile::kPrefix)) ++count;
  return count;
}

// Files in two folders, one replacing an older copy, one whose temp file is missing: each write
// reports on its own, and no temp file is left.
TEST(DurableWriterTest, WrittenTempFilesReplaceTheirTargetsAndAMissingOneFailsAlone) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "a");
  fs::create_directories(dir.path() / "b");
  const fs::path replaced = dir.path() / "a/old.jpg";
  const fs::path fresh = dir.path() / "b/new.jpg";
  const fs::path missing = dir.path() / "a/missing.jpg";
  Write(replaced, "old");
  DurableWriter writer;
  std::vector<std::shared_ptr<const PendingWrite>> writes = {
      writer.ReplaceWithWritten(replaced.string(), Filled(replaced, "new bytes"), 9),
      writer.ReplaceWithWritten(missing.string(), (dir.path() / "a/.gw-saving-gone").string(), 1),
      writer.ReplaceWithWritten(fresh.string(), Filled(fresh, "fresh"), 5)};
  writer.Flush();
  ASSERT_TRUE(test::WritesDone(writes));
  EXPECT_TRUE(writes[0]->succeeded()) << writes[0]->error();
  EXPECT_TRUE(writes[2]->succeeded()) << writes[2]->error();
  EXPECT_EQ(Read(replaced), "new bytes");
  EXPECT_EQ(Read(fresh), "fresh");
  EXPECT_FALSE(writes[1]->succeeded());
  EXPECT_EQ(writes[1]->errorNumber(), ENOENT);
  EXPECT_NE(writes[1]->error().find("missing.jpg"), std::string::npos) << writes[1]->error();
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(TempsIn(dir.path() / "a") + TempsIn(dir.path() / "b"), 0);
}

// A file new under its name is in place, whole, while its batch's sync still runs; one replacing
// an older copy is renamed only after it, so the old copy stays whole until the new one is
// durable. A new file whose sync fails is taken away again, as if it had never been placed.
TEST(DurableWriterTest, ANewFileIsPlacedBeforeItsSyncAnOlderCopyIsReplacedOnlyAfterIt) {
  test::TempDir dir;
  const fs::path fresh = dir.path() / "new.jpg", replaced = dir.path() / "old.jpg";
  Write(replaced, "old");
  {
    test::RecordedFileSystemCalls calls;
    test::HeldSync held(calls, dir.path());
    DurableWriter writer;
    std::vector<std::shared_ptr<const PendingWrite>> writes = {
        writer.ReplaceWithWritten(fresh.string(), Filled(fresh, "fresh"), 5),
        writer.ReplaceWithWritten(replaced.string(), Filled(replaced, "retouched"), 9)};
    writer.Flush();
    ASSERT_TRUE(held.WaitUntilHeld());
    EXPECT_EQ(Read(fresh), "fresh");
    EXPECT_EQ(Read(replaced), "old");
    held.Release();
    ASSERT_TRUE(test::WritesDone(writes));
    EXPECT_TRUE(writes[0]->succeeded() && writes[1]->succeeded());
    EXPECT_EQ(Read(replaced), "retouched");
  }
  test::RecordedFileSystemCalls calls;
  const fs::path failing = dir.path() / "failing.jpg";
  calls.fault = [&](const auto& call) {
    return call.kind == test::RecordedFileSystemCalls::Kind::SyncFile && call.path == failing ? EIO : 0;
  };
  DurableWriter writer;
  auto write = writer.ReplaceWithWritten(failing.string(), Filled(failing, "bytes"), 5);
  EXPECT_FALSE(writer.Settle(*write));
  EXPECT_EQ(write->errorNumber(), EIO);
  EXPECT_FALSE(fs::exists(failing));
  EXPECT_EQ(TempsIn(dir.path()), 0);
}

// Writes still gathering for a batch are finished, not dropped, when the writer goes.
TEST(DurableWriterTest, QueuedWritesAreFinishedWhenTheWriterEnds) {
  test::TempDir dir;
  std::vector<std::shared_ptr<const PendingWrite>> writes;
  {
    DurableWriter writer;
    for (int i = 0; i < 5; ++i) {
      const fs::path path = dir.path() / (std::to_string(i) + ".png");
      writes.push_back(writer.ReplaceWithWritten(path.string(), Filled(path, std::to_string(i)), 1));
    }
  }
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(writes[i]->isDone());
    EXPECT_TRUE(writes[i]->succeeded());
    EXPECT_EQ(Read(dir.path() / (std::to_string(i) + ".png")), std::to_string(i));
  }
}

// Saves of one file asked for while an earlier one is being written: the earlier one lands first,
// the queued ones come to one more write of the newest bytes, and waiting on any of them answers
// once the newest is durable.
TEST(DurableWriterTest, SavesQueuedBehindAWriteInFlightLandOnceMoreWithTheNewestBytes) {
  test::TempDir dir;
  const fs::path file = dir.path() / "preferences.json";
  test::RecordedFileSystemCalls calls;
  test::HeldSync held(calls, dir.path());
  DurableWriter writer;
  auto first = writer.ReplaceLatest(file.string(), "{\"n\": 1}");
  writer.Flush();
  ASSERT_TRUE(held.WaitUntilHeld());
  std::vector<std::shared_ptr<const PendingWrite>> queued;
  for (int n = 2; n <= 6; ++n)
    queued.push_back(writer.ReplaceLatest(file.string(), "{\"n\": " + std::to_string(n) + "}"));
  EXPECT_FALSE(fs::exists(file)) << "the first write is still held";
  held.Release();
  EXPECT_TRUE(writer.Settle(*queued.front()));
  EXPECT_EQ(Read(file), "{\"n\": 6}");
  for (const auto& write : queued) EXPECT_TRUE(write->isDone() && write->succeeded());
  EXPECT_TRUE(first->isDone() && first->succeeded());
  int renames = 0;
  for (const auto& call : calls.calls()) renames += call.kind == test::RecordedFileSystemCalls::Kind::Rename;
  EXPECT_EQ(renames, 2) << "the first bytes, then the newest once";
  EXPECT_EQ(TempsIn(dir.path()), 0);
}

// Files that piled up behind a slow sync still go in batches of at most kBatchFiles (one sync
// each): the answers of a batch all come due in one frame.
TEST(DurableWriterTest, WritesQueuedBehindASlowSyncGoInBatchesOfTheUsualSize) {
  test::TempDir dir;
  test::RecordedFileSystemCalls calls;
  test::HeldSync held(calls, dir.path());
  DurableWriter writer;
  const auto path = [&](std::size_t i) { return dir.path() / (std::to_string(i) + ".jpg"); };
  std::vector<std::shared_ptr<const PendingWrite>> writes = {
      writer.ReplaceWithWritten(path(0).string(), Filled(path(0), "0"), 1)};
  writer.Flush();
  ASSERT_TRUE(held.WaitUntilHeld());
  for (std::size_t i = 1; i <= DurableWriter::kBatchFiles + 5; ++i)
    writes.push_back(writer.ReplaceWithWritten(path(i).string(), Filled(path(i), std::to_string(i)), 1));
  held.Release();
  EXPECT_TRUE(writer.Settle(*writes.back()));
  for (const auto& write : writes) EXPECT_TRUE(write->isDone() && write->succeeded());
  EXPECT_EQ(calls.batches(), (std::vector<std::size_t>{1, DurableWriter::kBatchFiles, 5}))
      << "the held file, then a full batch, then the rest";
  EXPECT_EQ(Read(path(DurableWriter::kBatchFiles + 5)), std::to_string(DurableWriter::kBatchFiles + 5));
}

// Waiting on a write that fails answers false, with the system's reason.
TEST(DurableWriterTest, SettlingAFailedWriteAnswersFalseWithTheReason) {
  test::TempDir dir;
  DurableWriter writer;
  auto write = writer.ReplaceLatest((dir.path() / "missing folder" / "a.json").string(), "{}");
  EXPECT_FALSE(writer.Settle(*write));
  EXPECT_EQ(write->errorNumber(), ENOENT);
  EXPECT_NE(write->error().find("a.json"), std::string::npos) << write->error();
}

}  // namespace
}  // namespace glendrow::platform
