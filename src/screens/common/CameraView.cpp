/*
 * Puts a raw image and an aspect fitter on one new UI object and returns pointers to both. The
 * struct holds no pointer to the object itself, which is reached through image->gameObject().
 */
#include "screens/common/CameraView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/Layout.h"

namespace glendrow::screens {

CameraView CameraView::Create(platform::GameObject& parent, const std::string& name) {
  platform::GameObject& view = platform::GameObject::CreateUI(name, &parent);
  CameraView made;
  made.image = &view.AddComponent<platform::RawImage>();
  made.image->SetRaycastTarget(false);
  made.fit = &view.AddComponent<platform::AspectRatioFitter>();
  Layout::Stretch(view);  // until the controller places the picture (CameraCover)
  return made;
}

}  // namespace glendrow::screens
