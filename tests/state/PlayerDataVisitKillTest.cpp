// A visit is three keys: the route's progress, the object and the bird. A process killed at any
// moment while visits are saved must leave either all three keys of a visit or none of them.
// A child records visits in a loop; the parent kills it at random points and checks what a
// fresh store loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/services/storage/PreferenceStore.h"
#include "state/PlayerData.h"
#include "support/KillRounds.h"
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

TEST(PlayerDataVisitKillTest, AKilledSaveLeavesAWholeVisitOrNone) {
  test::TempDir dir;
  const auto file = dir.path() / "preferences.json";
  const int last = test::KillRounds(
      60, 777, [&](int reportFd) { VisitForever(file, reportFd); },
      [&](int confirmed) {
        platform::PreferenceStore loaded(file);
        const int progress = loaded.GetInt(Key(PlayerData::routeProgressPrefix, kRoute), 0);
        EXPECT_GE(progress, confirmed) << "a finished visit was lost";
        EXPECT_LE(progress, confirmed + 1);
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
        return progress;
      });
  EXPECT_GT(last, 30) << "the visits made too little progress to test anything";
}

}  // namespace
}  // namespace glendrow::state
