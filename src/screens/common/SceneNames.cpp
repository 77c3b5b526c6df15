/*
 * Looks a scene name up before each load, so an unknown name ends in a warning and false, with no
 * load requested.
 */
#include "screens/common/SceneNames.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace glendrow::screens::scene {

bool Exists(const std::string& name) {
  return platform::Engine::Get().scenes().Has(name);
}

bool Open(const std::string& name) {
  if (!Exists(name)) {
    platform::Log::Warning("Screen '" + name + "' is not part of this build");
    return false;
  }
  platform::Engine::Get().scenes().LoadScene(name);
  return true;
}

}  // namespace glendrow::screens::scene
