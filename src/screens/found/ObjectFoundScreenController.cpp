#include "screens/found/ObjectFoundScreenController.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {

bool ObjectFoundScreenController::Wired() const {
  return SceneWiring(*this, "ObjectFoundScreenController")
      .Need("shine", shine)
      .Need("bird", bird && bird->GetComponent<platform::RawImage>())
      .Need("birdName", birdName)
      .Complete();
}

void ObjectFoundScreenController::Start() {
  if (!Wired()) return;
  auto* birds = state::BirdManager::Instance();
  auto* routes = state::RouteAndObjectManager::Instance();
  const auto object = routes ? routes->GetSelectedObject() : nullptr;
  auto& picture = *bird->GetComponent<platform::RawImage>();
  picture.texture = birds ? birds->GetSelectedBirdTexture() : nullptr;
  if (picture.texture) {
    picture.SetNativeSize();
  } else {
    // An empty frame would read as a broken picture; the name still says which bird it was.
    platform::Log::Warning("The found bird has no icon to show");
    bird->SetActive(false);
  }
  if (birds && object)
    birdName->text = birds->GetBirdName(object->bird_id, platform::Localisation::Current());
}

void ObjectFoundScreenController::RotateShine() {
  if (!shine) return;
  platform::RectTransform& turned = *shine->rectTransform();
  turned.SetLocalRotation(std::fmod(turned.localRotation() + shineStep, 360.f));  // a full turn is no turn
}

void ObjectFoundScreenController::Update() {
  // Asked in every frame, not only in those with a fixed step: the shine never rests.
  platform::Engine::Get().RequestNextFrame();
}

void ObjectFoundScreenController::OpenObjectScreen() {
  if (!leaving_) leaving_ = scene::Open(scene::kObject);
}

void ObjectFoundScreenController::OpenCamera() {
  if (!leaving_) leaving_ = scene::Open(scene::kArMode);
}

}  // namespace glendrow::screens
