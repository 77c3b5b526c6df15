// The remembered nearest-first toggle: route order until chosen, every choice on disk at once and
// read back by the next run, and no store at all.

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/storage/PreferenceStore.h"
#include "state/ObjectsListOrder.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

using platform::PreferenceStore;

// Members are set up in declaration order before the constructor body runs, so the store already
// exists when it is registered. The destructor body unregisters it before the members are
// destroyed, so no later test finds a pointer to a dead store.
class ObjectsListOrderTest : public ::testing::Test {
 protected:
  ObjectsListOrderTest() { PreferenceStore::SetInstance(store.get()); }
  ~ObjectsListOrderTest() override { PreferenceStore::SetInstance(nullptr); }

  // A new run: the store read again from its file.
  void Restart() {
    // The assignment below destroys the old store, so the instance pointer is cleared first and
    // set again only once the new store is in place.
    PreferenceStore::SetInstance(nullptr);
    store = std::make_unique<PreferenceStore>(file);
    PreferenceStore::SetInstance(store.get());
  }
  // A second store reads the file by itself, so a value held only in memory does not show. The
  // default -1 is neither 0 nor 1, so a key that was never written fails the check.
  int OnDisk() { return PreferenceStore(file).GetInt(ObjectsListOrder::objectsNearestFirstKey, -1); }

  test::TempDir dir;
  std::filesystem::path file = dir.path() / "preferences.json";
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(file);
};

TEST_F(ObjectsListOrderTest, EveryChoiceIsSavedAtOnceAndHoldsInTheNextRun) {
  EXPECT_FALSE(ObjectsListOrder().nearestFirst()) << "route order until chosen";
  const struct {
    void (*change)(ObjectsListOrder&);
    bool nearestFirst;
  } steps[] = {
      {[](ObjectsListOrder& order) { order.Toggle(); }, true},
      {[](ObjectsListOrder& order) { order.SetNearestFirst(true); }, true},
      {[](ObjectsListOrder& order) { order.Toggle(); }, false},
      {[](ObjectsListOrder& order) { order.SetNearestFirst(true); }, true},
      {[](ObjectsListOrder& order) { order.SetNearestFirst(false); }, false},
  };
  for (const auto& step : steps) {
    // Built anew from the store, so a Toggle starts from what the step before saved: the third
    // step turns a stored true into false.
    ObjectsListOrder order;
    step.change(order);
    EXPECT_EQ(order.nearestFirst(), step.nearestFirst);
    EXPECT_EQ(OnDisk(), step.nearestFirst ? 1 : 0) << "saved without waiting for the app to close";
    Restart();
    EXPECT_EQ(ObjectsListOrder().nearestFirst(), step.nearestFirst);
  }
}

TEST_F(ObjectsListOrderTest, AnyNonZeroValueMeansNearestFirst) {
  store->SetInt(ObjectsListOrder::objectsNearestFirstKey, 7);
  EXPECT_TRUE(ObjectsListOrder().nearestFirst());
  // The text replaces the 7 under the same key, so false here cannot come from the earlier number.
  store->SetString(ObjectsListOrder::objectsNearestFirstKey, "yes");
  EXPECT_FALSE(ObjectsListOrder().nearestFirst()) << "a text value reads as the default";
}

TEST(ObjectsListOrderWithoutStore, HoldsTheChoiceForTheRun) {
  ObjectsListOrder order;
  EXPECT_FALSE(order.nearestFirst());
  order.Toggle();
  EXPECT_TRUE(order.nearestFirst());
}

}  // namespace
}  // namespace glendrow::state
