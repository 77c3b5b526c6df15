#pragma once
// Something that sets rectangles during the layout pass, one axis at a time (0 horizontal, then
// 1 vertical), top-down. Self controllers (fitters) size their own object and run before the
// object's group places its children.

namespace glendrow::platform {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayout(int axis) = 0;
  virtual bool controlsSelf() const { return false; }
};

}  // namespace glendrow::platform
