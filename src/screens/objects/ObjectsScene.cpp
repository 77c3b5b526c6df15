/*
 * Builds the objects screen in code and connects its parts. Build makes the frame and the controls
 * first, because the buttons, the language pair and the slides all bind to the controls, then lays
 * the toggle above the list and the map button below it. Last, it hands the controls the store,
 * the row builder and the widgets that they check at Start. Rows are not made here: BuildRow is
 * passed on as the template, and the controls fill the list from the selected route.
 */
#include "screens/objects/ObjectsScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ListRow.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"
#include "screens/common/Transitions.h"
#include "screens/object/ObjectScene.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/objects/ObjectsScreenControls.h"

namespace glendrow::screens {
namespace {

constexpr float kIconSlot = theme::kIconSlotSize;
constexpr float kToggleHeight = theme::kMinTouchHeight;
constexpr float kCheckWidth = 80;

using platform::GameObject;

void AddStates(ScreenFrame& frame, ObjectsScreenControls& controls) {
  platform::Animator& animator = frame.animator();
  Transitions::Slide(animator, frame, ObjectsScreenControls::fromRoutesState, SlideDirection::InFromRight);
  Transitions::Slide(animator, frame, ObjectsScreenControls::fromObjectState, SlideDirection::InFromLeft);
  // The object screen opens when the slide has ended, not at the tap. The state names come from
  // the controls' constants, so the names registered here and those given to Play stay the same.
  Transitions::Slide(animator, frame, ObjectsScreenControls::leavingState, SlideDirection::OutLeft)
      .AtEnd([&controls] { controls.OpenObjectScreen(); });
}

// A band over the list, the width of the content, with its check box at the left; the caption
// keeps the same room on the right, so it stays centred.
void AddNearestFirstToggle(ScreenFrame& frame, ObjectsScreenControls& controls) {
  platform::Button& toggle = Buttons::Create(
      *frame.panel, "NearestFirstToggle", {"Pirmiausia artimiausi", "Nearest first"},
      [&controls] { controls.ToggleNearestFirst(); }, ButtonStyle::Secondary);
  GameObject& object = toggle.gameObject();
  Layout::Place(object, {0.5f, 1}, {0, -frame.contentArea.top}, {frame.contentWidth(), kToggleHeight});
  const float inset = theme::kButtonTextInset;
  // The caption gives up the check box's width on both sides, although the box stands only on the
  // left; taking it from one side alone would push the text off centre.
  object.Find("Label")->rectTransform()->Stretch(inset + kCheckWidth, inset / 2, inset + kCheckWidth,
                                                 inset / 2);
  platform::Text& check = Labels::Create(object, "Check", "", theme::kButtonTextSize, theme::kOnPine.text);
  Labels::Centre(check);
  // The right inset is what remains after the left inset and the box, so the box is kCheckWidth
  // wide whatever the content width: with a width of 600 and an inset of 20, the right inset is
  // 500, which leaves 80.
  check.rectTransform()->Stretch(inset, inset / 2, frame.contentWidth() - inset - kCheckWidth, inset / 2);
  controls.nearestFirstCheck = &check;
}

}  // namespace

platform::GameObject& ObjectsScene::BuildRow(platform::GameObject* parent) {
  // The height is the icon slot plus one gap above and one below; the slot is centred vertically
  // further down, which makes the two gaps equal.
  ListRow row = ListRow::Create(*parent, "ObjectRow", 2 * theme::kGap + kIconSlot, true);
  auto& item = row.row->AddComponent<ObjectsListItem>();
  // Each call makes its own item and binds the button to that one, so a tap reads the
  // selectionIndex of the row it belongs to.
  row.button->onClick.AddListener([&item] { item.OpenObjectScreen(); });
  ImageSlot icon = ImageSlot::Create(*row.row, "IconSlot", {kIconSlot, kIconSlot});
  Layout::Place(*icon.slot, {0, 0.5f}, {theme::kGap, 0}, {kIconSlot, kIconSlot});
  icon.image->gameObject().SetName("BirdIcon");
  icon.slot->transform().SetSiblingIndex(0);  // under the label and the outline
  item.birdIcon = icon.image;
  item.nameLabel = row.label;
  item.distanceLabel = row.detail;
  item.outline = row.outline;
  return *row.row;
}

void ObjectsScene::Build(content::ContentStores& stores) {
  ScreenFrame frame = ScreenFrame::Create();  // the title is the route's name
  auto& controls = frame.AddControls<ObjectsScreenControls>();
  frame.OnBack([&controls] { controls.OpenRoutesScreen(); });
  frame.WireLanguagePair(controls);
  AddNearestFirstToggle(frame, controls);
  // A copy of the frame's content area, narrowed by the toggle's band at the top and the map
  // button's at the bottom, each with a gap, so the list overlaps neither. A change to either
  // height must go through the same constants.
  Insets listArea = frame.contentArea;
  listArea.top += kToggleHeight + theme::kGap;
  listArea.bottom += theme::kButtonHeight + theme::kGap;
  ScrollList list = ScrollList::Create(*frame.panel, "ObjectsList", listArea);
  platform::Button& map = Buttons::Create(
      *frame.panel, "MapButton", {"Žemėlapis", "Map"}, [] { scene::Open(scene::kRouteMap); },
      ButtonStyle::Secondary);
  Buttons::PlaceRow({&map}, frame.contentWidth(), theme::kButtonHeight, theme::kMargin);
  AddStates(frame, controls);

  // The controls' Wired check covers the pointers and the template set here; if one is missing,
  // the screen stays idle after Start.
  controls.routesData = &stores.routes;
  controls.rowTemplate = BuildRow;
  controls.objectsItemParent = list.content;
  controls.objectsScroll = list.scroll;
  controls.title = frame.title;
  controls.ObjectsScreenAnimator = &frame.animator();
  // The same reach as on the object screen, so a row turns to "Reached" at the distance that
  // screen uses. Wired does not check this field; without this line it would keep its default of
  // 50.
  controls.reachInMeters = ObjectScene::locationRadius;
}

}  // namespace glendrow::screens
