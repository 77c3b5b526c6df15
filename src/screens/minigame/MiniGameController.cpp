/*
 * Runs one round of the game: Start picks a hiding spot, shows the selected object's bird there
 * and prepares the fact text. A tap notes the start time and length of the flight, stops the
 * panning and swaps the back button for the fact card and the continue button; Update then moves
 * the bird from that state. Continuing saves the visit before the next scene is opened. The tap
 * relies on what Start left in wired_ and bird, and both ways out share leaving_.
 */
#include "screens/minigame/MiniGameController.h"

#include <algorithm>
#include <cmath>

#include "content/RoutesData.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/CameraPanController.h"
#include "platform/engine/world2d/Sprite.h"
#include "platform/engine/world2d/SpriteRenderer.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Log;
using platform::Vector3;

// Shown for a bird whose icon never arrived, so the game can still be played to its end.
constexpr int kPlaceholderSize = 160;
constexpr std::uint32_t kPlaceholderColor = 0x6b4f2aff;

float Distance(Vector3 a, Vector3 b) {
  const Vector3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The share is clamped, so a frame that comes after the computed arrival time gives the target and
// not a point beyond it.
Vector3 Lerp(Vector3 from, Vector3 to, float t) {
  return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

}  // namespace

// The spots are not among these needs: Start checks them itself, because a scene without art has
// none and its other controls still have to work.
bool MiniGameController::Wired() const {
  return SceneWiring(*this, "MiniGameController")
      .Need("interestingFact", interestingFact)
      .Need("factText", factText)
      .Need("continueButton", continueButton)
      .Need("backButton", backButton)
      .Need("title", title)
      .Need("cam", cam)
      .Need("camHandler", camHandler)
      .Complete();
}

void MiniGameController::Start() {
  wired_ = Wired();
  if (!wired_) return;
  auto* routes = state::RouteAndObjectManager::Instance();
  routesData = routes ? routes->routesData : nullptr;
  interestingFact->SetActive(false);
  // Returning here leaves bird null, which makes InterestingFactPopup ignore calls and keeps
  // birdFound false, so Update stays idle as well.
  if (randomSpawns.empty()) {
    Log::Error("Mini game has no hiding spots; the bird cannot be shown");
    return;
  }
  bird = randomSpawns[static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(randomSpawns.size())))];
  HideBird();
  const auto object = routes ? routes->GetSelectedObject() : nullptr;
  auto* birds = state::BirdManager::Instance();
  // If either is missing, the card keeps the text the scene gave it.
  if (object && birds)
    factText->text = birds->GetBirdDescription(object->bird_id, platform::Localisation::Current());
}

// Activates the chosen spot and gives its renderer the bird's whole icon, centred on the spot. At
// 100 pixels a unit a 512 pixel icon is 5.12 units high, so its lower edge lies 2.56 below the
// spot, which is the scene's perchLift.
void MiniGameController::HideBird() {
  bird->SetActive(true);
  auto* renderer = bird->GetComponent<platform::SpriteRenderer>();
  if (!renderer) {
    Log::Error("Mini game spot '" + bird->name() + "' has no sprite renderer");
    return;
  }
  const std::shared_ptr<platform::Texture> texture = BirdTexture();
  const platform::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
  renderer->sprite = platform::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit);
}

// HideBird reads the result's size without a null check, so each path here has to yield a texture.
// An icon with a zero side is treated like a missing one.
std::shared_ptr<platform::Texture> MiniGameController::BirdTexture() {
  auto* birds = state::BirdManager::Instance();
  std::shared_ptr<platform::Texture> texture = birds ? birds->GetSelectedBirdTexture() : nullptr;
  if (texture && texture->width() > 0 && texture->height() > 0) return texture;
  Log::Warning("The selected object's bird has no icon; the mini game shows a placeholder");
  return platform::MemoryTexture::Solid(kPlaceholderSize, kPlaceholderSize, kPlaceholderColor);
}

