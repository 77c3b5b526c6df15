/*
 * Keeps builders by name and swaps scenes in two steps: LoadScene just records a request, and
 * ApplyPendingLoad later carries it out. PendingLoadReady is the separate question of whether the
 * build may begin; ApplyPendingLoad doesn't ask it again, so the caller has to check first.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace glendrow::platform {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder, SceneReady ready) {
  builders_[name] = std::move(builder);
  if (ready)
    ready_[name] = std::move(ready);
  else
    ready_.erase(name);
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    // An unknown name leaves an earlier pending request in place.
    Log::Error("Scene '" + name + "' not loaded: no scene of that name is registered");
    return;
  }
  pending_ = name;
}

bool SceneManager::PendingLoadReady() {
  if (!pending_) return false;
  const auto ready = ready_.find(*pending_);
  if (ready == ready_.end() || ready->second()) return true;
  if (waitingFor_ != *pending_) {
    waitingFor_ = *pending_;
    Log::Information("Scene '" + waitingFor_ + "' waits for its files");
  }
  // Looked at again in the next frame, which comes soon rather than after an idle sleep.
  Engine::Get().RequestNextFrame();
  return false;
}

bool SceneManager::ApplyPendingLoad() {
  if (!pending_) return false;
  const std::string name = std::move(*pending_);
  // The request is cleared before the build, so a LoadScene call made by the builder survives as a
  // new request.
  pending_.reset();
  waitingFor_.clear();
  LoadNow(name);
  return true;
}

void SceneManager::LoadNow(const std::string& name) {
  Engine& engine = Engine::Get();
  engine.BeginBatch();
  // The old scene and its roots are destroyed by this assignment, before the builder runs.
  active_ = std::make_unique<Scene>(name);
  building_ = active_.get();
  if (auto it = builders_.find(name); it != builders_.end()) it->second(*active_);
  building_ = nullptr;
  engine.EndBatch();
}

}  // namespace glendrow::platform
