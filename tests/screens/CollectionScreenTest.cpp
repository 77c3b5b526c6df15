// The collection and bird screens on a real engine: the real scene builders, birds in the shared
// store, collected birds in a preference store in a temp folder, and taps of a finger through the
// scene's EventSystem.

#include <gtest/gtest.h>

#include <map>

#include "RoutesObjectsFixture.h"
#include "app/BackDispatch.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/BirdListItem.h"
#include "screens/collection/BirdScene.h"
#include "screens/collection/BirdScreenControls.h"
#include "screens/collection/CollectionScene.h"
#include "screens/collection/CollectionScreenControls.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using screens::BirdListItem;
using screens::BirdScreenControls;
using screens::CollectionScreenControls;

struct Bird {
  int id;
  std::string name_lt, name_en, description_lt, description_en;
};

class CollectionScreenTest : public RoutesObjectsFixture {
 protected:
  CollectionScreenTest() {
    auto& scenes = f.engine.scenes();
    // The builders read the shared stores when the scene loads, so birds, icons and collected
    // marks must be in place before Open or Load.
    scenes.Register("Collection", [this](platform::Scene&) { screens::CollectionScene::Build(stores); });
    scenes.Register("Bird", [this](platform::Scene&) { screens::BirdScene::Build(stores); });
  }

  void AddBirds(const std::vector<Bird>& birds) {
    for (const Bird& b : birds) {
      content::BirdsJsonObject record;
      record.id = b.id;
      record.name_lt = b.name_lt;
      record.name_en = b.name_en;
      record.description_lt = b.description_lt;
      record.description_en = b.description_en;
      stores.birds.updateBirdData(record);
    }
  }
  void AddBirds(int count) {
    std::vector<Bird> birds;
    // Ids run from 1, so the tile at index i holds bird i + 1; the grid test relies on this.
    for (int i = 0; i < count; ++i) birds.push_back({i + 1, "Paukštis", "Bird", "", ""});
    AddBirds(birds);
  }
  // The mark goes to the player's data and not to the bird store, so the id need not belong to a
  // stored bird.
  static void Collect(int birdId) { state::PlayerData::Instance()->SaveBirdStatus(birdId, true, false); }
  static state::BirdManager& birds() { return *state::BirdManager::Instance(); }

  template <class Controls>
  static Controls& Screen() {
    // Looks in the scene that is up now. The reference is good until the next scene load, after
    // which it has to be fetched again.
    auto* found = platform::FindObjectOfType<Controls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static platform::RawImage& Picture(const BirdListItem& tile) {
    return *tile.birdImage->GetComponent<platform::RawImage>();
  }
  // A finger's tap in the middle of the object, press and release a frame each.
  void Tap(const GameObject& target) {
    // The point is worked out once, before the press, so the release lands on the same spot and
    // target is not needed once the click has begun to act.
    const auto point = platform::Canvas::WorldToScreen(target.rectTransform()->worldRect().center());
    for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
      platform::EventSystem::current()->Inject({type, point});
      f.Step(0.01);
    }
  }
  void Tap(const std::string& path) {
    GameObject* target = Find(path);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(target, nullptr) << path;
    Tap(*target);
  }
  // Whether the last tap reached the object's own button.
  static bool TapReached(const GameObject& target) {
    // Tells a tile that ignored the tap from a tap that missed it; without this, a test that
    // nothing happened would also pass on a miss.
    return platform::EventSystem::current()->lastClicked() == &target;
  }
};

TEST_F(CollectionScreenTest, TilesInStoreOrderWithLockedBirdsBlackUnderTheLock) {
  AddBirds({{3, "Gervė", "Crane", "", ""}, {7, "Garnys", "Heron", "", ""}, {9, "Kiras", "Gull", "", ""}});
  std::map<int, std::shared_ptr<platform::Texture>> icons = {
      {3, GiveIcon(3, 40, 30)}, {7, GiveIcon(7, 120, 90)}, {9, GiveIcon(9, 64, 64)}};
  // Only the middle bird is collected, so tiles 0 and 2 must be locked and tile 1 open.
  Collect(7);
  Open("Collection");

  const auto& tiles = Screen<CollectionScreenControls>().spawnedBirds;
  ASSERT_EQ(tiles.size(), 3u);
  const int ids[] = {3, 7, 9};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const BirdListItem& tile = *tiles[i];
    SCOPED_TRACE(tile.bird_id);
    const bool locked = ids[i] != 7;
    EXPECT_EQ(tile.bird_id, ids[i]);
    EXPECT_EQ(tile.isLocked, locked);
    EXPECT_EQ(tile.lockedImage->activeSelf(), locked) << "the template's lock is hidden";
    EXPECT_EQ(Picture(tile).texture, icons[ids[i]]);
    // A locked bird keeps its real texture and is tinted black, which leaves just its outline;
    // white shows the picture's own colours.
    EXPECT_EQ(Picture(tile).color(), locked ? platform::Color::Black() : platform::Color::White());
    EXPECT_EQ(tile.CollectionControls, &Screen<CollectionScreenControls>());
    // The order among siblings is checked as well as the order in the list, since the list could
    // be right while the tiles sit elsewhere in the grid.
    EXPECT_EQ(tile.gameObject().transform().GetSiblingIndex(), int(i));
    // The icon keeps its native size and is scaled into the tile.
    const auto* rect = Picture(tile).rectTransform();
    EXPECT_EQ(rect->sizeDelta(),
              platform::Vector2(float(icons[ids[i]]->width()), float(icons[ids[i]]->height())));
    // The size in the layout is the texture's own, for example 120 by 90, so only the scale can
    // bring the drawn width within the tile.
    EXPECT_LE(rect->worldRect().width, tile.gameObject().rectTransform()->worldRect().width);
  }
}

