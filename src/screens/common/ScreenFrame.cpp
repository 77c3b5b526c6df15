#include "screens/common/ScreenFrame.h"

#include "platform/engine/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenCanvas.h"
#include "widgets/BackKey.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr float kTitleTop = theme::kMargin + theme::kCornerButtonSize + theme::kGap;
constexpr float kTitleHeight = 2 * theme::kTitleSize;

platform::Button& CreateBackButton(GameObject& panel) {
  platform::Button& button =
      Buttons::Create(panel, "BackButton", {"\u2039 Atgal", "\u2039 Back"}, nullptr, ButtonStyle::Plain);
  Layout::Place(button.gameObject(), {0, 1}, {theme::kMargin, -theme::kMargin},
                {300, theme::kCornerButtonSize});
  button.gameObject().AddComponent<widgets::BackKey>(button);
  return button;
}

platform::Text& CreateTitle(GameObject& panel, const std::optional<Caption>& caption) {
  platform::Text& title =
      caption ? Labels::CreateLocalised(panel, "Title", *caption, theme::kTitleSize, theme::kParchment)
              : Labels::Create(panel, "Title", "", theme::kTitleSize, theme::kParchment);
  title.fontStyle = platform::FontStyle::Bold;
  title.alignH = platform::TextAlignH::Center;
  title.alignV = platform::TextAlignV::Middle;
  Layout::Place(title.gameObject(), {0.5f, 1}, {0, -kTitleTop},
                {theme::kCanvasSize.x - 2 * theme::kMargin, kTitleHeight});
  return title;
}

}  // namespace

ScreenFrame ScreenFrame::Create(const FrameOptions& options) {
  ScreenFrame frame;
  frame.canvas = &ScreenCanvas::Create();
  frame.background = &Labels::CreateFill(*frame.canvas, "Background", options.background);
  frame.panel = &GameObject::CreateUI("Panel", frame.canvas);
  frame.panel->rectTransform()->Stretch();
  frame.panelGroup = &frame.panel->AddComponent<platform::CanvasGroup>();
  frame.backButton = &CreateBackButton(*frame.panel);
  frame.language = LanguagePair::Create(*frame.panel);
  frame.title = &CreateTitle(*frame.panel, options.title);
  frame.contentArea = {theme::kMargin, theme::kMargin, theme::kMargin,
                       kTitleTop + kTitleHeight + theme::kGap};
  return frame;
}

void ScreenFrame::OnBack(Callback onBack) const {
  backButton->onClick.AddListener(std::move(onBack));
}

platform::Animator& ScreenFrame::animator() {
  if (!animator_) animator_ = &canvas->AddComponent<platform::Animator>();
  return *animator_;
}

}  // namespace glendrow::screens
