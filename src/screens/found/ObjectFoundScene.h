#pragma once
// Lays out the found screen: the title, the shine with the bird on it, the bird's name, the back
// button and, once the build has the camera screen, the camera button.

namespace glendrow::screens {

class ObjectFoundScene {
 public:
  static constexpr const char* sceneName = "ObjectFound";
  static constexpr int shineSize = 1000;

  static void Build();
};

}  // namespace glendrow::screens
