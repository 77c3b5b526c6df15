/*
 * Keeps one screen size for all canvases, scales root canvases to it and converts points by
 * flipping y.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::platform {
namespace {
Vector2 screen{1080, 1920};
}

void Canvas::SetScreenSize(int width, int height) {
  screen = {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 Canvas::screenSize() {
  return screen;
}

float Canvas::scaleFactor() const {
  // The smaller ratio lets the reference layout fit on both axes: 1080 x 2400 gives min(1, 1.25) =
  // 1.
  return std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
}

Vector2 Canvas::ScreenToWorld(Vector2 screenPoint) {
  return {screenPoint.x, screen.y - screenPoint.y};
}

Vector2 Canvas::WorldToScreen(Vector2 worldPoint) {
  return {worldPoint.x, screen.y - worldPoint.y};
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || rt->parent()) return;  // nested canvases follow their parent's layout
  const float scale = scaleFactor();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0, 0});
  // Dividing by the scale applied below makes the scaled rect match the screen: at 540 x 960 the
  // scale is 0.5 and the size 1080 x 1920.
  rt->SetSizeDelta({screen.x / scale, screen.y / scale});
  rt->SetAnchoredPosition({0, 0});
  rt->SetLocalScale({scale, scale, 1});
  rt->SetLocalRotation(0);
}

}  // namespace glendrow::platform
