/*
 * Builds the collection screen from the top down: the title, a line for the count and a scrolling
 * grid that gets the remaining height. The number of columns follows from the frame's width. No
 * tile is made here: BuildTile is handed over as the template, and CollectionScreenControls makes
 * the tiles from it when it starts.
 */
#include "screens/collection/CollectionScene.h"

#include <algorithm>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/collection/CollectionScreenControls.h"
#include "screens/common/BirdListItem.h"
#include "screens/common/BirdTile.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"

namespace glendrow::screens {
namespace {

constexpr float kMinTileGap = 40;  // four tiles fill the reference width with this gap

constexpr float kCountHeight = 80;

}  // namespace

platform::GameObject& CollectionScene::BuildTile(platform::GameObject* parent) {
  BirdTile tile = BirdTile::Create(*parent, "BirdTile", kTileSize);
  auto& item = tile.tile->AddComponent<BirdListItem>();
  // Captures the component on this very tile, so each tile opens its own bird, whatever id it is
  // given later.
  tile.button->onClick.AddListener([&item] { item.OpenBirdViewScene(); });
  // BirdListItem looks for the raw image on this object, so the image's own object is passed and
  // not the tile.
  item.birdImage = &tile.picture.image->gameObject();
  item.lockedImage = tile.lockedImage;
  return *tile.tile;
}

void CollectionScene::Build(content::ContentStores&) {
  ScreenFrame frame = ScreenFrame::Create({.title = Caption{"Paukščių kolekcija", "Bird collection"}});
  auto& controls = frame.AddControls<CollectionScreenControls>();
  frame.OnBack([&controls] { controls.OpenStartScreen(); });
  frame.WireLanguagePair(controls);
  // As many tiles as fit the frame's width, four at the least, their gaps filling the row exactly.
  const float width = frame.contentWidth();
  // A row of n tiles has n - 1 gaps, so one gap is added to the width before dividing by tile plus
  // gap. A width of 960 gives 1000 / 250 = 4 columns; 1500 gives 1540 / 250, cut down to 6.
  const int columns = std::max(kColumns, static_cast<int>((width + kMinTileGap) / (kTileSize + kMinTileGap)));
  ListLayout grid = ListLayout::Grid(columns, {kTileSize, kTileSize});
  // Shares out what the tiles leave over: at 1500 wide, six tiles take 1260 and the five gaps are
  // 48 each. With at least four columns the divisor cannot be 0.
  grid.spacing = (width - static_cast<float>(columns) * kTileSize) / static_cast<float>(columns - 1);
  // The count of collected birds heads the grid.
  Insets listArea = frame.contentArea;
  platform::Text& count =
      Labels::Create(*frame.panel, "CollectedCount", "", theme::kSubtitleSize, theme::kParchment);
  Labels::Centre(count);
  Layout::Place(count.gameObject(), {0.5f, 1}, {0, -listArea.top}, {width, kCountHeight});
  // Moved down only after the count is placed and before the list is created, so the two do not
  // overlap.
  listArea.top += kCountHeight + theme::kGap;
  ScrollList list = ScrollList::Create(*frame.panel, "BirdsList", listArea, grid);
  controls.collectedCount = &count;

  controls.tileTemplate = BuildTile;
  controls.birdItemParent = list.content;
  controls.birdsScroll = list.scroll;
}

}  // namespace glendrow::screens
