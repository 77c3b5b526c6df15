#pragma once
// The frame hooks a screen benchmark needs to lay out and draw every frame with a headless
// renderer, as the app's own loop does.

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlRenderer.h"

namespace glendrow::bench {

inline void AddDrawingHooks(platform::Engine& engine, platform::SdlRenderer& renderer) {
  engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
  engine.AddHook(platform::FramePhase::Render, [&renderer] {
    platform::DrawList list;
    platform::UiDrawListBuilder::Build(list);
    renderer.Draw(list);
  });
}

}  // namespace glendrow::bench
