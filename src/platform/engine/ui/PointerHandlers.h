#pragma once
// Interfaces a Component also derives from to receive pointer events from the EventSystem.
// Each event goes to the nearest object up the hierarchy (from the object hit) that carries an
// enabled handler of its kind, and there to every such handler component.

#include "platform/engine/ui/PointerEventData.h"

namespace glendrow::platform {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A tap: press and release over the same handler without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent at the press to the object that would receive a drag, so a moving list stops under a finger.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// The drag target is the nearest object carrying one of these.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Sent on release after a drag to the handler under the finger; data.pointerDrag is what was dragged.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};

// A pinch or a wheel turn: grow by `factor`. A pinch goes to what the dragging finger holds, the
// wheel to what is under the pointer.
class ScaleHandler {
 public:
  virtual ~ScaleHandler() = default;
  virtual void OnScale(float factor) = 0;
};

}  // namespace glendrow::platform
