#pragma once
// Something a canvas draws: a coloured, possibly textured, rectangle or a text. Graphics are
// drawn in hierarchy order (parents before children, siblings in order) and hit-tested in the
// reverse order by the EventSystem.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class Canvas;
class UiDrawContext;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The nearest Canvas up the hierarchy, or nullptr.
  Canvas* canvas() const;
  // Appends this graphic's draw commands.
  virtual void Populate(UiDrawContext& context) const = 0;
  // Whether a point in canvas world space (y up) falls on this graphic; rectangle test by default.
  virtual bool Raycast(Vector2 worldPoint) const;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace glendrow::platform
