#pragma once
// Scenes by name. LoadScene takes effect at the end of the frame: every object that is not
// persistent is destroyed, the builder runs, then Awake and OnEnable of the new components;
// their Start comes before their first Update in the next frame. A scene registered with a
// readiness check (its files may still be on their way) is loaded at the end of the first frame
// that finds it ready; until then the scene on screen runs on and frames keep coming.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Scene.h"

namespace glendrow::platform {

using SceneBuilder = std::function<void(Scene&)>;
using SceneReady = std::function<bool()>;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder, SceneReady ready = {});
  bool Has(const std::string& name) const { return builders_.contains(name); }
  // Asks for a load at the end of this frame; the last request of a frame wins.
  void LoadScene(const std::string& name);

  Scene& activeScene() const { return *active_; }
  Scene& persistentScene() const { return *persistent_; }
  // Where new root objects go: the scene being built, else the active scene.
  Scene& creationTarget() const { return building_ ? *building_ : *active_; }
  bool loadPending() const { return pending_.has_value(); }

 private:
  friend class Engine;
  // A load was asked for and its scene is ready to be built.
  bool PendingLoadReady();
  // Runs a requested load; returns false when none was pending.
  bool ApplyPendingLoad();
  void LoadNow(const std::string& name);

  std::map<std::string, SceneBuilder> builders_;
  std::map<std::string, SceneReady> ready_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::optional<std::string> pending_;
  std::string waitingFor_;  // the pending scene that was found not ready, named in the log once
};

}  // namespace glendrow::platform
