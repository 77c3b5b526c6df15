/*
 * Makes two parentless objects, the canvas and the event system, and returns only the canvas; a
 * second call in one scene would add a second event system.
 */
#include "screens/common/ScreenCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"

namespace glendrow::screens {

platform::GameObject& ScreenCanvas::Create(const std::string& name) {
  platform::GameObject& canvas = platform::GameObject::CreateUI(name);
  canvas.AddComponent<platform::Canvas>();
  platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
  return canvas;
}

}  // namespace glendrow::screens
