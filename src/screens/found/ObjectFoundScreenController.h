#pragma once
// The found screen: the found bird at its picture's native size with its name, under a shine
// that turns by shineStep degrees on every fixed time step for as long as the screen is up.

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
class Image;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ObjectFoundScreenController : public platform::Component {
 public:
  static constexpr float shineStep = 0.5f;  // degrees, counter-clockwise

  platform::Image* shine = nullptr;
  platform::GameObject* bird = nullptr;
  platform::Text* birdName = nullptr;

  void Start() override;
  void FixedUpdate() override { RotateShine(); }
  void Update() override;

  void RotateShine();
  void OpenObjectScreen();
  void OpenCamera();

 private:
  bool Wired() const;
  bool leaving_ = false;
};

}  // namespace glendrow::screens
