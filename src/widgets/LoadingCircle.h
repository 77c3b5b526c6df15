#pragma once
// A loading indicator that turns in steps while it is shown: each step adds `rotationValue` to the
// widget's own orientation, one step every `rotateDelay` seconds. Showing the widget starts the
// task "Rotate" and hiding it stops that task, so however often it is shown and hidden exactly one
// turning task runs, and it goes on from the orientation it had reached.
//
// The UI is flat: only the turn about the z axis shows; x and y turns are kept as scene values.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Task.h"

namespace glendrow::platform {
class Transform;
}

namespace glendrow::widgets {

class LoadingCircle : public platform::Component {
 public:
  static constexpr const char* kTaskName = "Rotate";

  // Scene values.
  float rotateDelay = 0.1f;
  platform::Vector3 rotationValue{0, 0, -30};

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Task Rotate(platform::Transform* rectangle);
};

}  // namespace glendrow::widgets
