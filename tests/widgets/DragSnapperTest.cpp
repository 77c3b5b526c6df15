/*
 * Drives DragSnapper and ScrollSnapRect through one shared fixture, so the two pagers can be given
 * the same pages and the same drags and compared. A test builds a fixture, changes the pager's
 * fields, runs a first Step in which set-up lays the pages out, and then swipes, taps or calls the
 * pager. Later frames carry the glide, and most checks compare the content's position with the
 * pager's own page positions. Fields such as the starting page, buttons and icons have to be
 * assigned before that first Step.
 */
#include "widgets/DragSnapper.h"

#include <gtest/gtest.h>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/world2d/Sprite.h"
#include "widgets/ScrollSnapRect.h"

namespace glendrow::widgets {
namespace {

using namespace platform;

// A full-screen horizontal scroller with `pages` centre-anchored pages, and its pager of type T.
template <class T>
struct PagerFixture : test::UiFixture {
  GameObject* scroller = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  T* pager = nullptr;

  // Builds everything set-up needs, with the pager added last, when the ScrollRect and its content
  // are in place. The pager's set-up waits for the first Step, which leaves the caller room to
  // change its fields.
  explicit PagerFixture(int pages, Vector2 size = {1080, 1920}) {
    scroller = &GameObject::CreateUI("Scroller", canvasObject);
    scroller->rectTransform()->SetSizeDelta(size);
    scroller->AddComponent<Image>();
    GameObject& contentObject = GameObject::CreateUI("Content", scroller);
    content = contentObject.rectTransform();
    for (int i = 0; i < pages; ++i)
      GameObject::CreateUI("Page" + std::to_string(i), &contentObject).rectTransform()->SetSizeDelta(size);
    scroll = &scroller->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // With inertia on, the content would coast after the release and add its own movement to the
    // pager's glide.
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;  // the pager keeps the content on pages
    pager = &scroller->AddComponent<T>();
  }
  // Presses mid-screen, moves 20 units left (the first movement), holds, moves `contentMove`
  // further and lets go: the pager sees a drag of `contentMove` lasting `held` real seconds.
  void Swipe(float contentMove, double held) {
    const Vector2 press{540, 960}, first = press - Vector2{20, 0};
    Down(press);
    Move(first);
    // The hold is shortened by two frames of 1/60 s to leave room for the pointer calls around it:
    // a `held` of 0.2 waits about 0.167 s here.
    Step(held - 2.0 / 60);
    Move(first - Vector2{contentMove, 0});
    // Released where the last Move ended, so letting go adds no distance to the drag.
    Up(first - Vector2{contentMove, 0});
  }
  void Settle() {
    // The cap of 600 frames, ten seconds, lets a glide that does not end fail the caller's check
    // instead of hanging the test.
    for (int i = 0; i < 600 && pager->gliding(); ++i) Step(1.0 / 60);
  }
  // Falls as later pages come into view: with three pages of 1080 it is 1080, 0 and -1080 for
  // pages 0, 1 and 2.
  float x() const { return content->anchoredPosition().x; }
};

// Page sizes are cut to whole units before anything is derived from them. A width of 301.7 counts
// as 301, so three pages make a content of 903 with pages at -301, 0 and 301. Vertical pages run
// downwards, so the first has the highest y.
TEST(DragSnapperTest, LaysPagesOutOnWholeUnits) {
  struct Case {
    Vector2 size;
    bool vertical;
    int pages;
    Vector2 contentSize, contentStart;
    std::vector<float> pageAt;  // x or y of each page
    int maxLimit;
  };
  const Case cases[] = {
      {{1080, 1920}, false, 3, {3240, 0}, {1080, 0}, {-1080, 0, 1080}, 1080},
      {{301.7f, 500}, false, 3, {903, 0}, {301, 0}, {-301, 0, 301}, 301},
      {{500, 400.9f}, true, 2, {0, 800}, {0, 0}, {200, -200}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.x);
    PagerFixture<DragSnapper> f(c.pages, c.size);
    f.scroll->horizontal = !c.vertical, f.scroll->vertical = c.vertical;
    f.pager->startingPage = 0;
    f.Step();
    EXPECT_EQ(f.content->sizeDelta(), c.contentSize);
    EXPECT_EQ(f.pager->fastSwipeMaxLimit(), c.maxLimit);
    for (int i = 0; i < c.pages; ++i) {
      Vector2 page = f.content->GetChild(i).gameObject().rectTransform()->anchoredPosition();
      EXPECT_EQ(c.vertical ? page.y : page.x, c.pageAt[i]);
      // A page is centred by moving the content the opposite way, so its stored position is the
      // page's own position negated.
      EXPECT_EQ(f.pager->pagePositions()[i], Vector2{} - page);
    }
    // The layout's first content position, then set-up's jump to the starting page.
    EXPECT_EQ(f.content->anchoredPosition(), f.pager->pagePositions()[0]);
  }
  PagerFixture<DragSnapper> f(3, {301.7f, 500});
  // A call before the first Step must be harmless: it finds no pages and stores no positions.
  f.pager->SetPagePositions();  // before set-up ran: the direction is still vertical, no pages counted
  EXPECT_TRUE(f.pager->pagePositions().empty());
  f.Step();
  f.pager->SetPagePositions();
  // Calling the layout again puts the content at 3 * 301 / 2 = 451 in whole numbers and does not
  // go back to the current page. RecountPages is the call that keeps the page.
  EXPECT_EQ(f.x(), 451);  // n * w / 2 before any page is shown
}

// Runs the same drag on both pagers. A drag is quick when it lasts less than 0.3 s and covers more
// than 100 units; both limits are strict, so exactly 0.3 s or exactly 100 units does not turn the
// page.
TEST(DragSnapperTest, DragsEndOnTheRightPage) {
  struct Case {
    const char* what;
    int from;
    float contentMove;  // to the left, towards the following pages
    double held;
    double timeScale;
    int snapper, snapRect;  // page reached by DragSnapper, by ScrollSnapRect
  };
  // A drag that is not a quick swipe ends on the nearest page. Slow 700 from page 0 brings the
  // content from 1080 to about 380, which is closer to page 1 at 0 than to page 0. The pagers
  // differ only at the ends, where DragSnapper wraps round and ScrollSnapRect stays. In the last
  // case 0.4 real seconds are 0.1 game seconds, so measuring game time would wrongly reach page 2.
  const Case cases[] = {
      {"quick 150 forward", 1, 150, 0.2, 1, 2, 2},
      {"slow 150 forward", 1, 150, 0.4, 1, 1, 1},
      {"held exactly the threshold", 1, 150, 0.3, 1, 1, 1},
      {"quick 150 back", 1, -150, 0.2, 1, 0, 0},
      {"quick, exactly the distance", 1, 100, 0.1, 1, 1, 1},
      {"quick, just past the distance", 1, 101, 0.1, 1, 2, 2},
      {"quick, as long as a page", 0, 1080, 0.1, 1, 1, 1},
      {"quick 1200 with 1080 pages", 0, 1200, 0.1, 1, 1, 1},
      {"slow 700 settles near", 0, 700, 1.0, 1, 1, 1},
      {"quick forward on the last page", 2, 150, 0.2, 1, 0, 2},
      {"quick back on the first page", 0, -150, 0.2, 1, 2, 0},
      {"real time counts, not game time", 1, 150, 0.4, 0.25, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The time scale is not part of the fixture, so it outlives it; the end of the loop puts it
    // back to 1 for the next case and the tests that follow.
    Time::SetTimeScale(c.timeScale);
    {
      // The inner block destroys this fixture and its engine before the second one is built.
      PagerFixture<DragSnapper> a(3);
      a.pager->startingPage = c.from;
      a.Step();
      a.Swipe(c.contentMove, c.held);
      a.Settle();
      EXPECT_FALSE(a.pager->gliding());
      EXPECT_EQ(a.x(), a.pager->pagePositions()[c.snapper].x);
    }
    PagerFixture<ScrollSnapRect> b(3);
    b.pager->startingPage = c.from;
    b.Step();
    b.Swipe(c.contentMove, c.held);
    EXPECT_EQ(b.pager->_currentPage, c.snapRect);  // already the target while it glides
    b.Settle();
    EXPECT_EQ(b.x(), b.pager->pagePositions()[c.snapRect].x);
    Time::SetTimeScale(1);
  }
}

// Adding a page shifts every page position. With two pages page 1 is at -540, with three it is at
// 0, so the content has to be moved by the same 540 or the picture would jump.
TEST(DragSnapperTest, RecountingAfterAPageIsAddedKeepsTheCurrentPage) {
  struct Case {
    const char* what;
    bool gliding;  // added while gliding from page 0 to page 1, else at rest on page 1
  };
  for (const Case& c : {Case{"at rest", false}, Case{"mid-glide", true}}) {
    SCOPED_TRACE(c.what);
    PagerFixture<DragSnapper> f(2);
    f.Step();
    if (c.gliding) {
      f.pager->LerpToPage(1);
      // One frame covers a sixth of the 1080 units, which leaves the content about 900 from page 1
      // when the new page arrives.
      f.Step(1.0 / 60);
      ASSERT_TRUE(f.pager->gliding());
    } else {
      f.pager->SetPage(1);
    }
    // The distance to page 1 is compared rather than x, since x itself must change on a recount.
    // It is 0 at rest and about 900 in the glide.
    const float fromPage = f.x() - f.pager->pagePositions()[1].x;
    GameObject::CreateUI("Page2", &f.content->gameObject()).rectTransform()->SetSizeDelta({1080, 1920});
    f.pager->RecountPages();
    EXPECT_EQ(f.pager->pageCount(), 3);
    EXPECT_EQ(f.content->sizeDelta().x, 3240);
    EXPECT_EQ(f.content->GetChild(2).gameObject().rectTransform()->anchoredPosition().x, 1080);
    EXPECT_EQ(f.x() - f.pager->pagePositions()[1].x, fromPage) << "no jump on screen";
    f.Settle();
    EXPECT_EQ(f.x(), f.pager->pagePositions()[1].x);
    // A quick swipe forward from page 1. If the pager still counted two pages, page 1 would be the
    // last and the swipe would wrap to page 0.
    f.Swipe(150, 0.1);
    f.Settle();
    EXPECT_EQ(f.pager->currentPage(), 2) << "the new page is reached";
    EXPECT_EQ(f.x(), f.pager->pagePositions()[2].x);
  }
}

// At 1/60 s a frame the glide leaves 5/6 of the distance, so 1080 becomes 900, then 750. Once the
// squared distance falls below 0.25, half a unit, the content is put exactly on the page. From
// 1080 that happens in the 43rd frame.
TEST(DragSnapperTest, GlideCoversItsShareEachFrameAndSnapsOnce) {
  PagerFixture<DragSnapper> f(3);
  f.Step(1.0 / 60);
  // Leftover scroll velocity, which must be zero by the time the page is reached.
  f.scroll->SetVelocity({500, 0});
  f.pager->LerpToPage(1);
  // Page 0 is at 1080 and page 1 at 0, so the content's x is itself the distance still to go.
  float remaining = 1080;
  int frames = 0;
  while (f.pager->gliding() && frames < 600) {
    f.Step(1.0 / 60);
    ++frames;
    // Leaves before `remaining` is updated, so the frame that snapped is not yet counted in it.
    // The check after the loop makes up for this with 25/36, the square of 5/6.
    if (!f.pager->gliding()) break;
    remaining *= 5.f / 6;
    EXPECT_NEAR(f.x(), remaining, remaining * 1e-3f + 1e-3f) << "frame " << frames;
    EXPECT_GE(remaining * remaining, 0.25f);
  }
  EXPECT_EQ(f.x(), 0);  // exactly the page, no drift left
  EXPECT_LT(remaining * remaining * 25 / 36, 0.25f);
  EXPECT_EQ(f.scroll->velocity(), Vector2{});
  // A new drag stops a glide where it is.
  f.pager->LerpToPage(2);
  f.Down({540, 960});
  f.Move({520, 960});
  EXPECT_FALSE(f.pager->gliding());
  const float stoppedAt = f.x();
  // Further frames with the pointer held still show that the glide has ended and not merely paused
  // for a frame.
  f.Steps(5, 1.0 / 60);
  EXPECT_EQ(f.x(), stoppedAt);
  EXPECT_GT(stoppedAt, -1080);
}

// The pages are at 1080, 0 and -1080, so the ties lie at 540 and -540. A position beyond either
// end gives the end page.
TEST(DragSnapperTest, NearestPageTiesGoToTheLowerIndex) {
  {
    PagerFixture<DragSnapper> f(3);
    // The pager starts on page 2, so an answer of 0 or 1 can only come from the content's
    // position.
    f.pager->startingPage = 2;
    f.Step();
    const struct {
      float x;
      int nearest;
    } cases[] = {{540, 0}, {540.5f, 0}, {539.5f, 1}, {-540, 1}, {-541, 2}, {5000, 0}, {-5000, 2}};
    for (const auto& c : cases) {
      f.content->SetAnchoredPosition({c.x, 0});
      EXPECT_EQ(f.pager->GetNearestPage(), c.nearest) << c.x;
    }
  }  // one engine at a time: the empty pager gets its own
  PagerFixture<DragSnapper> empty(0);
  // A starting page with no pages at all: set-up, LerpToPage and GetNearestPage must cope, and the
  // nearest page is then 0.
  empty.pager->startingPage = 1;
  empty.Step();
  empty.pager->LerpToPage(3);
  EXPECT_FALSE(empty.pager->gliding());
  EXPECT_EQ(empty.pager->GetNearestPage(), 0);
}

// At the ends DragSnapper's buttons wrap, 2 to 0 and 0 to 2, while ScrollSnapRect's stay on the
// page. In the middle both move by one.
TEST(DragSnapperTest, ButtonsStepAndWrapOrStop) {
  struct Case {
    bool snapRect;
    int from;
    bool next;
    int to;
  };
  const Case cases[] = {{false, 2, true, 0}, {false, 0, false, 2}, {false, 1, true, 2},
                        {true, 2, true, 2},  {true, 0, false, 0},  {true, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.snapRect << " from " << c.from);
    // Generic because the two fixtures are different types. The taps hit the centres of the boxes:
    // 900 + 100 / 2 = 950 and 80 + 100 / 2 = 130.
    auto run = [&](auto& f) {
      GameObject& next = f.Box("Next", {900, 100, 100, 100});
      GameObject& prev = f.Box("Prev", {80, 100, 100, 100});
      next.template AddComponent<Button>();
      prev.template AddComponent<Button>();
      f.pager->nextButton = &next, f.pager->prevButton = &prev;
      f.pager->startingPage = c.from;
      f.Step();
      f.Tap(c.next ? Vector2{950, 150} : Vector2{130, 150});
      f.Settle();
      EXPECT_EQ(f.x(), f.pager->pagePositions()[c.to].x);
    };
    if (c.snapRect) {
      PagerFixture<ScrollSnapRect> f(3);
      run(f);
    } else {
      PagerFixture<DragSnapper> f(3);
      run(f);
    }
  }
}

TEST(DragSnapperTest, DirectionFallsBackToHorizontalWithAWarning) {
  const struct {
    bool h, v, warned, horizontal;
  } cases[] = {{true, false, false, true},
               {false, true, false, false},
               {true, true, true, true},
               {false, false, true, true}};
  for (const auto& c : cases) {
    // Must exist before the first Step, since the warning is logged during set-up.
    LogCapture log;
    PagerFixture<DragSnapper> f(2);
    // Overrides the fixture's horizontal-only setting. Only one flag set is a clear choice; both
    // or neither gives horizontal and a single warning.
    f.scroll->horizontal = c.h, f.scroll->vertical = c.v;
    f.Step();
    EXPECT_EQ(log.Count("Confusing setting of horizontal/vertical direction. Default set to horizontal."),
              c.warned ? 1 : 0);
    EXPECT_EQ(f.pager->horizontal(), c.horizontal);
  }
}

// Icons under a parent, one per page unless told otherwise; `withoutImage` lacks its Image.
template <class T>
std::vector<GameObject*> AddIcons(PagerFixture<T>& f, int count, int withoutImage = -1) {
  GameObject& parent = GameObject::CreateUI("Icons", f.canvasObject);
  std::vector<GameObject*> icons;
  for (int i = 0; i < count; ++i) {
    GameObject& icon = GameObject::CreateUI("Icon" + std::to_string(i), &parent);
    // The default of -1 matches no index, so every icon then gets an Image.
    if (i != withoutImage) icon.AddComponent<Image>();
    icons.push_back(&icon);
  }
  f.pager->pageSelectionIcons = &parent.transform();
  auto picture = [](int w) {
    return Sprite::Create(MemoryTexture::Solid(w, w, 0xffffffff), {0, 0, float(w), float(w)}, {0.5f, 0.5f});
  };
  // The two sprites differ in size so that a test can also see the icon being resized to its
  // sprite.
  f.pager->unselectedPage = picture(16);
  f.pager->selectedPage = picture(24);
  return icons;
}

TEST(DragSnapperTest, IndicatorIcons) {
  {  // 3 pages, 2 icons: no indicators.
    LogCapture log;
    PagerFixture<ScrollSnapRect> f(3);
    auto icons = AddIcons(f, 2);
    f.Step();
    EXPECT_EQ(log.Count("Different count of pages and selection icons - will not show page selection"), 1);
    EXPECT_FALSE(f.pager->showsPageSelection());
    EXPECT_EQ(icons[0]->GetComponent<Image>()->sprite, nullptr);
  }
  {  // One sprite unset: no indicators and no message.
    LogCapture log;
    PagerFixture<ScrollSnapRect> f(3);
    AddIcons(f, 3);
    // Set after AddIcons, which fills in both sprites.
    f.pager->selectedPage = nullptr;
    f.Step();
    EXPECT_FALSE(f.pager->showsPageSelection());
    EXPECT_TRUE(log.lines().empty());
  }
  {  // An icon without an image stays a missing entry; the others follow the page.
    LogCapture log;
    PagerFixture<ScrollSnapRect> f(3);
    auto icons = AddIcons(f, 3, 1);
    f.Step();
    EXPECT_EQ(log.Count("Page selection icon at position 1 is missing Image component"), 1);
    Image* first = icons[0]->GetComponent<Image>();
    Image* last = icons[2]->GetComponent<Image>();
    EXPECT_EQ(first->sprite, f.pager->selectedPage);
    EXPECT_EQ(first->rectTransform()->sizeDelta(), (Vector2{24, 24}));
    f.pager->NextScreen();
    f.Settle();
    // Page 1's icon has no Image, yet the page is still marked and the previous icon is still
    // reset.
    EXPECT_EQ(f.pager->markedPage(), 1);
    EXPECT_EQ(first->sprite, f.pager->unselectedPage);
    EXPECT_EQ(first->rectTransform()->sizeDelta(), (Vector2{16, 16}));
    f.pager->NextScreen();
    f.Settle();
    EXPECT_EQ(last->sprite, f.pager->selectedPage);
  }
  {  // DragSnapper records the page but leaves the pictures alone.
    PagerFixture<DragSnapper> f(3);
    auto icons = AddIcons(f, 3);
    f.Step();
    f.pager->LerpToPage(2);
    f.Settle();
    EXPECT_EQ(f.pager->markedPage(), 2);
    EXPECT_EQ(icons[2]->GetComponent<Image>()->sprite, nullptr);
  }
}

// An arrow is shown only when there is a page on its side. A third step forward from page 0 of 3
// stays on page 2 and leaves the arrows as they were.
TEST(DragSnapperTest, PhotoArrowsHideAtTheEnds) {
  struct Case {
    int pages, start;
    std::vector<int> steps;  // +1 next, -1 previous
    bool previous, next;
  };
  const Case cases[] = {
      {1, 0, {}, false, false},    {3, 0, {}, false, true},        {3, 1, {}, true, true},
      {3, 0, {1, 1}, true, false}, {3, 0, {1, 1, 1}, true, false}, {3, 2, {-1, -1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages from " << c.start);
    PagerFixture<ScrollSnapRect> f(c.pages);
    GameObject& previous = GameObject::CreateUI("PreviousPhoto", f.canvasObject);
    GameObject& next = GameObject::CreateUI("NextPhoto", f.canvasObject);
    f.pager->previousPhoto = &previous, f.pager->nextPhoto = &next;
    f.pager->startingPage = c.start;
    f.Step();
    // No frame runs between the steps or before the checks, so the arrows must follow the target
    // page at once and not wait for the glide.
    for (int step : c.steps) step > 0 ? f.pager->NextScreen() : f.pager->PreviousScreen();
    EXPECT_EQ(previous.activeSelf(), c.previous);
    EXPECT_EQ(next.activeSelf(), c.next);
  }
  // A slow drag that settles elsewhere leaves the arrows to CheckButtons.
  PagerFixture<ScrollSnapRect> f(3);
  GameObject& previous = GameObject::CreateUI("PreviousPhoto", f.canvasObject);
  f.pager->previousPhoto = &previous;
  f.Step();
  // The content goes from 1080 to about 380 and settles on page 1, where a previous page exists
  // but its arrow is still hidden.
  f.Swipe(700, 1.0);
  f.Settle();
  EXPECT_FALSE(previous.activeSelf());
  f.pager->CheckButtons();
  EXPECT_TRUE(previous.activeSelf());
}

}  // namespace
}  // namespace glendrow::widgets
