#include "screens/objects/ObjectsScene.h"

#include "platform/engine/Animator.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Theme.h"
#include "screens/common/UiFactory.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/objects/ObjectsScreenControls.h"

namespace glendrow::screens {
namespace {

using platform::Animator;
using platform::GameObject;
using platform::Vector2;

constexpr float kTitleTop = theme::kMargin + theme::kCornerButtonSize + theme::kGap;
constexpr float kListTop = kTitleTop + 2 * theme::kTitleSize + theme::kGap;
constexpr float kScreenWidth = platform::Canvas::kReferenceResolution.x;

// The route's name: a plain label, since its text comes from the route, not from fixed texts.
platform::Text& BuildTitle(GameObject& panel) {
  platform::Text& title = UiFactory::CreateLabel(panel, "Title", "", theme::kTitleSize, theme::kParchment);
  title.fontStyle = platform::FontStyle::Bold;
  title.alignH = platform::TextAlignH::Center;
  title.alignV = platform::TextAlignV::Middle;
  UiFactory::Place(title.gameObject(), {0.5f, 1}, {0, -kTitleTop},
                   {kScreenWidth - 2 * theme::kMargin, 2 * theme::kTitleSize});
  return title;
}

// A slide of the panel from `from` to its place (entries) or from its place to `to` (the exit).
Animator::State& AddSlide(Animator& animator, GameObject& panel, const char* name, Vector2 from, Vector2 to,
                          float fadeFrom, float fadeTo) {
  auto& group = *panel.GetComponent<platform::CanvasGroup>();
  const bool entering = fadeTo > fadeFrom;
  return animator.AddState(name, ObjectsScene::transitionSeconds)
      .Move(*panel.rectTransform(), from, to, Animator::Ease::InOut)
      .Fade(group, fadeFrom, fadeTo)
      // Taps wait for an entry to settle and stop once the exit has begun.
      .At(0, [&group] { group.interactable = false; })
      .AtEnd([&group, entering] { group.interactable = entering; });
}

void AddStates(Animator& animator, GameObject& panel, ObjectsScreenControls& controls) {
  AddSlide(animator, panel, ObjectsScreenControls::fromRoutesState, {kScreenWidth, 0}, {0, 0}, 0, 1);
  AddSlide(animator, panel, ObjectsScreenControls::fromObjectState, {-kScreenWidth, 0}, {0, 0}, 0, 1);
  AddSlide(animator, panel, ObjectsScreenControls::leavingState, {0, 0}, {-kScreenWidth, 0}, 1, 0)
      .AtEnd([&controls] { controls.OpenObjectScreen(); });
}

void AddIcon(GameObject& row, ObjectsListItem& item) {
  GameObject& slot = GameObject::CreateUI("IconSlot", &row);
  UiFactory::Place(slot, {0, 0.5f}, {theme::kGap, 0},
                   {ObjectsScene::iconSlotSize, ObjectsScene::iconSlotSize});
  GameObject& icon = GameObject::CreateUI("BirdIcon", &slot);
  auto& image = icon.AddComponent<platform::RawImage>();
  image.SetRaycastTarget(false);
  item.birdIcon = &image;
}

}  // namespace

GameObject& ObjectsScene::BuildRow(GameObject* parent) {
  platform::Button& button = UiFactory::CreateListRow(parent, "ObjectRow", rowHeight);
  GameObject& row = button.gameObject();
  auto& item = row.AddComponent<ObjectsListItem>();
  button.onClick.AddListener([&item] { item.OpenObjectScreen(); });

  AddIcon(row, item);
  platform::Text& label = UiFactory::CreateLabel(row, "Name", "", theme::kBodySize + 4, theme::kParchment);
  label.rectTransform()->Stretch(2 * theme::kGap + iconSlotSize, 0, theme::kGap + 80, 0);
  label.alignV = platform::TextAlignV::Middle;
  label.SetRaycastTarget(false);
  item.nameLabel = &label;

  item.outline = &UiFactory::AddRowDecorations(row);
  return row;
}

void ObjectsScene::Build(content::ContentStores& stores) {
  GameObject& canvas = UiFactory::CreateScreenCanvas();
  UiFactory::CreateBackground(canvas, "Background", theme::kForest);
  GameObject& panel = UiFactory::CreateSlidingPanel(canvas);
  auto& controls = canvas.AddComponent<ObjectsScreenControls>();

  UiFactory::CreateBackButton(panel, [&controls] { controls.OpenRoutesScreen(); });
  LanguageButtonPair language =
      UiFactory::CreateLanguageButtons(panel, [&controls] { controls.SwitchLanguage(); });
  platform::Text& title = BuildTitle(panel);
  ScrollList list = UiFactory::CreateVerticalScrollList(panel, "ObjectsList", theme::kMargin, theme::kMargin,
                                                        theme::kMargin, kListTop);
  // The content's zero position is the top of the viewport.
  list.viewport->rectTransform()->SetPivot({0.5f, 1});
  list.viewport->rectTransform()->Stretch();

  auto& animator = canvas.AddComponent<Animator>();
  AddStates(animator, panel, controls);

  controls.routesData = &stores.routes;
  controls.rowTemplate = [](GameObject* parent) -> GameObject& { return BuildRow(parent); };
  controls.objectsItemParent = list.content;
  controls.objectsScroll = list.scroll;
  controls.lithuanianButton = language.lithuanianButton;
  controls.englishButton = language.englishButton;
  controls.title = &title;
  controls.ObjectsScreenAnimator = &animator;
}

}  // namespace glendrow::screens
