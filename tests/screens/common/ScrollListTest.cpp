/*
 * Builds a scrolling list on a fresh frame, lets its Start fill it, and checks item order,
 * positions, scrolling and taps. BuildList gives a ProbeList the row template, the content object
 * and the scroll component; Start then spawns the items through RowSpawner and runs the scroll-fit
 * check. Every spawned item points back to its list's taps vector, so a tap can be followed from
 * the finger to the index of the item it reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/BirdTile.h"
#include "screens/common/ListRow.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using screens::ListLayout;
using screens::RowSpawner;
using screens::ScrollList;

// A list item that knows its position and records its taps.
class ProbeItem : public platform::Component {
 public:
  int index = -1;
  // Points into the ProbeList that spawned the item and is null until the fill callback sets it,
  // so the item must not be tapped before that.
  std::vector<int>* taps = nullptr;
};

// A list screen reduced to its list: `count` rows made from the template at Start, then the
// scroll-fit check.
class ProbeList : public platform::Component {
 public:
  platform::Prefab rowTemplate;
  GameObject* itemParent = nullptr;
  platform::ScrollRect* scroll = nullptr;
  std::vector<ProbeItem*> spawned;
  std::vector<int> taps;
  int count = 0;

  void Start() override {
    RowSpawner<ProbeItem>(rowTemplate, itemParent, spawned)
        .Fill(std::size_t(count), [&](ProbeItem& row, int i) {
          row.index = i;
          row.taps = &taps;
        });
    // The fit check compares the content with its viewport, so it has to come after the rows have
    // been made.
    ScrollList::ResetScroll(*this, scroll, itemParent);
  }
};

GameObject& ProbeRow(GameObject& parent) {
  screens::ListRow row = screens::ListRow::Create(parent, "Row");
  auto& item = row.row->AddComponent<ProbeItem>();
  // The listener is added while the template runs, before index and taps are set. It works because
  // it holds the component by reference and reads both fields only when the tap arrives.
  row.button->onClick.AddListener([&item] { item.taps->push_back(item.index); });
  return *row.row;
}

GameObject& ProbeTile(GameObject& parent) {
  screens::BirdTile tile = screens::BirdTile::Create(parent, "Tile");
  auto& item = tile.tile->AddComponent<ProbeItem>();
  tile.button->onClick.AddListener([&item] { item.taps->push_back(item.index); });
  return *tile.tile;
}

// The row maker is a plain function pointer, so a lambda passed here must capture nothing. The
// fields are set after AddControls, which relies on Start running later, as it uses all of them.
ProbeList* BuildList(const ListLayout& layout, int count, GameObject& (*row)(GameObject&)) {
  screens::ScreenFrame frame = screens::ScreenFrame::Create();
  auto& probe = frame.AddControls<ProbeList>();
  ScrollList list = ScrollList::Create(*frame.panel, "List", frame.contentArea, layout);
  // The pointer is captured by value because the template is called after this function has
  // returned.
  probe.rowTemplate = [row](GameObject* parent) -> GameObject& { return row(*parent); };
  probe.itemParent = list.content;
  probe.scroll = list.scroll;
  probe.count = count;
  return &probe;
}

const char* const kContent = "Canvas/Panel/List/Viewport/Content/";

TEST(ScrollListTest, RowsAreSpawnedInOrderTappableAndScrollOnlyWhenTheyDoNotFit) {
  struct Case {
    int rows;
    bool scrolls;
  };
  for (const Case& c : std::vector<Case>{{0, false}, {1, false}, {200, true}}) {
    SCOPED_TRACE(c.rows);
    KitScene kit;
    ProbeList* list = nullptr;
    kit.Build([&] { list = BuildList(ListLayout::Vertical(), c.rows, ProbeRow); });
    ASSERT_EQ(list->spawned.size(), std::size_t(c.rows));
    // The content holds the rows and nothing else, so no extra object such as a template is left
    // among them.
    EXPECT_EQ(list->itemParent->transform().children().size(), std::size_t(c.rows));
    for (int i = 0; i < c.rows; ++i) {
      EXPECT_EQ(list->spawned[i]->gameObject().name(), "Row" + std::to_string(i));
      EXPECT_EQ(list->spawned[i]->index, i);
      EXPECT_EQ(list->spawned[i]->gameObject().transform().GetSiblingIndex(), i);
    }
    EXPECT_EQ(list->scroll->enabled(), c.scrolls);
    if (c.rows == 0) continue;

    kit.Tap(std::string(kContent) + "Row0");
    EXPECT_EQ(list->taps, std::vector<int>{0});
    // Only the long list has a Row6 that the viewport cuts off.
    if (c.rows < 200) continue;
    // The seventh row's centre lies on screen just below the viewport: clipped away, a finger
    // there reaches no row.
    const platform::Vector2 below = KitScene::CentreOf(kit.Find(std::string(kContent) + "Row6"));
    // Screen y grows downwards and 1920 is the bottom edge. This makes sure the point is on the
    // screen, so that a missed tap is due to the clipping and not to a point outside the display.
    ASSERT_LT(below.y, 1920);
    kit.TapAt(below);
    EXPECT_EQ(list->taps, std::vector<int>{0});
  }
}

TEST(ScrollListTest, GridFillsItsColumnsRowByRowFromTheTopLeft) {
  for (int columns : {1, 3, 4}) {
    SCOPED_TRACE(columns);
    KitScene kit;
    ProbeList* list = nullptr;
    kit.Build([&] { list = BuildList(ListLayout::Grid(columns, {200, 200}), 7, ProbeTile); });
    ASSERT_EQ(list->spawned.size(), 7u);
    auto cell = [&](int i) { return list->spawned[i]->rectTransform()->worldRect(); };
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      // i % columns is the first tile of the same column and i - i % columns the first of the same
      // row. With 3 columns, tile 5 is compared with tile 2 for x and with tile 3 for y.
      EXPECT_FLOAT_EQ(cell(i).x, cell(i % columns).x) << "same column, same x";
      EXPECT_FLOAT_EQ(cell(i).y, cell(i - i % columns).y) << "same row, same y";
      // The first tile of a row has no left neighbour, and the first row has none above it.
      if (i % columns) {
        EXPECT_GT(cell(i).x, cell(i - 1).x);
      }
      if (i >= columns) {
        EXPECT_LT(cell(i).y, cell(i - columns).y) << "a later row lies lower";
      }
    }
    // Rounds up, so a part-filled last row counts in full. Seven tiles in 3 columns make (7 + 2) /
    // 3 = 3 rows, and the content is 3 * 200 + 2 * 30 = 660 high.
    const int rows = (7 + columns - 1) / columns;
    EXPECT_FLOAT_EQ(list->itemParent->rectTransform()->sizeDelta().y, rows * 200.f + (rows - 1) * 30.f);
  }
}

TEST(ScrollListTest, HorizontalStripTestsItsWidthAndTapsReachTheTile) {
  for (int tiles : {2, 8}) {
    SCOPED_TRACE(tiles);
    KitScene kit;
    ProbeList* list = nullptr;
    kit.Build([&] { list = BuildList(ListLayout::Horizontal(), tiles, ProbeTile); });
    const float width = list->itemParent->rectTransform()->sizeDelta().x;
    // Gaps lie only between tiles: 8 tiles have 7 gaps, which add 210 to the width.
    EXPECT_FLOAT_EQ(width, tiles * screens::BirdTile::kSize + (tiles - 1) * 30.f);
    EXPECT_EQ(list->scroll->enabled(), tiles == 8) << "a strip wider than its viewport scrolls";
    EXPECT_FALSE(kit.Find(std::string(kContent) + "Tile1/Locked").activeSelf())
        << "the lock is hidden as built";
    kit.Tap(std::string(kContent) + "Tile1");
    EXPECT_EQ(list->taps, std::vector<int>{1});
  }
}

TEST(ScrollListTest, RowTemplateWithoutItsListItemIsReportedAndMakesNoRow) {
  KitScene kit;
  // Capturing starts before Build, so errors logged while the list starts are included.
  platform::LogCapture log;
  ProbeList* list = nullptr;
  kit.Build([&] {
    list = BuildList(ListLayout::Vertical(), 3, [](GameObject& parent) -> GameObject& {
      return *screens::ListRow::Create(parent, "Bare").row;
    });
  });
  EXPECT_TRUE(list->spawned.empty());
  // The row made without its item must not stay behind under the content, where it would take up
  // space but have no entry in spawned.
  EXPECT_TRUE(list->itemParent->transform().children().empty());
  // Three rows were asked for but one message is expected: the fault is reported once, not once
  // per row.
  EXPECT_EQ(log.Messages(platform::LogLevel::Error),
            std::vector<std::string>{"The row template 'Bare' makes a row without its list item"});
}

}  // namespace
}  // namespace glendrow::test
