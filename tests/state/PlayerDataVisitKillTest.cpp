// A visit is three keys: the route's progress, the object and the bird. A process killed at any
// moment while visits are saved must leave either all three keys of a visit or none of them.
// A child records visits in a loop and reports each through a pipe; the parent kills it at
// random points and checks what a fresh store loads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/services/PreferenceStore.h"
#include "state/PlayerData.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

constexpr int kRoute = 5;

std::string Key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

// Visit n raises the route to n and visits object n and its bird n.
[[noreturn]] void VisitForever(const std::filesystem::path& file, int reportFd) {
  platform::ManualClock clock;
  platform::Engine engine(clock);
  platform::PreferenceStore store(file);
  platform::PreferenceStore::SetInstance(&store);
  PlayerData& player = *PlayerData::Instance();
  for (int n = player.LoadRouteProgress(kRoute) + 1;; ++n) {
    player.SaveVisit(kRoute, n, n, n);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

bool ReadReport(int fd, int& n) {
  return read(fd, &n, sizeof n) == sizeof n;
}

TEST(PlayerDataVisitKillTest, AKilledSaveLeavesAWholeVisitOrNone) {
  test::TempDir dir;
  const auto file = dir.path() / "preferences.json";
  std::mt19937 random(777);
  int confirmed = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      VisitForever(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    int reported = 0;
    for (int wait = std::uniform_int_distribution(0, 2)(random); wait > 0; --wait)
      if (ReadReport(pipeFds[0], reported)) confirmed = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with code " << WEXITSTATUS(status);
    while (ReadReport(pipeFds[0], reported)) confirmed = reported;
    close(pipeFds[0]);

    platform::PreferenceStore loaded(file);
    const int progress = loaded.GetInt(Key(PlayerData::routeProgressPrefix, kRoute), 0);
    ASSERT_GE(progress, confirmed) << "a finished visit was lost";
    ASSERT_LE(progress, confirmed + 1);
    if (progress > 0) {
      EXPECT_EQ(loaded.GetInt(Key(PlayerData::objectStatusPrefix, progress), -1), 1)
          << "progress without its object";
      EXPECT_EQ(loaded.GetInt(Key(PlayerData::birdStatusPrefix, progress), -1), 1)
          << "progress without its bird";
    }
    EXPECT_FALSE(loaded.HasKey(Key(PlayerData::objectStatusPrefix, progress + 1)))
        << "an object without its progress";
    EXPECT_FALSE(loaded.HasKey(Key(PlayerData::birdStatusPrefix, progress + 1)))
        << "a bird without its progress";
    confirmed = progress;
  }
  EXPECT_GT(confirmed, 30) << "the visits made too little progress to test anything";
}

}  // namespace
}  // namespace glendrow::state
