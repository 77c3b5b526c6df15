#pragma once
// A list of listeners a widget calls in the order they were added (a button's onClick, a
// slider's onValueChanged). Listeners may add or remove listeners while being called; the
// change applies from the next call.

#include <functional>
#include <vector>

namespace glendrow::platform {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace glendrow::platform
