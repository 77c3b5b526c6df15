#pragma once
// Generic single-instance holder. The held T is a component on a scene object of its own that
// survives scene loads; Instance finds a placed one or makes one on first use. Once the held
// object has been destroyed (only at shutdown in practice) Instance returns nothing, so that no
// new object is made while the app is closing.

#include <mutex>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace glendrow::state {

// T derives from Singleton<T> and names itself with `static constexpr const char* kTypeName`.
template <class T>
class Singleton : public platform::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard lock(_lock);
    if (!_instance) {
      auto found = platform::FindObjectsOfType<T>();
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        platform::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning the scene might fix it.");
      } else if (!_instance) {
        platform::GameObject& holder =
            platform::GameObject::Create(std::string("(singleton) ") + T::kTypeName);
        _instance = &holder.AddComponent<T>();
        platform::DontDestroyOnLoad(&holder);
      }
    }
    return _instance;
  }

  void BecomeNewInstance(T* newOne) {
    if (newOne == _instance) return;
    if (_instance) {
      platform::Destroy(static_cast<platform::Component*>(_instance));
      _instance = nullptr;
    }
    _instance = newOne;
  }

  void OnDestroy() override { applicationIsQuitting = true; }

  // A new run of the engine in the same process (tests) starts from a clean holder.
  static void ResetForNewRun() {
    std::lock_guard lock(_lock);
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 protected:
  static inline T* _instance = nullptr;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace glendrow::state
