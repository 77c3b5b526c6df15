// Decoding ahead on real PNG pictures, from bytes and from a file: pixels decoded on the worker
// reach the pixel cache only in Collect, exactly as the texture would decode them, and never over
// pixels that are newer or no longer wanted; until then the texture shows nothing.

#include "platform/services/images/DecodeAhead.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "support/NoisePixels.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

std::vector<std::uint8_t> Png(int width, int height, unsigned seed) {
  std::string error;
  return *ImageCodec::EncodePngBytes(test::NoisePixels(width, height, seed), error);
}

struct Photos {
  Photos() { PixelCache::Instance().Clear(); }
  ~Photos() {
    ImageCodec::SetDisplayLimit(ImageCodec::kDefaultDisplayWidth, ImageCodec::kDefaultDisplayHeight);
    PixelCache::Instance().Clear();
  }
  std::shared_ptr<Texture> FromBytes(int width, int height, unsigned seed) {
    return ImageCodec::DecodeBytes(Png(width, height, seed));
  }
  std::shared_ptr<Texture> FromFile(int width, int height, unsigned seed) {
    const std::string path = dir.str() + "/photo" + std::to_string(seed) + ".png";
    const auto bytes = Png(width, height, seed);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ImageCodec::DecodeFile(path);
  }
  static bool Cached(const std::shared_ptr<Texture>& texture) {
    return PixelCache::Instance().Contains(texture->id());
  }
  test::TempDir dir;
};

TEST(DecodeAheadTest, WantedPhotosEnterTheCacheInCollectAsTheirOwnDecodeWouldMakeThem) {
  Photos photos;
  ImageCodec::SetDisplayLimit(300, 200);  // the larger photos are fitted, not kept whole
  const std::vector<std::shared_ptr<Texture>> wanted = {
      photos.FromBytes(120, 80, 1), photos.FromFile(640, 480, 2), photos.FromBytes(90, 400, 3),
      MemoryTexture::Solid(8, 8, 0xff0000ff),  // has its pixels already: nothing to decode
  };
  DecodeAhead ahead;
  ahead.Want(wanted);
  ahead.WaitIdle();
  for (const auto& texture : wanted) EXPECT_FALSE(Photos::Cached(texture)) << "before Collect";
  ahead.Collect();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Photos::Cached(wanted[i])) << i;
    auto ahead = PixelCache::Instance().Find(wanted[i]->id());
    PixelCache::Instance().Erase(wanted[i]->id());
    auto own = wanted[i]->Pixels();  // decoded by the texture itself
    EXPECT_EQ(ahead->width, own->width) << i;
    EXPECT_EQ(ahead->height, own->height) << i;
    EXPECT_TRUE(ahead->rgba == own->rgba) << i;
  }
  EXPECT_EQ(wanted[1]->Pixels()->width, 267) << "640 x 480 fitted inside 300 x 200";
  EXPECT_EQ(PixelCache::Instance().size(), 3u);
}

// Drawn before its decode lands, a wanted photo gives no pixels (its slot shows its placeholder)
// and the drawing thread decodes nothing; a photo whose decode fails is left to its own decode.
TEST(DecodeAheadTest, AWantedPhotoShowsNothingUntilItsDecodeLandsAndTheDrawingThreadNeverDecodesIt) {
  Photos photos;
  auto photo = photos.FromFile(640, 480, 7);
  auto broken = photos.FromFile(64, 48, 8);
  std::ofstream(photos.dir.str() + "/photo8.png", std::ios::trunc) << "no longer a picture";
  const long before = ImageCodec::DecodesOnThisThread();
  DecodeAhead ahead;
  ahead.Want({photo, broken});
  EXPECT_EQ(photo->Pixels(), nullptr);
  ahead.WaitIdle();
  EXPECT_EQ(photo->Pixels(), nullptr) << "decoded, but not landed before Collect";
  EXPECT_EQ(broken->Pixels(), nullptr);
  ahead.Collect();
  ASSERT_NE(photo->Pixels(), nullptr);
  EXPECT_EQ(photo->Pixels()->width, 640);
  EXPECT_EQ(ImageCodec::DecodesOnThisThread(), before) << "every decode ran on the worker";
  EXPECT_EQ(broken->Pixels()->width, 2) << "its own decode: the grey stand-in";
  EXPECT_EQ(ImageCodec::DecodesOnThisThread(), before + 1);
}

