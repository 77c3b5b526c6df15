#pragma once
// A horizontal value picker, left to right from minValue to maxValue. A press or a drag sets the
// value from the finger's place along the handle's parent rect (the fill's parent when there is
// no handle, else the slider's own rect). The fill stretches to the value, the handle sits at it.
// onValueChanged runs whenever the value changes, also when code sets it; onBeginDrag and
// onEndDrag frame a drag (the audio player pauses and resumes around a seek).

#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiEvent.h"

namespace glendrow::platform {

class RectTransform;

class Slider : public Selectable,
               public PointerDownHandler,
               public BeginDragHandler,
               public DragHandler,
               public EndDragHandler {
 public:
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  float minValue = 0;
  float maxValue = 1;
  UiEvent<float> onValueChanged;
  UiEvent<> onBeginDrag;
  UiEvent<> onEndDrag;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEventData& data);
  RectTransform* InputRect() const;
  void UpdateVisuals();

  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace glendrow::platform
