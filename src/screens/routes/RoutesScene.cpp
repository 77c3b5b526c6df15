#include "screens/routes/RoutesScene.h"

#include "platform/engine/Animator.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Theme.h"
#include "screens/common/UiFactory.h"
#include "screens/routes/RoutesListItem.h"
#include "screens/routes/RoutesScreenControls.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr float kListTop =
    theme::kMargin + theme::kCornerButtonSize + theme::kGap + 2 * theme::kTitleSize + theme::kGap;

void AddLeavingState(platform::Animator& animator, GameObject& panel, RoutesScreenControls& controls) {
  auto& group = *panel.GetComponent<platform::CanvasGroup>();
  animator.AddState(RoutesScreenControls::leavingState, RoutesScene::transitionSeconds)
      .Move(*panel.rectTransform(), {0, 0}, {-platform::Canvas::kReferenceResolution.x, 0},
            platform::Animator::Ease::InOut)
      .Fade(group, 1, 0)
      // One choice per visit: the list takes no more taps while it slides away.
      .At(0, [&group] { group.interactable = false; })
      .AtEnd([&controls] { controls.OpenObjectsScreen(); });
}

}  // namespace

GameObject& RoutesScene::BuildRow(GameObject* parent) {
  platform::Button& button = UiFactory::CreateListRow(parent, "RouteRow", rowHeight);
  GameObject& row = button.gameObject();
  auto& item = row.AddComponent<RoutesListItem>();
  button.onClick.AddListener([&item] { item.OpenObjectsScreen(); });

  platform::Text& label = UiFactory::CreateLabel(row, "Name", "", theme::kBodySize + 4, theme::kParchment);
  label.rectTransform()->Stretch(theme::kGap + 20, 0, theme::kGap + 80, 0);
  label.alignV = platform::TextAlignV::Middle;
  label.SetRaycastTarget(false);
  item.nameLabel = &label.gameObject();

  item.outline = &UiFactory::AddRowDecorations(row);
  return row;
}

void RoutesScene::Build(content::ContentStores& stores) {
  GameObject& canvas = UiFactory::CreateScreenCanvas();
  UiFactory::CreateBackground(canvas, "Background", theme::kForest);
  GameObject& panel = UiFactory::CreateSlidingPanel(canvas);
  auto& controls = canvas.AddComponent<RoutesScreenControls>();

  UiFactory::CreateBackButton(panel, [&controls] { controls.OpenStartScreen(); });
  LanguageButtonPair language =
      UiFactory::CreateLanguageButtons(panel, [&controls] { controls.SwitchLanguage(); });
  UiFactory::CreateTitle(panel, "Title", "Maršrutai", "Routes", theme::kParchment);
  ScrollList list = UiFactory::CreateVerticalScrollList(panel, "RoutesList", theme::kMargin, theme::kMargin,
                                                        theme::kMargin, kListTop);
  // The content's zero position is the top of the viewport.
  list.viewport->rectTransform()->SetPivot({0.5f, 1});
  list.viewport->rectTransform()->Stretch();

  auto& animator = canvas.AddComponent<platform::Animator>();
  AddLeavingState(animator, panel, controls);

  controls.routesData = &stores.routes;
  controls.rowTemplate = [](GameObject* parent) -> GameObject& { return BuildRow(parent); };
  controls.routesItemParent = list.content;
  controls.routesScroll = list.scroll;
  controls.lithuanianButton = language.lithuanianButton;
  controls.englishButton = language.englishButton;
  controls.routeScreenAnimator = &animator;
}

}  // namespace glendrow::screens
