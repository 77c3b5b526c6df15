/*
 * Resolves a path by matching its first segment against the root names and handing the rest to
 * that root's own Find.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace glendrow::platform {

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (const auto& root : roots_)
    if (root->name() == rootName) {
      if (slash == std::string::npos) return root.get();
      // A miss goes on to the next root, as several may share a name.
      if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

}  // namespace glendrow::platform
