/*
 * Builds a card on a canvas of its own and plays one timed animation that slides it in, holds it,
 * slides it out and hides it. Show stores the object's id and starts the animation; Open and
 * Update then work from that id. Whether the card is shown is kept nowhere but in its active flag.
 * The object is looked up in the selected route at each use, so a route changed in the meantime is
 * noticed.
 */
#include "screens/common/ArrivalBanner.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/SceneNames.h"
#include "screens/common/Theme.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;
using platform::Localisation;
using state::RouteAndObjectManager;

// Serves both as the card's height and as how far above the top edge its slide begins.
constexpr float kHeight = 180;
// Where the screens' titles stand: below the corner buttons, so back and the language pair stay free.
constexpr float kTop = theme::kMargin + theme::kCornerButtonSize + theme::kGap / 2;
// Also reserved on the right of the message, so changing it moves the text's edge along with the
// button's.
constexpr float kOpenWidth = 300;

// The object of that id in the selected route, and its position there; none when it is not one.
std::shared_ptr<content::RouteSubCategory> RouteObject(std::int32_t objectId, std::int32_t* position) {
  const auto* manager = RouteAndObjectManager::Instance();
  const auto route = manager ? manager->GetSelectedRoute() : nullptr;
  if (!route) return nullptr;
  for (std::size_t i = 0; i < route->routeObjects.size(); ++i)
    if (route->routeObjects[i]->id == objectId) {
      // The position is optional and is written only on a match, so a caller's start value
      // survives a miss. For ids 7, 9, 12 a search for 9 gives 1.
      if (position) *position = static_cast<std::int32_t>(i);
      return route->routeObjects[i];
    }
  return nullptr;
}

// Both must hold: the object is selected and its screen is the active scene. An object that is
// merely selected while another screen is up still gets its card.
bool ObjectScreenShows(std::int32_t objectId) {
  const auto* manager = RouteAndObjectManager::Instance();
  const auto object = manager ? manager->GetSelectedObject() : nullptr;
  return object && object->id == objectId &&
         platform::Engine::Get().scenes().activeScene().name() == scene::kObject;
}

void CreateCard(GameObject& canvas, ArrivalBanner& controls) {
  GameObject& card = GameObject::CreateUI("Banner", &canvas);
  const float width = Layout::ColumnWidth() - 2 * theme::kMargin;
  Layout::Place(card, {0.5f, 1}, {0, -kTop}, {width, kHeight});
  card.AddComponent<platform::Image>().SetColor(theme::kOnCard.background);  // takes the taps on it
  platform::Text& message = Labels::Create(card, "Message", "", theme::kBodySize, theme::kOnCard.text);
  // The right inset is the button's width with a gap on either side of it, which keeps the message
  // clear of "Open".
  message.rectTransform()->Stretch(theme::kGap, theme::kGap / 2, kOpenWidth + 2 * theme::kGap,
                                   theme::kGap / 2);
  message.alignV = platform::TextAlignV::Middle;
  // Lets a tap on the text through to the card's image behind it.
  message.SetRaycastTarget(false);
  platform::Button& open =
      Buttons::Create(card, "OpenButton", {"Atidaryti", "Open"}, [&controls] { controls.Open(); });
  Layout::Place(open.gameObject(), {1, 0.5f}, {-theme::kGap, 0}, {kOpenWidth, theme::kMinTouchHeight});
  controls.banner = &card;
  controls.message = &message;
  controls.openButton = &open;
  card.SetActive(false);
}

// Slides in from above the screen's top, stays, and slides back up before it hides.
void AddShownState(ArrivalBanner& controls) {
  platform::RectTransform& card = *controls.banner->rectTransform();
  // The resting place is read from the card, so it has to be placed before this runs. With the
  // card hung by its top edge, a y of 180 puts its lower edge on the top of the screen, just out
  // of sight.
  const platform::Vector2 shown = card.anchoredPosition(), above{shown.x, kHeight};
  // 8 - 0.35 = 7.65: the card slides in until 0.35 s, rests for 7.3 s and slides out from 7.65 s
  // to 8 s.
  const float leaving = ArrivalBanner::kShownSeconds - ArrivalBanner::kSlideSeconds;
  controls.animator->AddState(ArrivalBanner::shownState, ArrivalBanner::kShownSeconds)
      .Move(card, above, shown, platform::Animator::Ease::InOut, 0, ArrivalBanner::kSlideSeconds)
      .Move(card, shown, above, platform::Animator::Ease::InOut, leaving, ArrivalBanner::kShownSeconds)
      .AtEnd([&controls] { controls.Hide(); });
}

}  // namespace

ArrivalBanner& ArrivalBanner::Create() {
  GameObject& canvas = GameObject::CreateUI("ArrivalAlert");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
  platform::DontDestroyOnLoad(&canvas);
  auto& controls = canvas.AddComponent<ArrivalBanner>();
  // The animator sits on the canvas and not on the card, so hiding the card does not switch it
  // off.
  controls.animator = &canvas.AddComponent<platform::Animator>();
  CreateCard(canvas, controls);
  // Comes last, as it uses both the animator and the card without checking them.
  AddShownState(controls);
  return controls;
}

void ArrivalBanner::Show(std::int32_t objectId) {
  // Returns before anything is changed, so an arrival that is turned down leaves a card already on
  // show with its own object and text.
  if (!banner || !animator || !RouteObject(objectId, nullptr) || ObjectScreenShows(objectId)) return;
  objectId_ = objectId;
  // Written after objectId_ is set, because the message is looked up by it, and before the card
  // appears, so no old text is seen.
  ShowMessage();
  banner->SetActive(true);
  animator->Play(shownState);
}

void ArrivalBanner::ShowMessage() {
  const auto object = RouteObject(objectId_, nullptr);
  // Noted even if the object is gone from the route; otherwise Update would see a difference and
  // try again every frame.
  language_ = Localisation::Current();
  if (!object || !message) return;
  message->text = language_ == Localisation::kEnglish ? "You have reached " + object->name_en
                                                      : "Pasiekėte objektą: " + object->name_lt;
}

void ArrivalBanner::Update() {
  // Compares with the language the text was last written in, so the text is rebuilt only after a
  // switch.
  if (shown() && Localisation::Current() != language_) ShowMessage();
}

void ArrivalBanner::Open() {
  std::int32_t position = -1;
  // Worked out before Hide, after which shown() would be false. The fresh lookup gives the
  // position in the route selected now, and nothing if the object is no longer in it.
  const bool inRoute = shown() && RouteObject(objectId_, &position);
  // Hides before the callback runs: the canvas outlives scene loads, so the card would otherwise
  // stay over the screen that onOpen opens.
  Hide();
  if (inRoute && onOpen) onOpen(position);
}

void ArrivalBanner::Hide() {
  if (banner) banner->SetActive(false);
}

bool ArrivalBanner::shown() const {
  return banner && banner->activeSelf();
}

}  // namespace glendrow::screens
