/*
 * Turns an existing area into a scroll view whose content is the text object itself, with a fade
 * along the bottom edge. The fitter makes the text as tall as its lines, the mask clips it, and a
 * ScrollCue on the area compares the two heights to switch the fade. The text starts empty and the
 * fade hidden, so both wait for the screen to fill the text.
 */
#include "screens/common/ScrollingText.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/ScrollCue.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr int kFadeSteps = 32;
constexpr float kFadeLines = 1.6f;

// Clear at the top, the colour behind the text at the bottom.
std::shared_ptr<platform::Texture> FadeTexture(platform::Color behind) {
  // One pixel of width is enough, as the colour changes only from row to row and the image
  // stretches it across the area.
  platform::PixelBuffer pixels{1, kFadeSteps, std::vector<std::uint8_t>(kFadeSteps * 4)};
  // Expects 0 to 1, ends included: 0.5 gives 127.5, which rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  for (int y = 0; y < kFadeSteps; ++y) {
    std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>(y) * 4];
    p[0] = byte(behind.r), p[1] = byte(behind.g), p[2] = byte(behind.b);
    // Dividing by the last index rather than the count lets the final row reach full alpha: row 0
    // gives 0, row 16 gives 132 and row 31 gives 255. The alpha of `behind` is not used.
    p[3] = byte(static_cast<float>(y) / (kFadeSteps - 1));
  }
  return std::make_shared<platform::MemoryTexture>(std::move(pixels));
}

GameObject& CreateFade(GameObject& area, float fontSize, platform::Color behind) {
  GameObject& fade = GameObject::CreateUI("Fade", &area);
  auto* rt = fade.rectTransform();
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetAnchoredPosition({0, 0});
  // The height follows the type size: text of 44 gets a fade of 70.4 units.
  rt->SetSizeDelta({0, fontSize * kFadeLines});
  auto& image = fade.AddComponent<platform::Image>();
  image.texture = FadeTexture(behind);
  // Drags that start on the fade must pass through to the area.
  image.SetRaycastTarget(false);
  fade.SetActive(false);
  return fade;
}

}  // namespace

ScrollingText ScrollingText::Create(GameObject& area, float fontSize, platform::Color color,
                                    platform::Color behind, const std::string& textName) {
  // A clear face so that a drag anywhere on the text moves it.
  area.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  GameObject& viewport = GameObject::CreateUI("Viewport", &area);
  Layout::Stretch(viewport);
  // The scroll-fit check puts the content's local position at zero: that must be the top edge.
  viewport.rectTransform()->SetPivot({0.5f, 1});
  viewport.AddComponent<platform::RectMask2D>();
  platform::Text& text = Labels::Create(viewport, textName, "", fontSize, color);
  text.SetRaycastTarget(false);
  platform::RectTransform& content = *text.rectTransform();
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  text.gameObject().AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = area.AddComponent<platform::ScrollRect>();
  scroll.content = &content;
  scroll.viewport = viewport.rectTransform();
  scroll.horizontal = false;

  // The fade is made after the viewport and beside it, so it draws over the text and stays put
  // while the text moves.
  ScrollingText made{&scroll, &text, &content, &CreateFade(area, fontSize, behind)};
  // The cue sits on the area, not on the fade: a component on the fade would stop updating once
  // the fade was hidden and could not show it again.
  auto& cue = area.AddComponent<ScrollCue>();
  cue.viewport = viewport.rectTransform();
  cue.content = &content;
  cue.fade = made.fade;
  return made;
}

}  // namespace glendrow::screens
