#include "screens/collection/CollectionScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/collection/BirdListItem.h"
#include "screens/collection/CollectionScreenControls.h"
#include "screens/common/BirdTile.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"

namespace glendrow::screens {
namespace {

// Four tiles and their gaps fill the frame's content width exactly.
constexpr float kTileGap =
    (theme::kCanvasSize.x - 2 * theme::kMargin - CollectionScene::kColumns * CollectionScene::kTileSize) /
    (CollectionScene::kColumns - 1);

}  // namespace

platform::GameObject& CollectionScene::BuildTile(platform::GameObject* parent) {
  BirdTile tile = BirdTile::Create(*parent, "BirdTile", kTileSize);
  auto& item = tile.tile->AddComponent<BirdListItem>();
  tile.button->onClick.AddListener([&item] { item.OpenBirdViewScene(); });
  item.birdImage = &tile.picture.image->gameObject();
  item.lockedImage = tile.lockedImage;
  return *tile.tile;
}

void CollectionScene::Build(content::ContentStores&) {
  ScreenFrame frame = ScreenFrame::Create({.title = Caption{"Paukščių kolekcija", "Bird collection"}});
  auto& controls = frame.AddControls<CollectionScreenControls>();
  frame.OnBack([&controls] { controls.OpenStartScreen(); });
  frame.WireLanguagePair(controls);
  ListLayout grid = ListLayout::Grid(kColumns, {kTileSize, kTileSize});
  grid.spacing = kTileGap;
  ScrollList list = ScrollList::Create(*frame.panel, "BirdsList", frame.contentArea, grid);

  controls.tileTemplate = BuildTile;
  controls.birdItemParent = list.content;
  controls.birdsScroll = list.scroll;
}

}  // namespace glendrow::screens
