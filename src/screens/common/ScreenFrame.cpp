/*
 * Builds the common screen tree from the options: canvas, background, then the panel with its back
 * button, language pair and title. Options that switch a piece off hide it but still create it, so
 * the frame's pointers are set whichever options are chosen. The back button starts without an
 * action; the builder supplies one through OnBack once its controller exists. The title's
 * constants also fix where the content area begins.
 */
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

// The title starts half a gap below the corner buttons, which hang one margin under the panel's
// top edge.
constexpr float kTitleTop = theme::kMargin + theme::kCornerButtonSize + theme::kGap / 2;
// Two lines of the title (the fonts' line is about 1.17 of their size).
constexpr float kTitleHeight = 2 * 1.18f * theme::kTitleSize;

platform::Text& CreateTitle(GameObject& panel, const std::optional<Caption>& caption) {
  platform::Text& title =
      caption ? Labels::CreateLocalised(panel, "Title", *caption, theme::kTitleSize, theme::kParchment)
              : Labels::Create(panel, "Title", "", theme::kTitleSize, theme::kParchment);
  title.fontStyle = platform::FontStyle::Bold;
  title.alignH = platform::TextAlignH::Center;
  title.alignV = platform::TextAlignV::Middle;
  auto* rt = title.rectTransform();
  // The anchors span the panel's top edge, so the width in the size delta is relative: minus two
  // margins leaves one margin free on each side, whatever the panel's width.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, -kTitleTop});
  rt->SetSizeDelta({-2 * theme::kMargin, kTitleHeight});
  return title;
}

}  // namespace

platform::Button& ScreenFrame::CreateBackButton(GameObject& parent, const Caption& caption, Callback onBack) {
  platform::Button& button =
      Buttons::Create(parent, "BackButton", caption, std::move(onBack), ButtonStyle::Plain);
  Layout::Place(button.gameObject(), {0, 1}, {theme::kMargin, -theme::kMargin},
                {300, theme::kCornerButtonSize});
  button.gameObject().AddComponent<widgets::BackKey>(button);
  return button;
}

ScreenFrame ScreenFrame::Create(const FrameOptions& options) {
  ScreenFrame frame;
  frame.canvas = &ScreenCanvas::Create();
  frame.background =
      &Labels::CreateFill(*frame.canvas, "Background", options.background.value_or(theme::kForest));
  // The fill got the theme's colour as a stand-by above, so it can be shown later even when no
  // background was asked for.
  frame.background->gameObject().SetActive(options.background.has_value());
  frame.panel = &GameObject::CreateUI("Panel", frame.canvas);
  // The same width sizes the panel and feeds contentWidth(), so the two must change together.
  frame.width = Layout::ColumnWidth(options.columns);
  Layout::Column(*frame.panel, frame.width);
  frame.panelGroup = &frame.panel->AddComponent<platform::CanvasGroup>();
  frame.backButton = &CreateBackButton(*frame.panel, options.back);
  frame.language = LanguagePair::Create(*frame.panel);
  frame.language.lithuanianButton->SetActive(options.languagePair);
  frame.language.englishButton->SetActive(options.languagePair);
  frame.title = &CreateTitle(*frame.panel, options.title);
  // The order is left, bottom, right, top; the top inset reserves two title lines even when the
  // title is shorter.
  frame.contentArea = {theme::kMargin, theme::kMargin, theme::kMargin,
                       kTitleTop + kTitleHeight + theme::kGap};
  return frame;
}

void ScreenFrame::OnBack(Callback onBack) const {
  // Listeners add up: a second OnBack call keeps the first callback as well.
  backButton->onClick.AddListener(std::move(onBack));
}

platform::Animator& ScreenFrame::animator() {
  // The pointer is kept per ScreenFrame object, so call this on the one frame the builder holds: a
  // copy taken before the first call would add an animator of its own.
  if (!animator_) animator_ = &canvas->AddComponent<platform::Animator>();
  return *animator_;
}

}  // namespace glendrow::screens
