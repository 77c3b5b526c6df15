/*
 * Checks the comparison that tells whether a draw list would look the same as the one last shown.
 * Remember records a list, Matches compares another with it, and Forget clears the record so that
 * nothing matches until the next Remember. The lists are rebuilt for each call, so matching has to
 * go by content, not by list identity.
 */
#include "platform/render/PresentedFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace glendrow::test {
namespace {

using namespace platform;

// Only the photo is shared between the lists built here. The label carries a clip so that the
// cases below can both move it and reset it.
DrawList Screen(const std::shared_ptr<MemoryTexture>& photo) {
  DrawList list;
  list.screenWidth = 100, list.screenHeight = 200;
  DrawCommand quad;
  quad.rect = {0, 0, 100, 50};
  quad.color = Color::White();
  quad.texture = photo;
  DrawCommand label;
  label.kind = DrawCommand::Kind::Text;
  label.rect = {10, 60, 80, 20};
  label.text = "Maršrutai";
  label.clip = Rect{0, 0, 100, 100};
  list.commands = {quad, label};
  return list;
}

TEST(PresentedFrameTest, OnlyAListThatLooksTheSameMatches) {
  auto photo = MemoryTexture::Solid(4, 4, 0xff0000ff);
  PresentedFrame frame;
  EXPECT_FALSE(frame.Matches(Screen(photo))) << "nothing shown yet";
  frame.Remember(Screen(photo));
  EXPECT_TRUE(frame.Matches(Screen(photo)));

  struct Case {
    const char* change;
    std::function<void(DrawList&)> apply;
  };
  // Each change is applied alone to a new list, so a field the comparison ignores fails under its
  // own name. The other photo holds the same pixels as the first, so a different texture object
  // counts as a change even when it looks alike.
  const Case cases[] = {
      {"a row scrolled by a fraction of a pixel", [](DrawList& l) { l.commands[0].rect.y += 0.25f; }},
      {"a turning loading circle", [](DrawList& l) { l.commands[0].rotation = 12; }},
      {"a fade", [](DrawList& l) { l.commands[0].color.a = 0.9f; }},
      {"another photo", [](DrawList& l) { l.commands[0].texture = MemoryTexture::Solid(4, 4, 0xff0000ff); }},
      {"another part of the photo",
       [](DrawList& l) {
         l.commands[0].source = Rect{0, 0, 2, 2};
       }},
      {"a mirrored picture", [](DrawList& l) { l.commands[0].flipX = true; }},
      {"a new text", [](DrawList& l) { l.commands[1].text = "Routes"; }},
      {"a bold text", [](DrawList& l) { l.commands[1].style.fontStyle = FontStyle::Bold; }},
      {"a clip that moved",
       [](DrawList& l) {
         l.commands[1].clip = Rect{0, 10, 100, 100};
       }},
      {"a clip that went", [](DrawList& l) { l.commands[1].clip.reset(); }},
      {"a pop-up on top", [](DrawList& l) { l.commands.push_back(l.commands[0]); }},
      {"another background", [](DrawList& l) { l.background = Color::White(); }},
      {"another screen size", [](DrawList& l) { l.screenWidth = 200; }},
  };
  for (const Case& c : cases) {
    DrawList changed = Screen(photo);
    c.apply(changed);
    EXPECT_FALSE(frame.Matches(changed)) << c.change;
  }
}

// A live camera picture keeps its texture and changes its pixels in place.
TEST(PresentedFrameTest, ATexturesNewPixelsDoNotMatchAndForgettingRedraws) {
  auto feed = MemoryTexture::Solid(4, 4, 0x000000ff);
  PresentedFrame frame;
  frame.Remember(Screen(feed));
  // The list still points at the same texture, so the pointer alone cannot reveal the change. A 4
  // x 4 picture takes 4 * 4 * 4 = 64 bytes.
  feed->Replace(PixelBuffer{4, 4, std::vector<std::uint8_t>(64, 255)});
  EXPECT_FALSE(frame.Matches(Screen(feed)));
  frame.Remember(Screen(feed));
  EXPECT_TRUE(frame.Matches(Screen(feed)));
  frame.Forget();
  EXPECT_FALSE(frame.Matches(Screen(feed))) << "an uncovered window shows nothing until drawn again";
}

}  // namespace
}  // namespace glendrow::test
