#pragma once
// The root of a UI tree, drawn over the 2D world. Layouts are written for a 1080 x 1920
// reference screen; scaleFactor maps them onto the real screen. The canvas places its tree so
// that world units are screen pixels with y up and the origin at the bottom-left of the screen.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1080, 1920};

  // The screen every canvas is laid out for (pixels); set by the app from its settings.
  static void SetScreenSize(int width, int height);
  static Vector2 screenSize();

  // min(screen / reference) per axis, as a phone app scales its layout to fit.
  float scaleFactor() const;
  int sortingOrder = 0;

  // Screen pixels (origin top-left, y down) to canvas world space (y up) and back.
  static Vector2 ScreenToWorld(Vector2 screenPoint);
  static Vector2 WorldToScreen(Vector2 worldPoint);

  // Fits the canvas's own RectTransform to the screen; called by the layout pass every frame.
  void FitToScreen();

  void Awake() override { FitToScreen(); }
};

}  // namespace glendrow::platform