TEST_F(CollectionScreenTest, OneTilePerBirdAndScrollingOnlyWhenTheGridDoesNotFit) {
  struct Case {
    int birds;
    std::size_t tiles;
    bool scrolls;
  };
  // With no birds, one tile remains, because the template is itself the first tile. 14 birds fit
  // the viewport, 150 do not.
  const std::vector<Case> cases = {
      {0, 1, false}, {1, 1, false}, {14, 14, false}, {150, 150, true}, {500, 500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birds);
    stores.birds.clearBirds();
    AddBirds(c.birds);
    // Odd ids are collected, so tiles at odd indexes, which hold even ids, stay locked. The marks
    // outlast a case, but each case collects by the same rule, so earlier ones do no harm.
    for (int id = 1; id <= c.birds; id += 2) Collect(id);
    Open("Collection");
    auto& screen = Screen<CollectionScreenControls>();
    ASSERT_EQ(screen.spawnedBirds.size(), c.tiles);
    // Counts birds and not tiles, so the unfilled tile of the empty case is left out.
    for (std::size_t i = 0; i < std::size_t(c.birds); ++i) {
      ASSERT_EQ(screen.spawnedBirds[i]->bird_id, int(i + 1));
      ASSERT_EQ(screen.spawnedBirds[i]->isLocked, i % 2 == 1);
    }
    auto* content = screen.birdItemParent->rectTransform();
    const float viewport = dynamic_cast<platform::RectTransform*>(content->parent())->rect().height;
    EXPECT_EQ(screen.birdsScroll->enabled(), c.scrolls);
    // Content exactly as tall as the viewport already counts as scrolling.
    EXPECT_EQ(screen.birdsScroll->enabled(), content->sizeDelta().y >= viewport);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0);
  }
}

TEST_F(CollectionScreenTest, EmptyStoreKeepsTheFirstTileUnfilledAndDeafToTaps) {
  Open("Collection");
  // No bird has id 42, so any write to the selection by the tap would show.
  birds().selectedCollectionBird = 42;
  const BirdListItem& tile = *Screen<CollectionScreenControls>().spawnedBirds.at(0);
  EXPECT_TRUE(tile.isLocked);
  EXPECT_FALSE(tile.lockedImage->activeSelf()) << "never filled: the template's look";
  EXPECT_EQ(tile.CollectionControls, nullptr);

  Tap(tile.gameObject());
  EXPECT_TRUE(TapReached(tile.gameObject()));
  // Gives a scene load time to come through, so that staying on Collection means none was asked
  // for.
  Settle();
  EXPECT_EQ(activeScene(), "Collection");
  EXPECT_EQ(birds().selectedCollectionBird, 42);
}

TEST_F(CollectionScreenTest, ATapOnALockedTileIsIgnoredAndOnACollectedOneOpensTheBird) {
  AddBirds({{3, "Gervė", "Crane", "Ilgakojė.", "Long-legged."},
            {7, "Garnys", "Heron", "Stovi vandenyje.", "Stands in water."},
            {9, "Kiras", "Gull", "Skraido.", "Flies."}});
  auto heron = GiveIcon(7, 120, 90);
  Collect(7);
  localisation.SetLanguage("English");
  Open("Collection");
  birds().selectedCollectionBird = 42;

  // Indexes of the crane and the gull, the two birds not collected.
  for (int locked : {0, 2}) {
    const GameObject& tile = Screen<CollectionScreenControls>().spawnedBirds[locked]->gameObject();
    Tap(tile);
    EXPECT_TRUE(TapReached(tile)) << "the tap reached the locked tile";
    Settle();
    EXPECT_EQ(activeScene(), "Collection");
    EXPECT_EQ(birds().selectedCollectionBird, 42);
  }

  // Tile names count from 0, so BirdTile1 is the heron at index 1.
  Tap("Canvas/Panel/BirdsList/Viewport/Content/BirdTile1");
  // The selection is written by the tap itself, before the Bird scene reads it in its set-up.
  EXPECT_EQ(birds().selectedCollectionBird, 7);
  f.Steps(3, 0.01);
  ASSERT_EQ(activeScene(), "Bird");
  auto& screen = Screen<BirdScreenControls>();
  EXPECT_EQ(screen.selectedBird_id, 7);
  EXPECT_EQ(screen.title->text, "Heron");
  EXPECT_EQ(screen.description->text, "Stands in water.");
  EXPECT_EQ(screen.bird->GetComponent<platform::RawImage>()->texture, heron);
  // The button of the language in use is hidden and the other one is offered.
  EXPECT_FALSE(screen.englishButton->activeSelf());
  EXPECT_TRUE(screen.lithuanianButton->activeSelf());
}