// A photo the wish no longer holds, or whose decoder has gone, is the texture's own again.
TEST(DecodeAheadTest, APhotoDroppedFromTheWishOrOutlivingItsDecoderDecodesOnItsOwn) {
  Photos photos;
  auto dropped = photos.FromBytes(120, 90, 9);
  auto orphaned = photos.FromBytes(90, 120, 10);
  DecodeAhead ahead;
  ahead.Want({dropped});
  ahead.Want({});
  EXPECT_NE(dropped->Pixels(), nullptr);
  {
    DecodeAhead gone;
    gone.Want({orphaned});
  }
  EXPECT_NE(orphaned->Pixels(), nullptr);
}

// What changed between the decode and Collect decides whether its pixels are kept.
TEST(DecodeAheadTest, PixelsDecodedAheadNeverReplaceNewerOnesNorOutliveTheirPhoto) {
  enum class Meanwhile { CachedElsewhere, DisplayLimitChanged, PhotoGone, NewerWish };
  for (Meanwhile meanwhile : {Meanwhile::CachedElsewhere, Meanwhile::DisplayLimitChanged,
                              Meanwhile::PhotoGone, Meanwhile::NewerWish}) {
    SCOPED_TRACE(int(meanwhile));
    Photos photos;
    auto photo = photos.FromBytes(200, 150, 4);
    auto other = photos.FromBytes(100, 100, 5);
    DecodeAhead ahead;
    ahead.Want({photo});
    std::shared_ptr<const PixelBuffer> drawn;
    if (meanwhile == Meanwhile::CachedElsewhere) {
      drawn = std::make_shared<const PixelBuffer>(test::NoisePixels(20, 15, 6));
      PixelCache::Instance().Insert(photo->id(), drawn);
    }
    if (meanwhile == Meanwhile::NewerWish) ahead.Want({other});
    ahead.WaitIdle();
    if (meanwhile == Meanwhile::DisplayLimitChanged) ImageCodec::SetDisplayLimit(50, 50);
    const std::uint64_t id = photo->id();
    if (meanwhile == Meanwhile::PhotoGone) photo.reset();
    ahead.Collect();
    switch (meanwhile) {
      case Meanwhile::CachedElsewhere:
        EXPECT_EQ(PixelCache::Instance().Find(id), drawn);
        break;
      case Meanwhile::DisplayLimitChanged:
        EXPECT_FALSE(Photos::Cached(photo));
        EXPECT_EQ(photo->Pixels()->width, 50);
        break;
      case Meanwhile::PhotoGone:
        EXPECT_FALSE(PixelCache::Instance().Contains(id));
        break;
      case Meanwhile::NewerWish:
        EXPECT_TRUE(Photos::Cached(other));
        break;
    }
  }
}

// The decoder goes while it decodes large photos (an address-sanitizer build reports a decode
// that writes into it afterwards), and the photos go after it.
TEST(DecodeAheadTest, ADecoderDestroyedWhileDecodingIsSafe) {
  Photos photos;
  std::vector<std::shared_ptr<Texture>> wanted;
  for (unsigned seed = 10; seed < 14; ++seed) wanted.push_back(photos.FromBytes(1080, 1920, seed));
  for (int round = 0; round < 3; ++round) {
    auto ahead = std::make_unique<DecodeAhead>();
    ahead->Want(wanted);
    ahead.reset();
    for (const auto& texture : wanted) EXPECT_FALSE(Photos::Cached(texture));
  }
  wanted.clear();
  EXPECT_EQ(PixelCache::Instance().size(), 0u);
}

}  // namespace
}  // namespace glendrow::platform
