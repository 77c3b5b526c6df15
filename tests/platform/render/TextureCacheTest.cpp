// Pictures over a white screen through the headless software renderer: one flagged opaque is
// copied as it is, whatever its alpha says; one not flagged is blended by its alpha, and copied
// only when every pixel is fully opaque.

#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace glendrow::platform::test {
namespace {

TEST(TextureCacheTest, APictureFlaggedOpaqueIsCopiedWhateverItsAlphaAndTheRestAreBlendedByIt) {
  struct Case {
    const char* name;
    std::uint32_t pixel;  // 0xRRGGBBAA of the whole picture
    bool flagged;
    Rgb shown;
  };
  const Case cases[] = {
      {"flagged, alpha short of full", 0x000000fd, true, {0, 0, 0}},
      {"flagged, half alpha", 0x00000080, true, {0, 0, 0}},
      {"not flagged, half alpha", 0x00000080, false, {127, 127, 127}},
      {"not flagged, full alpha", 0x000000ff, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto renderer = Headless(8, 8);
    ASSERT_TRUE(renderer);
    auto picture = MakeTexture(2, 2, {c.pixel, c.pixel, c.pixel, c.pixel});
    picture->SetOpaque(c.flagged);
    DrawList list = ListOf(8, 8, {Quad({0, 0, 8, 8}, Color::White(), picture)});
    list.background = Color::White();
    renderer->Draw(list);
    EXPECT_TRUE(At(renderer->ReadLastFrame(), 4, 4).Near(c.shown)) << At(renderer->ReadLastFrame(), 4, 4);
  }
}

}  // namespace
}  // namespace glendrow::platform::test
