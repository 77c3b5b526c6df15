#pragma once
// What a screen benchmark needs to lay out and draw every frame with a headless renderer, as the
// app's own loop does.

#include <memory>

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"

namespace glendrow::bench {

// A headless renderer drawing every frame of the phone's 1080 x 1920 screen, its font metrics the
// current ones; null when SDL cannot make one.
inline std::unique_ptr<platform::SdlRenderer> HeadlessScreen() {
  platform::Canvas::SetScreenSize(1080, 1920);
  auto renderer = platform::SdlRenderer::Create({.headless = true, .renderEveryFrame = true});
  if (renderer) platform::FontMetrics::SetCurrent(&renderer->Metrics());
  return renderer;
}

inline void AddDrawingHooks(platform::Engine& engine, platform::SdlRenderer& renderer) {
  engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
  engine.AddHook(platform::FramePhase::Render, [&renderer] {
    platform::DrawList list;
    platform::UiDrawListBuilder::Build(list);
    renderer.Draw(list);
  });
}

}  // namespace glendrow::bench
