#pragma once
// A loaded scene: its root objects in order. Scenes are made by builder functions registered
// with the SceneManager; the persistent set (objects kept across loads) is a Scene too.

#include <memory>
#include <string>
#include <vector>

namespace glendrow::platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<std::unique_ptr<GameObject>>& mutableRoots() { return roots_; }
  // A root object by name, or a path below one ("Canvas/Panel/Button").
  GameObject* Find(const std::string& path) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace glendrow::platform
