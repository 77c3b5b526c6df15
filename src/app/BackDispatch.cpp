/*
 * Walks the components under the active scene's roots in order and keeps the last BackHandler that
 * is enabled and not pending destruction, so later roots win; with none found, nothing is called.
 */
#include "app/BackDispatch.h"

#include "platform/engine/Engine.h"
#include "widgets/BackHandler.h"

namespace glendrow::app {

bool DispatchBack() {
  widgets::BackHandler* top = nullptr;
  for (const auto& root : platform::Engine::Get().scenes().activeScene().roots())
    for (platform::Component* component : root->GetComponentsInChildren<platform::Component>())
      if (auto* handler = dynamic_cast<widgets::BackHandler*>(component);
          handler && component->isActiveAndEnabled() && !component->pendingDestroy())
        top = handler;
  if (!top) return false;
  top->OnBack();
  return true;
}

}  // namespace glendrow::app
