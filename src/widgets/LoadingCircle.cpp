/*
 * Runs a rotation task from OnEnable to OnDisable; its loop has no exit of its own, so both must
 * use the same task name.
 */
#include "widgets/LoadingCircle.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Yield.h"

namespace glendrow::widgets {

void LoadingCircle::OnEnable() {
  StartCoroutine(kTaskName, Rotate(&transform()));
}

void LoadingCircle::OnDisable() {
  StopCoroutine(kTaskName);
}

platform::Task LoadingCircle::Rotate(platform::Transform* rectangle) {
  for (;;) {
    rectangle->SetLocalRotation(rectangle->localRotation() + rotationValue.z);
    co_await platform::WaitForSeconds(rotateDelay);
  }
}

}  // namespace glendrow::widgets
