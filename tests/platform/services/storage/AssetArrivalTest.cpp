/*
 * Checks how AssetArrival tells whether a path is still awaited, and how Files passes that answer
 * on. Expect names a file that is coming and Arrive marks it as there; Arrived stays false while
 * the path itself, or anything beneath it, is outstanding. Files consults such a record only once
 * SetAssetArrival has given it one.
 */
#include "platform/services/storage/AssetArrival.h"

#include <gtest/gtest.h>

#include "platform/services/storage/Files.h"

namespace glendrow::platform {
namespace {

TEST(AssetArrival, AFileOrAFolderHasArrivedOnceNothingAtOrUnderItIsStillComing) {
  AssetArrival arrivals;
  arrivals.Expect("habitats/forest.png");
  arrivals.Expect("habitats/swamp/foreground.png");
  struct Case {
    const char* path;
    bool arrived;
  };
  // Paths match by whole segments, so "habitat" and "habitats-old" are not held back by files
  // under "habitats". The empty path stands for the root and waits for everything.
  for (const Case& c : std::vector<Case>{{"habitats/forest.png", false},
                                         {"habitats", false},
                                         {"habitats/swamp", false},
                                         {"", false},
                                         {"habitats/forest", true},
                                         {"habitats/forest.png.json", true},
                                         {"habitat", true},
                                         {"habitats-old", true},
                                         {"start", true},
                                         {"start/lt_background.png", true}})
    EXPECT_EQ(arrivals.Arrived(c.path), c.arrived) << c.path;
  arrivals.Arrive("habitats/forest.png");
  // Arrival of a path nobody expected is accepted and leaves the awaited ones unchanged.
  arrivals.Arrive("start/never-expected.png");
  EXPECT_TRUE(arrivals.Arrived("habitats/forest.png"));
  EXPECT_FALSE(arrivals.Arrived("habitats"));
  arrivals.Arrive("habitats/swamp/foreground.png");
  EXPECT_TRUE(arrivals.Arrived("habitats"));
  EXPECT_TRUE(arrivals.Arrived(""));
}

TEST(AssetArrival, FilesSayEveryAssetIsThereUnlessArrivalsSayOtherwise) {
  Files files("/p", "/b");
  EXPECT_TRUE(files.AssetsArrived("habitats"));
  AssetArrival arrivals;
  arrivals.Expect("habitats/forest.png");
  files.SetAssetArrival(&arrivals);
  EXPECT_FALSE(files.AssetsArrived("habitats"));
  EXPECT_TRUE(files.AssetsArrived("start"));
}

}  // namespace
}  // namespace glendrow::platform
