#pragma once
// Something on an object that has an opinion about the object's size in a layout: texts, images,
// layout groups and LayoutElement. Axis 0 is horizontal, 1 vertical. A negative value means
// "no opinion"; LayoutElement outranks the others (layoutPriority).

namespace glendrow::platform {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Called bottom-up before the sizes of an axis are read (children are ready by then).
  virtual void CalculateLayoutInput(int /*axis*/) {}
  virtual float minSize(int /*axis*/) const { return 0; }
  virtual float preferredSize(int /*axis*/) const { return 0; }
  virtual float flexibleSize(int /*axis*/) const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace glendrow::platform
