#pragma once
// Tells the visitor over whatever screen is up that an object of the selected route is reached:
// a card slides in from the top over the title band, "Pasiekėte objektą: Raganų kalnas" /
// "You have reached Hill of Witches", with "Open", and slides away by itself after kShownSeconds
// of game time (so a tour on the fixed clock sees it leave on the same frame every run). "Open"
// hides it and hands the object's position in the route to `onOpen` (the app selects it there as
// the objects list does and opens its screen). On the object's own screen the card is not shown:
// that screen says it already.
//
// It lives on a canvas of its own above every screen's (sortingOrder kSortingOrder), made once
// for the run and kept through scene loads: Canvas "ArrivalAlert", its card "ArrivalAlert/Banner"
// with "Banner/Message" and "Banner/OpenButton".

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ArrivalBanner : public platform::Component {
 public:
  // Made on a new canvas that survives scene loads; hidden until an arrival.
  static ArrivalBanner& Create();

  static constexpr float kShownSeconds = 8;
  static constexpr float kSlideSeconds = 0.35f;
  static constexpr int kSortingOrder = 100;
  static constexpr const char* shownState = "ArrivalBannerShown";

  // Scene settings.
  platform::GameObject* banner = nullptr;
  platform::Text* message = nullptr;
  platform::Button* openButton = nullptr;
  platform::Animator* animator = nullptr;
  // Called by "Open" with the object's position in the selected route.
  std::function<void(std::int32_t routePosition)> onOpen;

  // An arrival at the object of this id (one of the selected route's).
  void Show(std::int32_t objectId);
  // Bound to "Open".
  void Open();
  void Hide();
  bool shown() const;
  std::int32_t objectId() const { return objectId_; }

  // Follows a language switch while shown.
  void Update() override;

 private:
  void ShowMessage();

  std::int32_t objectId_ = 0;
  std::string language_;
};

}  // namespace glendrow::screens