Vector3 MiniGameController::FlyInTarget() const {
  const platform::Vector2 screen = platform::Canvas::screenSize();
  // The half is cut to a whole pixel: a width of 1081 gives 540, not 540.5.
  const auto halfWidth = static_cast<float>(static_cast<int>(screen.x / 2));
  const auto halfHeight = static_cast<float>(static_cast<int>(screen.y / 2));
  return cam->ScreenToWorldPoint({halfWidth, halfHeight, cam->nearClipPlane});
}

void MiniGameController::InterestingFactPopup() {
  if (!wired_ || !bird) return;
  startTime = static_cast<float>(platform::Time::time());
  // This is the bird's own transform, not a copy of its position, so it moves along with the bird
  // during the flight.
  startMarker = &bird->transform();
  journeyLength = Distance(bird->transform().position(), FlyInTarget());
  birdFound = true;
  // Order 80 lifts the found bird above the other spots (10) and the foreground layer (5).
  if (auto* renderer = bird->GetComponent<platform::SpriteRenderer>())
    renderer->sortingOrder = foundSortingOrder;
  // With the panning off, a drag no longer moves the view away from the bird while it flies to the
  // centre.
  camHandler->SetEnabled(false);
  interestingFact->SetActive(true);
  if (auto* animator = interestingFact->GetComponent<platform::Animator>())
    animator->Play("InterestingFactPopup");
  continueButton->SetActive(true);
  backButton->SetActive(false);
  title->SetActive(false);
}

void MiniGameController::Update() {
  if (!birdFound || !startMarker) return;
  // A bird already on the target has no way left to go.
  const float t = journeyLength > 0
                      ? (static_cast<float>(platform::Time::time()) - startTime) * speed / journeyLength
                      : 1.f;
  // Worked out anew each frame, so the flight follows a change of the screen size.
  const Vector3 target = FlyInTarget();
  // Each step starts from where the bird is now and covers the share t of the way still left, so
  // the bird gains on the target faster than an even glide would. With a length of 24 and a speed
  // of 12, t is 0.5 after one second and 1 after two, when the bird arrives at the latest.
  bird->transform().SetPosition(Lerp(startMarker->position(), target, t));
  // Frames are asked for only while the bird is short of the target; on arrival the requests from
  // here end.
  if (bird->transform().position() != target) platform::Engine::Get().RequestNextFrame();
}

void MiniGameController::BirdFound() {
  if (leaving_) return;
  AddProgress();
  // Keeps the result of Open, so after a false one a later press can try again.
  leaving_ = scene::Open(scene::kObjectFound);
}

void MiniGameController::AddProgress() {
  auto* routes = state::RouteAndObjectManager::Instance();
  auto* player = state::PlayerData::Instance();
  const auto object = routes ? routes->GetSelectedObject() : nullptr;
  // A non-null object implies a non-null routes, which is why routes is used from here on without
  // its own check. The index is tested for being negative before the cast, which would turn -1
  // into a huge number.
  if (!routesData || !player || !object || routes->selectedRoute < 0 ||
      static_cast<std::size_t>(routes->selectedRoute) >= routesData->routes->size()) {
    Log::Error("Visit not recorded: no route or object is selected");
    return;
  }
  const auto& route = *(*routesData->routes)[static_cast<std::size_t>(routes->selectedRoute)];
  const int progress = player->LoadRouteProgress(route.id);
  // Progress counts visited objects: on a route of five, a stored 4 lets this visit save 5, and a
  // stored 5 ends here.
  if (progress >= static_cast<int>(route.routeObjects.size())) {
    Log::Information("Route " + std::to_string(route.id) + " is complete; the visit is not recorded again");
    return;
  }
  // Without this check, playing again for the same object would raise the route's count a second
  // time.
  if (routes->GetSelectedObjectStatus()) {
    Log::Information("Object " + std::to_string(object->id) +
                     " was visited before; nothing is recorded again");
    return;
  }
  player->SaveVisit(route.id, progress + 1, object->id, object->bird_id);
}

void MiniGameController::OpenObjectScreen() {
  if (leaving_) return;
  leaving_ = scene::Open(scene::kObject);
}

}  // namespace glendrow::screens
