#pragma once
// A sticker's own handling: one finger moves it (in layout units, through the canvas's scale),
// a tap mirrors it, and after every frame's steps its scale is brought back between the floor and
// the ceiling with its mirroring kept. While it is dragged the delete target is shown and the
// sticker lets taps through, so the target under the finger receives the drop. A pinch while the
// sticker is held, or the mouse wheel over it, scales it; the limits then hold as for any scale.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::platform {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ItemDragHandler : public platform::Component,
                        public platform::BeginDragHandler,
                        public platform::DragHandler,
                        public platform::EndDragHandler,
                        public platform::PointerClickHandler,
                        public platform::ScaleHandler {
 public:
  float birdScaleCeiling = 2;
  float birdScaleFloor = 0.5f;
  platform::Vector3 CeilingVector;
  platform::Vector3 FloorVector;
  platform::Vector3 InvertedCeilingVector;
  platform::Vector3 InvertedFloorVector;
  platform::CanvasGroup* canvasGroup = nullptr;
  platform::Canvas* canvas = nullptr;
  platform::RectTransform* rectTransform_ = nullptr;  // the sticker's `rectTransform`
  platform::GameObject* deleteTarget = nullptr;       // the scene's `delete`

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;
  void OnScale(float factor) override;

  // The per-frame limit step.
  void KeepScaleWithinLimits();
};

}  // namespace glendrow::screens
