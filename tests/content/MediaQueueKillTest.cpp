// A process killed at any moment of a first download or of a refresh must leave a cache whose
// keys never vouch for a missing, torn or outdated file. A child downloads every file through the
// real client, queues and writer, reporting each answer through a pipe; the parent kills it at
// random points, then checks the files and the keys that reached the disk, and lets one more
// child run to the end to see that it repairs whatever the kills left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/APICaller.h"
#include "content/MediaDownloadQueue.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/storage/TempFile.h"
#include "support/ContentServerProcess.h"
#include "support/ContentTestSupport.h"
#include "support/RoundDeadline.h"
#include "support/TempDir.h"

namespace glendrow::content {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

constexpr int kFiles = 40;

// Contents that differ by version and file, with sizes from a few bytes to some 300 KB so that
// kills land inside transfers and inside writes.
std::string Body(int file, int version) {
  const std::size_t size = static_cast<std::size_t>((file * 7919 + version * 104729) % 300000 + 16);
  std::string body = "v" + std::to_string(version) + " file " + std::to_string(file) + ":";
  body.resize(size, static_cast<char>('a' + (file + version) % 26));
  return body;
}

std::string Key(int file) {
  return "KILL_" + std::to_string(file);
}

std::string Time(int version) {
  return "t" + std::to_string(version);
}

struct Layout {
  fs::path data;
  fs::path prefs() const { return data / "prefs.json"; }
  fs::path persistent() const { return data / "persistent"; }
  std::string CachePath(const std::string& url) const {
    return persistent().string() + "/caching" + MediaDownloadQueue::CacheName(url);
  }
};

// The child: requests every file for `version` and reports each answer as one byte.
[[noreturn]] void DownloadAll(const Layout& layout, const std::string& base, int version, int reportFd) {
  platform::LogCapture quiet;
  platform::Files files(layout.persistent().string(), (layout.data / "assets").string() + "/");
  platform::PreferenceStore prefs(layout.prefs());
  platform::CurlHttp http;
  platform::Files::SetInstance(&files);
  platform::PreferenceStore::SetInstance(&prefs);
  platform::Http::SetInstance(&http);
  APICaller::SetBaseAddress(base);
  int answered = 0;
  {
    test::EngineFixture f;
    f.engine.AddHook(platform::FramePhase::Requests, [&] { http.Poll(); });
    f.engine.scenes().Register(
        "Start", [](platform::Scene&) { platform::GameObject::Create("API").AddComponent<APICaller>(); });
    f.engine.LoadFirstScene("Start");
    for (int i = 0; i < kFiles; ++i)
      APICaller::Instance()->RequestImage(
          base + "storage/" + std::to_string(i) + "/f.jpg",
          [&](const std::string& path) {
            ++answered;
            const char mark = path.empty() ? '-' : '+';
            if (write(reportFd, &mark, 1) != 1) _exit(3);
          },
          Key(i), Time(version), static_cast<std::int64_t>(Body(i, version).size()));
    while (answered < kFiles) f.Step(0.02);
    f.engine.Shutdown();
  }
  _exit(prefs.Save() ? 0 : 2);
}

class MediaQueueKillTest : public ::testing::Test {
 protected:
  void Serve(int version) {
    for (int i = 0; i < kFiles; ++i)
      test::WriteFile(served.path() / "storage" / std::to_string(i) / "f.jpg", Body(i, version));
  }
  std::string Url(int i) const { return server->baseUrl() + "storage/" + std::to_string(i) + "/f.jpg"; }

  // Runs a child for `version`; kills it after `killAfter` unless negative. Returns the answers
  // it reported and whether it ended on its own.
  std::string RunChild(int version, std::chrono::microseconds killAfter, bool& finished) {
    // A whole download takes some 25 s in a sanitizer build on a loaded machine; a hang takes for ever.
    test::RoundDeadline deadline(120, "a download child of version " + std::to_string(version));
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
      test::RoundDeadline::DieWithParent(parent);
      close(fds[0]);
      DownloadAll(layout, server->baseUrl(), version, fds[1]);
    }
    close(fds[1]);
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      kill(child, SIGKILL);
    }
    std::string answers;
    char mark;
    while (read(fds[0], &mark, 1) == 1) answers += mark;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return answers;
  }

  // What reached the disk: every file in the cache is complete, and keys that vouch for a file
  // (name, time and size as a fresh request checks them) vouch for the right one.
  void CheckDisk(int version) {
    // A kill before the first file was written leaves no cache folder; the keys are checked all the same.
    const fs::path cache = layout.persistent() / "caching";
    for (const auto& entry : fs::exists(cache) ? fs::directory_iterator(cache) : fs::directory_iterator()) {
      // A temp file is never served, and the next start sweeps it.
      if (entry.path().filename().string().starts_with(platform::TempFile::kPrefix)) continue;
      const std::string content = ReadFile(entry.path());
      bool complete = false;
      for (int i = 0; i < kFiles && !complete; ++i) complete = content == Body(i, 1) || content == Body(i, 2);
      ASSERT_TRUE(complete) << "torn file " << entry.path();
    }
    platform::PreferenceStore saved(layout.prefs());
    for (int i = 0; i < kFiles; ++i) {
      if (!saved.HasKey("CACHED_IMAGE_" + Key(i))) continue;
      const std::string path =
          layout.persistent().string() + "/caching" + saved.GetString("CACHED_IMAGE_" + Key(i));
      ASSERT_TRUE(fs::exists(path)) << "a key names a missing file: " << path;
      const std::string content = ReadFile(path);
      if (saved.GetString("UPDATED_IMAGE_" + Key(i)) != Time(version)) continue;  // stale: fetched again
      if (saved.GetString("SIZE_IMAGE_" + Key(i)) != std::to_string(content.size())) continue;
      ASSERT_EQ(content, Body(i, version)) << "keys vouch for the wrong file " << path;
    }
  }

  void KillRounds(int version, std::mt19937& random) {
    for (int round = 0; round < 10; ++round) {
      SCOPED_TRACE("version " + std::to_string(version) + ", round " + std::to_string(round));
      bool finished = false;
      RunChild(version, std::chrono::microseconds(std::uniform_int_distribution(0, 60000)(random)), finished);
      ASSERT_NO_FATAL_FAILURE(CheckDisk(version));
    }
    bool finished = false;
    const std::string answers = RunChild(version, std::chrono::microseconds(-1), finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(answers, std::string(kFiles, '+'));
    platform::PreferenceStore saved(layout.prefs());
    for (int i = 0; i < kFiles; ++i) {
      ASSERT_EQ(ReadFile(layout.CachePath(Url(i))), Body(i, version)) << i;
      ASSERT_EQ(saved.GetString("UPDATED_IMAGE_" + Key(i)), Time(version));
    }
  }

  test::TempDir served;
  test::TempDir root;
  Layout layout{root.path()};
  std::unique_ptr<test::ContentServerProcess> server;
};

TEST_F(MediaQueueKillTest, KillsDuringAFirstDownloadAndARefreshNeverLeaveKeysVouchingForABadFile) {
  Serve(1);
  server = std::make_unique<test::ContentServerProcess>(std::vector<std::string>{"--root", served.str()});
  std::mt19937 random(2024);
  ASSERT_NO_FATAL_FAILURE(KillRounds(1, random));
  Serve(2);
  ASSERT_NO_FATAL_FAILURE(KillRounds(2, random));
}

}  // namespace
}  // namespace glendrow::content
