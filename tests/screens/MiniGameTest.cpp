/*
 * Plays the hidden-bird game from the choice of a spot to the saved visit and the found screen.
 * Tests fill a route, open a scene with OpenGame, then call the controller directly or inject
 * taps. InterestingFactPopup marks the bird as found, then BirdFound records the visit and leaves,
 * while OpenObjectScreen leaves without recording. Routes, language, seed and saved progress have
 * to be set before the scene opens, because the game reads them from there on. Leaving takes
 * effect on a later frame, so a step comes before the check of the active scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "MiniGameFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/world2d/Sprite.h"
#include "widgets/Parallax.h"

namespace glendrow::test {
namespace {

using platform::Vector3;
using Player = state::PlayerData;

using MiniGameTest = MiniGameFixture;

// Saved values sit under a prefix followed by an id. These tests use 1 for the route, 11 and up
// for its objects and 7 for the bird.
std::string Key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

TEST_F(MiniGameTest, TheSeedChoosesOneSpotForTheBirdUniformly) {
  FillRoute(3);
  std::vector<int> chosen;
  for (unsigned seed = 0; seed < 60; ++seed) {
    // Seeded just before opening, because the spot is drawn while the game sets up.
    platform::Random::InitState(seed);
    OpenGame("Game");
    const auto shown = shownSpots();
    ASSERT_EQ(shown.size(), 1u) << "seed " << seed;
    ASSERT_EQ(shown[0], game().bird);
    // The spot's place in the list is kept, not its pointer, since each opening builds new
    // objects.
    chosen.push_back(
        static_cast<int>(std::find(game().randomSpawns.begin(), game().randomSpawns.end(), shown[0]) -
                         game().randomSpawns.begin()));
  }
  // With five equal spots, 60 draws would miss one with a chance of about 5 * 0.8^60, less than
  // one in a hundred thousand.
  EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), 5u) << "a spot is never chosen";
  // The first loop ran from seed 0 upward, so chosen[seed] is that seed's spot. Seeding again must
  // give the same one.
  for (unsigned seed : {3u, 17u, 42u}) {
    platform::Random::InitState(seed);
    OpenGame("Game");
    EXPECT_EQ(game().bird, game().randomSpawns[static_cast<std::size_t>(chosen[seed])]) << "seed " << seed;
  }
}

TEST_F(MiniGameTest, SetUpShowsTheWholeIconAtAHundredPixelsAUnitAndTheFactInTheLanguage) {
  FillRoute(3);
  for (const auto& [language, fact] :
       {std::pair{"Lithuanian", "Apie gandrą"}, {"English", "About the stork"}}) {
    SCOPED_TRACE(language);
    // Set before the game opens, because the fact text is filled in during set-up.
    localisation.SetLanguage(language);
    OpenGame("Game");
    const auto& sprite = game().bird->GetComponent<platform::SpriteRenderer>()->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), (*stores.birds.birds)[0]->icon);
    // The rectangle covers the full 90 x 60 icon, so at 100 pixels a unit the bird measures 0.9 x
    // 0.6 units.
    EXPECT_EQ(sprite->rect(), (platform::Rect{0, 0, 90, 60}));
    EXPECT_EQ(sprite->pivot(), (platform::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(game().factText->text, fact);
    EXPECT_FALSE(game().interestingFact->activeSelf());
    EXPECT_FALSE(game().birdFound);
  }
}

TEST_F(MiniGameTest, AFoundBirdFliesToTheViewCentreAndTheScreenTurnsToFound) {
  FillRoute(3);
  OpenGame("Game");
  auto& g = game();
  g.speed = 150;
  const Vector3 target = g.FlyInTarget();
  // The target lies on the camera's near plane, the closest depth it still draws.
  EXPECT_EQ(target.z, g.cam->transform().position().z + g.cam->nearClipPlane);
  // Placed exactly 300 from the target, so the journey length and the distances below are round
  // numbers.
  g.bird->transform().SetPosition(target + Vector3{300, 0, 0});
  g.InterestingFactPopup();
  EXPECT_TRUE(g.birdFound);
  EXPECT_FLOAT_EQ(g.journeyLength, 300);
  EXPECT_EQ(g.bird->GetComponent<platform::SpriteRenderer>()->sortingOrder, 80);
  EXPECT_FALSE(g.camHandler->enabled());
  EXPECT_TRUE(g.interestingFact->activeSelf());
  EXPECT_TRUE(g.continueButton->activeSelf());
  EXPECT_FALSE(g.backButton->activeSelf());
  EXPECT_FALSE(g.title->activeSelf());
  // Each frame covers t of the way that is left: 0.05 after 0.1 s, then 0.1 of the rest.
  f.Step(0.1);
  // The share is elapsed time * speed / journeyLength: 0.1 * 150 / 300 = 0.05, and 300 * 0.95 =
  // 285. In the next frame it is 0.1, and 285 * 0.9 = 256.5.
  EXPECT_NEAR(Distance(g.bird->transform().position(), target), 285, 1e-2);
  EXPECT_TRUE(f.engine.nextFrameRequested()) << "a paced loop would sleep mid-flight";
  f.Step(0.1);
  EXPECT_NEAR(Distance(g.bird->transform().position(), target), 256.5, 1e-2);
  // These bring the flight to 2 seconds, where the share reaches 2 * 150 / 300 = 1 and the last
  // frame covers all that is left.
  f.Steps(18, 0.1);
  EXPECT_NEAR(Distance(g.bird->transform().position(), target), 0, 1e-4)
      << "not on the centre 2 s after the tap";
  // The target follows the view.
  g.cam->transform().SetPosition(g.cam->transform().position() + Vector3{4, 0, 0});
  // The share would now be 1.05, so it has to be held at 1: the bird lands on the moved target in
  // one frame without overshooting it.
  f.Step(0.1);
  EXPECT_NEAR(Distance(g.bird->transform().position(), g.FlyInTarget()), 0, 1e-4);
}

// The first three values are what is saved before the game, the last three what continuing must
// leave. objectSaved and birdSaved tell whether this visit adds the key, so they are false when
// nothing is recorded.
struct ProgressCase {
  const char* name;
  int savedProgress;
  bool objectVisited;
  bool birdCollected;
  int progress;  // after continuing
  bool objectSaved;
  bool birdSaved;
};

class MiniGameProgressTest : public MiniGameFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MiniGameProgressTest, ContinuingRecordsTheVisitDurablyBeforeTheFoundScreen) {
  const ProgressCase& c = GetParam();
  FillRoute(3);
  // Zero writes no key, which makes the case a route never started.
  if (c.savedProgress) prefs.SetInt(Key(Player::routeProgressPrefix, 1), c.savedProgress);
  if (c.objectVisited) prefs.SetInt(Key(Player::objectStatusPrefix, 12), 1);
  if (c.birdCollected) prefs.SetInt(Key(Player::birdStatusPrefix, 7), 1);
  prefs.Save();
  // Position 1 is the second object, id 12, whose status key is checked below.
  OpenGame("Game", 1);
  game().InterestingFactPopup();
  game().BirdFound();
  // A second store opened on the same file sees only what reached the disk, not values still held
  // in memory by `prefs`.
  platform::PreferenceStore disk(prefs.file());
  EXPECT_EQ(disk.GetInt(Key(Player::routeProgressPrefix, 1), 0), c.progress);
  // The key's presence is checked apart from its value, since a stored 0 and a missing key both
  // read as 0.
  EXPECT_EQ(disk.HasKey(Key(Player::objectStatusPrefix, 12)), c.objectVisited || c.objectSaved);
  EXPECT_EQ(disk.HasKey(Key(Player::birdStatusPrefix, 7)), c.birdCollected || c.birdSaved);
  EXPECT_EQ(disk.GetInt(Key(Player::objectStatusPrefix, 12), 0), c.objectVisited || c.objectSaved);
  EXPECT_EQ(disk.GetInt(Key(Player::birdStatusPrefix, 7), 0), c.birdCollected || c.birdSaved);
  EXPECT_EQ(foundBuilds, 0) << "the found screen came before the save";
  f.Step();
  EXPECT_EQ(activeScene(), "ObjectFound");
}

// The route has three objects. Progress 1 becomes 2 on a first visit, but 3 and 5 stay as they are
// and record neither object nor bird. An object visited before changes nothing, while a bird
// already collected elsewhere does not hold progress back.
INSTANTIATE_TEST_SUITE_P(
    Rules, MiniGameProgressTest,
    ::testing::Values(ProgressCase{"FirstVisit", 1, false, false, 2, true, true},
                      ProgressCase{"FreshRoute", 0, false, false, 1, true, true},
                      ProgressCase{"RouteComplete", 3, false, false, 3, false, false},
                      ProgressCase{"ProgressBeyondTheObjects", 5, false, false, 5, false, false},
                      ProgressCase{"VisitedBefore", 1, true, false, 1, false, false},
                      ProgressCase{"BirdSharedWithAnotherObject", 1, false, true, 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameTest, LeavingLoadsOneSceneAndBackRecordsNothing) {
  FillRoute(3);
  OpenGame("Game");
  game().OpenObjectScreen();
  // A double tap on back must not ask for a second load.
  game().OpenObjectScreen();
  f.Step();
  EXPECT_EQ(activeScene(), "Object");
  EXPECT_FALSE(prefs.HasKey(Key(Player::routeProgressPrefix, 1)));

  OpenGame("Game");
  game().InterestingFactPopup();
  game().InterestingFactPopup();  // a second tap repeats the find from where the bird is
  game().BirdFound();
  game().BirdFound();
  // Once BirdFound has started to leave, neither a repeat nor the back button may change where it
  // goes or count the visit twice.
  game().OpenObjectScreen();
  f.Steps(3);
  EXPECT_EQ(activeScene(), "ObjectFound");
  EXPECT_EQ(foundBuilds, 1);
  EXPECT_EQ(prefs.GetInt(Key(Player::routeProgressPrefix, 1)), 1);
}

TEST_F(MiniGameTest, BadSetUpsPlayOnWithALogLine) {
  FillRoute(3);
  {
    SCOPED_TRACE("no hiding spots");
    // The scene reads this count when it is built, so it is set before opening and put back for
    // the block below.
    gameSpots = 0;
    platform::LogCapture log;
    OpenGame("Game");
    EXPECT_TRUE(log.Contains("no hiding spots"));
    game().InterestingFactPopup();
    EXPECT_FALSE(game().birdFound);
    game().OpenObjectScreen();
    f.Step();
    EXPECT_EQ(activeScene(), "Object");
    gameSpots = 5;
  }
  {
    SCOPED_TRACE("a bird without an icon");
    (*stores.birds.birds)[0]->icon = nullptr;
    platform::LogCapture log;
    OpenGame("Game");
    const auto& sprite = game().bird->GetComponent<platform::SpriteRenderer>()->sprite;
    ASSERT_TRUE(sprite);
    // A bird without an icon still gets a sprite with some size, otherwise a tap could never hit
    // it and the game could not be finished.
    EXPECT_GT(sprite->worldSize().x, 0) << "nothing to tap";
    EXPECT_TRUE(log.Contains("has no icon"));
    game().InterestingFactPopup();
    game().BirdFound();
    f.Steps(2);
    EXPECT_EQ(activeScene(), "ObjectFound");
    // The found screen leaves out the picture but still names the bird.
    EXPECT_FALSE(Shown("Canvas/Panel/Bird"));
    EXPECT_EQ(Find("Canvas/Panel/BirdName")->GetComponent<platform::Text>()->text, "Gandras");
    EXPECT_TRUE(log.Contains("found bird has no icon"));
  }
}

// A tap that opens the game before its art has come: the screen before it stays, and the game
// opens with its picture and spots once the art is in.
TEST_F(MiniGameTest, TheGameWaitsForItsArtAndOpensWithItOnceItIsIn) {
  FillRoute(3);
  // The file held back belongs to another habitat than the one opened. The fixture registers the
  // same arrival check for every habitat, and here it holds the forest back too.
  arrivals.Expect("habitats/dunes.png");
  platform::LogCapture log;
  OpenGame(screens::scene::kMiniGameForest);
  EXPECT_EQ(activeScene(), "Start");
  EXPECT_TRUE(log.Contains("Scene 'MiniGame_Forest' waits for its files"));
  arrivals.Arrive("habitats/dunes.png");
  // The waiting scene opens by itself on the next frame, without being asked for again.
  f.Step();
  ASSERT_EQ(activeScene(), "MiniGame_Forest");
  EXPECT_GE(game().randomSpawns.size(), 5u) << "the spots come from the art";
  EXPECT_FALSE(log.Contains("Habitat art missing"));
}

// The real habitats: painted pictures, at least five spots, the bird tapped like a finger would
// after panning to it, continue, and the found screen.
TEST_F(MiniGameTest, EveryHabitatPlaysThroughToTheFoundScreen) {
  struct Case {
    const char* scene;
    bool foreground;
  } cases[] = {{"MiniGame_Forest", true},
               {"MiniGame_Dunes", false},
               {"MiniGame_Swamp", true},
               {"MiniGame_Meadow", false}};
  FillRoute(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The same seed before each habitat keeps the bird's spot repeatable from run to run.
    platform::Random::InitState(1);
    platform::LogCapture log;
    OpenGame(c.scene);
    ASSERT_EQ(activeScene(), c.scene);
    EXPECT_TRUE(log.Messages(platform::LogLevel::Error).empty())
        << log.Messages(platform::LogLevel::Error).front();
    auto& g = game();
    EXPECT_GE(g.randomSpawns.size(), 5u);
    ASSERT_EQ(shownSpots().size(), 1u);
    platform::GameObject* foreground = Find("Habitat/Foreground");
    EXPECT_EQ(foreground && foreground->GetComponent<widgets::Parallax>(), c.foreground);

    const Vector3 bird = g.bird->transform().position();
    // Pans by the offset from camera to bird. The bird's screen position is worked out afterwards
    // and not taken to be the centre, as the pan limits may stop the camera short.
    g.camHandler->MoveBy(bird.xy() - g.cam->transform().position().xy());
    f.Step(1.0 / 60);
    const Vector3 up = g.cam->WorldToScreenPoint(bird);
    // Camera points count y upward and pointer events downward, so y is flipped: on a screen 1000
    // high, 700 up becomes 300 down.
    const platform::Vector2 at{up.x, platform::Canvas::screenSize().y - up.y};
    // The topmost hit must be the bird itself, so neither the foreground nor the panel may cover
    // it.
    ASSERT_EQ(platform::EventSystem::current()->Raycast(at), g.bird) << "the bird cannot be tapped";
    for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
      platform::EventSystem::current()->Inject({type, at});
      f.Step(1.0 / 60);
    }
    ASSERT_TRUE(g.birdFound);
    EXPECT_FALSE(Shown("Canvas/Panel/BackButton"));
    f.Steps(30, 1.0 / 60);  // the pop-in ends
    Tap("Canvas/Panel/ContinueButton");
    f.Step();
    EXPECT_EQ(activeScene(), "ObjectFound");
  }
  // All four games are played for the same object, 11. The first records it, and the other three
  // find it visited already.
  EXPECT_EQ(prefs.GetInt(Key(Player::routeProgressPrefix, 1)), 1) << "one visit, found four times";
}

TEST_F(MiniGameTest, AHabitatIdTheTableDoesNotKnowOpensTheMeadow) {
  FillRoute(1, 99);
  OpenGame("Object");
  // Starts from the object screen, since that is where the habitat id, here 99, is turned into a
  // scene.
  controls().OpenMiniGameScreen();
  f.Steps(2);
  EXPECT_EQ(activeScene(), "MiniGame_Meadow");
  EXPECT_EQ(shownSpots().size(), 1u);
}

}  // namespace
}  // namespace glendrow::test
