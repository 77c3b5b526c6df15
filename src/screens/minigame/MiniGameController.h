#pragma once
// The find-the-bird mini game of one habitat. At set-up the object's bird hides at one of the
// scene's spots, chosen through the app's random source; a tap on it (InterestingFactPopup)
// stops the panning, flies the bird toward the view's centre and shows its fact; continuing
// (BirdFound) records the visit and opens the found screen. Back records nothing.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::content {
class RoutesData;
}

namespace glendrow::platform {
class Camera;
class CameraPanController;
class GameObject;
class Text;
class Texture;
class Transform;
}  // namespace glendrow::platform

namespace glendrow::screens {

class MiniGameController : public platform::Component {
 public:
  static constexpr int foundSortingOrder = 80;
  static constexpr float pixelsPerUnit = 100;

  content::RoutesData* routesData = nullptr;
  platform::GameObject* bird = nullptr;
  platform::GameObject* interestingFact = nullptr;
  platform::Text* factText = nullptr;
  platform::GameObject* continueButton = nullptr;
  platform::GameObject* backButton = nullptr;
  platform::GameObject* title = nullptr;
  std::vector<platform::GameObject*> randomSpawns;
  platform::Camera* cam = nullptr;
  platform::CameraPanController* camHandler = nullptr;
  bool birdFound = false;
  platform::Transform* startMarker = nullptr;
  float speed = 150;
  float startTime = 0;
  float journeyLength = 0;

  void Start() override;
  void Update() override;

  void InterestingFactPopup();
  void BirdFound();
  void AddProgress();
  void OpenObjectScreen();

  // The world point at the centre of cam's view, at its near clip plane.
  platform::Vector3 FlyInTarget() const;

 private:
  bool Wired() const;
  void HideBird();
  static std::shared_ptr<platform::Texture> BirdTexture();

  bool wired_ = false;
  // Set once a scene load is asked for: the screen leaves only once.
  bool leaving_ = false;
};

}  // namespace glendrow::screens
