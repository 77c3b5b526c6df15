/*
 * Checks how a player's progress is kept: which preference keys and values each save writes, when
 * they reach the disk, and how the single PlayerData holder lives and ends. Saves go through
 * PlayerData into the registered store; tests then read them back through PlayerData, from the
 * store in memory, or from the file with a second store. The holder and the registered store are
 * global, so the fixture resets both around each test.
 */
#include "state/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/EngineTestSupport.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

using platform::PreferenceStore;
using state::PlayerData;

// The engine fixture is declared last, so it is built after the store and torn down before it. The
// destructor body runs earlier still, so no store is registered while the engine goes down.
class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    // The shutdown test ends with Instance() returning null. This reset lets the test after it get
    // a holder again.
    PlayerData::ResetForNewRun();
    PreferenceStore::SetInstance(store.get());
  }
  ~PlayerDataTest() override { PreferenceStore::SetInstance(nullptr); }

  // What a later run of the app would read from disk.
  int OnDisk(const std::string& key) { return PreferenceStore(file).GetInt(key, -99); }

  TempDir dir;
  std::filesystem::path file = dir.path() / "preferences.json";
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(file);
  EngineFixture f;
};

TEST_F(PlayerDataTest, FreshInstallHasNoProgress) {
  auto* data = PlayerData::Instance();
  ASSERT_NE(data, nullptr);
  for (int id : {0, 1, 12, 99999}) {
    EXPECT_EQ(data->LoadRouteProgress(id), 0);
    EXPECT_FALSE(data->LoadObjectStatus(id));
    EXPECT_FALSE(data->LoadBirdStatus(id));
  }
}

TEST_F(PlayerDataTest, KeysAndValuesAreStoredUnchanged) {
  auto* data = PlayerData::Instance();
  data->SaveRouteProgress(12, -3, true);
  data->SaveObjectStatus(7, true, false);
  data->SaveBirdStatus(40, true, true);
  // Read from the store directly, so the exact key text is checked too. A round trip through
  // PlayerData alone would still pass if both sides used another key.
  EXPECT_EQ(store->GetInt("route_progress_12"), -3) << "not clamped";
  EXPECT_EQ(store->GetInt("object_status_7"), 1);
  EXPECT_EQ(store->GetInt("bird_status_40"), 1);
  EXPECT_EQ(data->LoadRouteProgress(12), -3);
}

TEST_F(PlayerDataTest, AnyNonZeroValueReadsAsTrue) {
  auto* data = PlayerData::Instance();
  for (int stored : {1, 2, -1, 1000}) {
    store->SetInt("object_status_5", stored);
    store->SetInt("bird_status_5", stored);
    EXPECT_TRUE(data->LoadObjectStatus(5)) << stored;
    EXPECT_TRUE(data->LoadBirdStatus(5)) << stored;
  }
  // The same key held 1000 a moment ago, so false shows that the value is read afresh on each
  // load.
  store->SetInt("object_status_5", 0);
  EXPECT_FALSE(data->LoadObjectStatus(5));
}

TEST_F(PlayerDataTest, StatusWritesReachTheDiskWhateverInstantSaveSays) {
  auto* data = PlayerData::Instance();
  // Saving false writes an explicit 0, which OnDisk can tell from a missing key, read as -99.
  data->SaveObjectStatus(3, false, false);
  EXPECT_EQ(OnDisk("object_status_3"), 0);
  data->SaveBirdStatus(4, true, false);
  EXPECT_EQ(OnDisk("bird_status_4"), 1);
}

TEST_F(PlayerDataTest, RouteProgressWithoutInstantSaveWaitsForTheNextFlush) {
  auto* data = PlayerData::Instance();
  data->SaveRouteProgress(2, 5, false);
  EXPECT_EQ(data->LoadRouteProgress(2), 5) << "readable at once";
  EXPECT_EQ(OnDisk("route_progress_2"), -99) << "not yet on disk";
  data->SaveBirdStatus(1, false, false);  // any status write flushes
  EXPECT_EQ(OnDisk("route_progress_2"), 5);
}

TEST_F(PlayerDataTest, OneInstanceThatSurvivesSceneLoadsAndNothingAfterShutdown) {
  // An empty scene: nothing in it could supply a PlayerData, so the one found after the load must
  // be the first.
  f.engine.scenes().Register("Other", [](platform::Scene&) {});
  auto* first = PlayerData::Instance();
  EXPECT_EQ(PlayerData::Instance(), first);
  EXPECT_EQ(first->gameObject().name(), "(singleton) PlayerData");
  f.engine.scenes().LoadScene("Other");
  f.Step();
  EXPECT_EQ(PlayerData::Instance(), first) << "kept across scene loads";
  // Destroying the holder stands for the app closing. From then on Instance() must return null and
  // not build a replacement, which the object search below confirms.
  platform::Destroy(&first->gameObject());
  f.Step();
  EXPECT_EQ(PlayerData::Instance(), nullptr);
  EXPECT_EQ(platform::FindObjectsOfType<PlayerData>().size(), 0u) << "no new holder made during shutdown";
}

TEST_F(PlayerDataTest, TwoPlacedInstancesLogTheErrorOnceAndReturnOne) {
  platform::LogCapture log;
  // Both are placed before Instance() is first called here, so that call has to choose between
  // them. Either choice is accepted, but it must stay the same.
  auto& a = platform::GameObject::Create("a").AddComponent<PlayerData>();
  auto& b = platform::GameObject::Create("b").AddComponent<PlayerData>();
  auto* got = PlayerData::Instance();
  EXPECT_TRUE(got == &a || got == &b);
  EXPECT_EQ(PlayerData::Instance(), got);
  // Two calls to Instance() came before this, and a count of 1 shows that the second did not log
  // again.
  EXPECT_EQ(log.Count("[Singleton] Something went really wrong  - there should never be more than 1 "
                      "singleton! Reopenning the scene might fix it."),
            1);
}

}  // namespace
}  // namespace glendrow::test
