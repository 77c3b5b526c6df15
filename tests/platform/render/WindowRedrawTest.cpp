/*
 * Runs one window renderer through a fixed sequence of draws, a capture and window events. The
 * result of Draw tells whether a frame was painted or skipped, and the renderer's frame count
 * confirms the sum at the end. Every step builds on the picture left by the one before, so their
 * order matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "support/TempDir.h"

namespace glendrow::platform::test {
namespace {

constexpr const char* kTitle = "WindowRedrawTest";

void Send(SDL_Window* window, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&event);
  // SDL_PushEvent runs the event watchers before it queues the event, so they have seen it by now;
  // emptying the queue keeps it from reaching a later step.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The window path end to end: what the window shows is drawn and presented again only when it
// would look different, is captured, or the window lost it.
TEST(WindowRedraw, AFrameLikeTheOneShownIsNotDrawnAgain) {
  glendrow::test::TempDir dir;
  auto renderer = DummyWindow(kTitle);
  ASSERT_TRUE(renderer);
  SDL_Window* window = WindowTitled(kTitle);
  ASSERT_TRUE(window);
  const DrawList still = ListOf(1080, 1920, {Quad({100, 100, 200, 200}, Color::White())});
  const DrawList moved = ListOf(1080, 1920, {Quad({100, 110, 200, 200}, Color::White())});

  EXPECT_TRUE(renderer->Draw(still));
  EXPECT_FALSE(renderer->Draw(still));
  EXPECT_EQ(renderer->Stats().frames, 1u);
  EXPECT_TRUE(renderer->Draw(moved));
  EXPECT_FALSE(renderer->Draw(moved));

  const auto shot = dir.path() / "shot.png";
  // This call asks for the picture; the file is looked for after the next Draw, which has to paint
  // although its list is already shown.
  renderer->CaptureScreenshot(shot.string());
  EXPECT_TRUE(renderer->Draw(moved)) << "a capture is of a frame drawn now";
  EXPECT_TRUE(std::filesystem::exists(shot));

  Send(window, SDL_WINDOWEVENT_MOVED);
  EXPECT_FALSE(renderer->Draw(moved)) << "a moved window keeps its picture";
  for (SDL_WindowEventID lost :
       {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    Send(window, lost);
    EXPECT_TRUE(renderer->Draw(moved)) << "window event " << lost;
    EXPECT_FALSE(renderer->Draw(moved));
  }
  // One for still, one for moved, one for the capture and three for the lost pictures; the skipped
  // draws add nothing.
  EXPECT_EQ(renderer->Stats().frames, 6u);
}

}  // namespace
}  // namespace glendrow::platform::test
