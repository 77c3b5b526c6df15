#pragma once
// Lays out the photo gallery and wires it: the full-screen pager of photo pages with its two
// arrows, the bar (back to the camera, share, save, delete), the delete warning, the saving
// indicator and the notice line. Paths: Canvas/Photos/Content/Photo, Canvas/PreviousPhoto,
// Canvas/NextPhoto, Canvas/BackButton, Canvas/ShareButton, Canvas/SaveButton,
// Canvas/DeleteButton, Canvas/Warning (its buttons Card/Buttons/ConfirmDelete and
// Card/Buttons/Cancel), Canvas/LoadingCircle, Canvas/LoadingTitle, Canvas/Notice.

#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class GalleryScene {
 public:
  static constexpr const char* sceneName = scene::kGallery;

  static void Build();
  // One page: a screen-sized slot whose image shows the photo fitted into it.
  static platform::GameObject& BuildPage(platform::GameObject* parent);
};

}  // namespace glendrow::screens