TEST_F(CollectionScreenTest, CollectionLanguageButtonsSwapAndTheTitleFollows) {
  AddBirds(2);
  Open("Collection");
  auto& screen = Screen<CollectionScreenControls>();
  // Reads the text anew on each call, so one lambda serves before and after the switch.
  const auto title = [this] { return Find("Canvas/Panel/Title")->GetComponent<platform::Text>()->text; };
  EXPECT_EQ(title(), "Paukščių kolekcija");
  ASSERT_TRUE(screen.englishButton->activeSelf());
  EXPECT_FALSE(screen.lithuanianButton->activeSelf());
  Tap(*screen.englishButton);
  EXPECT_EQ(localisation.currentLanguage(), "English");
  EXPECT_EQ(title(), "Bird collection");
  EXPECT_FALSE(screen.englishButton->activeSelf());
  EXPECT_TRUE(screen.lithuanianButton->activeSelf());
  EXPECT_EQ(screen.spawnedBirds.size(), 2u) << "the tiles stay as they are";
}

TEST(CollectionCountText, CollectedOutOfTheStoreInEitherLanguage) {
  struct Case {
    int collected, total;
    const char* language;
    const char* text;
  };
  // English takes the singular from the total, not from the collected number: 0 / 1 is "bird", 0 /
  // 0 is "birds". Lithuanian has one form for all the numbers here, and an unknown language gets
  // the Lithuanian text.
  const Case cases[] = {
      {3, 14, "English", "3 / 14 birds"},
      {0, 1, "English", "0 / 1 bird"},
      {0, 0, "English", "0 / 0 birds"},
      {3, 14, "Lithuanian", "Surinkta paukščių: 3 / 14"},
      {1, 21, "Lithuanian", "Surinkta paukščių: 1 / 21"},
      {2, 2, "Klingon", "Surinkta paukščių: 2 / 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CollectionScreenControls::CountText(c.collected, c.total, c.language), c.text);
}

TEST_F(CollectionScreenTest, TheCountOfCollectedBirdsHeadsTheGridAndFollowsTheLanguage) {
  AddBirds(4);
  Collect(2);
  Collect(4);
  Collect(99);  // not in the store: not counted
  Open("Collection");
  auto& screen = Screen<CollectionScreenControls>();
  const auto count = [this] {
    return Find("Canvas/Panel/CollectedCount")->GetComponent<platform::Text>()->text;
  };
  EXPECT_EQ(count(), "Surinkta paukščių: 2 / 4");
  // The count is rewritten in place; the screen is not loaded again.
  Tap(*screen.englishButton);
  EXPECT_EQ(count(), "2 / 4 birds");
}

TEST_F(CollectionScreenTest, BirdWithoutAPictureShowsAClearSlotAndTextsOnly) {
  // No icon is given for either bird, so both tiles are filled without a texture.
  AddBirds({{5, "Pelėda", "Owl", "Naktinė.", "Nocturnal."}, {6, "Genys", "Woodpecker", "", ""}});
  Collect(5);
  Open("Collection");
  const auto& tiles = Screen<CollectionScreenControls>().spawnedBirds;
  EXPECT_EQ(Picture(*tiles[0]).texture, nullptr);
  // A RawImage without a texture draws a plain rectangle in its colour, so a collected bird's slot
  // has to be fully transparent.
  EXPECT_EQ(Picture(*tiles[0]).color(), platform::Color::Clear()) << "no white square";
  EXPECT_EQ(Picture(*tiles[1]).color(), platform::Color::Black()) << "still a locked bird";

  // The list of tiles belongs to the Collection screen, so it is not used again after this tap
  // opens the bird.
  Tap(tiles[0]->gameObject());
  f.Steps(3, 0.01);
  ASSERT_EQ(activeScene(), "Bird");
  auto& screen = Screen<BirdScreenControls>();
  EXPECT_EQ(screen.bird->GetComponent<platform::RawImage>()->color(), platform::Color::Clear());
  EXPECT_EQ(screen.title->text, "Pelėda");
  EXPECT_EQ(screen.description->text, "Naktinė.");
}

TEST_F(CollectionScreenTest, LanguageButtonsRewriteNameAndDescriptionAndSwapThePair) {
  std::string longEnglish;
  // 200 repeats of 30 characters make 6000, far more than the description area holds, while the
  // Lithuanian text is one short sentence. Scrolling must therefore turn on or off with the
  // language.
  for (int i = 0; i < 200; ++i) longEnglish += "Herons wade in shallow water. ";
  AddBirds({{7, "Garnys", "Heron", "Stovi vandenyje.", longEnglish}});
  struct Case {
    const char* start;
    const char* title;
    bool scrolls;
    const char* titleAfter;
    bool scrollsAfter;
  };
  const std::vector<Case> cases = {
      {"Lithuanian", "Garnys", false, "Heron", true},
      {"English", "Heron", true, "Garnys", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    localisation.SetLanguage(c.start);
    Open("Start");
    // Set between the two loads, because the Bird screen reads the selection as it comes up.
    birds().selectedCollectionBird = 7;
    Load("Bird");
    auto& screen = Screen<BirdScreenControls>();
    // One side is made a std::string so that the text is compared and not the pointers.
    GameObject* shown = c.start == std::string("Lithuanian") ? screen.englishButton : screen.lithuanianButton;
    GameObject* hidden = shown == screen.englishButton ? screen.lithuanianButton : screen.englishButton;
    EXPECT_EQ(screen.title->text, c.title);
    EXPECT_EQ(screen.descriptionScroll->enabled(), c.scrolls);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());

    Tap(*shown);
    EXPECT_NE(localisation.currentLanguage(), c.start);
    EXPECT_EQ(screen.title->text, c.titleAfter);
    EXPECT_EQ(screen.description->text,
              c.titleAfter == std::string("Heron") ? longEnglish : "Stovi vandenyje.");
    // The need to scroll is worked out again for the new text, without a reload.
    EXPECT_EQ(screen.descriptionScroll->enabled(), c.scrollsAfter);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
  }
}

TEST_F(CollectionScreenTest, CameraHandsTheBirdsPictureOnAndOpensTheCameraWhenTheAppHasIt) {
  AddBirds({{3, "Gervė", "Crane", "", ""}, {7, "Garnys", "Heron", "", ""}});
  auto heron = GiveIcon(7, 120, 90);
  // A second picture in the store, so handing on the wrong bird's texture would be noticed.
  GiveIcon(3, 40, 30);
  // The order matters: a registered scene stays registered, so the round without the camera has to
  // come first.
  for (bool cameraRegistered : {false, true}) {
    SCOPED_TRACE(cameraRegistered);
    if (cameraRegistered) f.engine.scenes().Register("ARMode", [](platform::Scene&) {});
    Open("Start");
    birds().selectedCollectionBird = 7;
    // Cleared so that the second round cannot pass on the texture left by the first.
    birds().selectedCollectionBirdTexture = nullptr;
    Load("Bird");
    platform::LogCapture log;
    Tap("Canvas/Panel/CameraButton");
    f.Steps(2, 0.01);
    // The picture is handed on even when there is no camera scene to open.
    EXPECT_EQ(birds().selectedCollectionBirdTexture, heron);
    EXPECT_EQ(birds().selectedCollectionBird, 7) << "the selection stays";
    EXPECT_EQ(activeScene(), cameraRegistered ? "ARMode" : "Bird");
    EXPECT_EQ(log.Contains("Screen 'ARMode' is not part of this build"), !cameraRegistered);
  }
}

TEST_F(CollectionScreenTest, BackButtonAndBackKeyLeadFromBirdToCollectionToStart) {
  AddBirds({{7, "Garnys", "Heron", "", ""}});
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    Open("Start");
    birds().selectedCollectionBird = 7;
    Load("Bird");
    // One trip makes both steps: the first back leaves Bird for Collection, the second leaves
    // Collection for Start. The button has the same path on both screens.
    for (const char* expected : {"Collection", "Start"}) {
      if (key)
        app::DispatchBack();
      else
        Tap("Canvas/Panel/BackButton");
      f.Steps(3, 0.01);
      EXPECT_EQ(activeScene(), expected);
    }
    // Going back does not clear the bird, unlike the objects list, where it resets the selected
    // object to -1.
    EXPECT_EQ(birds().selectedCollectionBird, 7) << "kept across the loads";
  }
}

}  // namespace
}  // namespace glendrow::test
