#include "platform/services/images/PixelCache.h"

#include <gtest/gtest.h>

namespace glendrow::platform {
namespace {

std::shared_ptr<const PixelBuffer> Buffer(std::size_t bytes) {
  return std::make_shared<const PixelBuffer>(
      PixelBuffer{1, int(bytes / 4), std::vector<std::uint8_t>(bytes)});
}

TEST(PixelCacheTest, EvictsTheLeastRecentlyUsedToStayWithinBudget) {
  PixelCache cache(300);
  cache.Insert(1, Buffer(100));
  cache.Insert(2, Buffer(100));
  cache.Insert(3, Buffer(100));
  ASSERT_NE(cache.Find(1), nullptr);  // 2 is now the oldest
  cache.Insert(4, Buffer(100));

  EXPECT_TRUE(cache.Contains(1));
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(3));
  EXPECT_TRUE(cache.Contains(4));
  EXPECT_EQ(cache.bytes(), 300u);

  cache.Insert(5, Buffer(250));  // needs room for itself: all but it go
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), 250u);
}

TEST(PixelCacheTest, KeepsAccountsAcrossReplaceEraseShrinkAndOversizedEntries) {
  PixelCache cache(1000);
  auto kept = Buffer(400);
  cache.Insert(1, kept);
  cache.Insert(1, Buffer(200));  // replaces, does not add
  EXPECT_EQ(cache.bytes(), 200u);
  EXPECT_EQ(cache.size(), 1u);

  cache.Insert(2, Buffer(1001));  // larger than the whole budget: not kept, evicts nothing
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_EQ(cache.bytes(), 200u);

  cache.Insert(3, Buffer(300));
  cache.Erase(1);
  EXPECT_EQ(cache.bytes(), 300u);
  EXPECT_EQ(cache.Find(1), nullptr);

  cache.Insert(4, Buffer(300));
  cache.SetBudget(350);  // drops the older one at once
  EXPECT_FALSE(cache.Contains(3));
  EXPECT_TRUE(cache.Contains(4));
  EXPECT_EQ(cache.bytes(), 300u);

  cache.Clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(kept->bytes(), 400u);  // a holder's buffer outlives its entry
}

}  // namespace
}  // namespace glendrow::platform
