#pragma once
// Lets photos that arrive while the object screen is up into its carousel. The screen holds the
// object's own photo list, so later photos are reachable by the arrows at once, and each gets a
// page of the frame's pager; what set-up
// decided from the count it saw (the first photo shown, the arrows shown for more than one) is
// decided again when the count grows from none or from one.

#include <cstddef>

#include "platform/engine/Component.h"

namespace glendrow::screens {

class ObjectScreenControls;

class PhotoArrivals : public platform::Component {
 public:
  // Scene setting; created after the screen so that it starts after the screen's set-up.
  ObjectScreenControls* controls = nullptr;

  void Start() override;
  void Update() override;

 private:
  std::size_t seen_ = 0;
};

}  // namespace glendrow::screens
