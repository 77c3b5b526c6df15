/*
 * Assembles the routes screen and leaves it empty: rows are made later, when the controls' Start
 * spawns them from BuildRow. A tap travels from the row's button to its RoutesListItem, which
 * plays the leaving state, and the end of that slide returns control to RoutesScreenControls.
 */
#include "screens/routes/RoutesScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/ListRow.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"
#include "screens/common/Transitions.h"
#include "screens/routes/RoutesListItem.h"
#include "screens/routes/RoutesScreenControls.h"

namespace glendrow::screens {

platform::GameObject& RoutesScene::BuildRow(platform::GameObject* parent) {
  ListRow row = ListRow::Create(*parent, "RouteRow", ListRow::kLabelLeft, true);
  auto& item = row.row->AddComponent<RoutesListItem>();
  // The listener refers to the item on the same row, so each row built selects its own route.
  row.button->onClick.AddListener([&item] { item.OpenObjectsScreen(); });
  item.nameLabel = &row.label->gameObject();
  item.factsLabel = row.detail;
  item.outline = row.outline;
  return *row.row;
}

void RoutesScene::Build(content::ContentStores& stores) {
  ScreenFrame frame = ScreenFrame::Create({.title = Caption{"Maršrutai", "Routes"}});
  auto& controls = frame.AddControls<RoutesScreenControls>();
  frame.OnBack([&controls] { controls.OpenStartScreen(); });
  frame.WireLanguagePair(controls);
  ScrollList list = ScrollList::Create(*frame.panel, "RoutesList", frame.contentArea);
  Transitions::Slide(frame.animator(), frame, RoutesScreenControls::leavingState, SlideDirection::OutLeft)
      .AtEnd([&controls] { controls.OpenObjectsScreen(); });

  // The controls keep a pointer into the stores, so the stores must outlive this screen.
  controls.routesData = &stores.routes;
  controls.rowTemplate = BuildRow;
  controls.routesItemParent = list.content;
  controls.routesScroll = list.scroll;
  controls.routeScreenAnimator = &frame.animator();
}

}  // namespace glendrow::screens
