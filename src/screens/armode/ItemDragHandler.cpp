/*
 * Lets a sticker be dragged, mirrored by a click and resized by a scale gesture. The handlers
 * change the transform without checking limits; LateUpdate then corrects the scale. The sign of
 * the x scale carries the mirroring, so each limit has a mirrored twin.
 */
#include "screens/armode/ItemDragHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace glendrow::screens {

void ItemDragHandler::Awake() {
  rectTransform_ = rectTransform();
}

void ItemDragHandler::Start() {
  CeilingVector = {birdScaleCeiling, birdScaleCeiling, 1};
  FloorVector = {birdScaleFloor, birdScaleFloor, 2};
  InvertedCeilingVector = {-birdScaleCeiling, birdScaleCeiling, 1};
  InvertedFloorVector = {-birdScaleFloor, birdScaleFloor, 2};
  canvasGroup = gameObject().GetComponent<platform::CanvasGroup>();
  canvas = gameObject().GetComponentInParent<platform::Canvas>();
}

void ItemDragHandler::LateUpdate() {
  KeepScaleWithinLimits();
}

void ItemDragHandler::KeepScaleWithinLimits() {
  platform::Transform& t = transform();
  // Each test reads the scale again: an earlier one may have changed it.
  auto x = [&t] { return t.localScale().x; };
  // With limits of 0.4 and 2.5, an x of -3 becomes -2.5 and 0.2 becomes 0.4. An x of exactly 0
  // matches no test and stays.
  if (x() > birdScaleCeiling && x() > 0) t.SetLocalScale(CeilingVector);
  if (x() < -birdScaleCeiling && x() < 0) t.SetLocalScale(InvertedCeilingVector);
  if (x() < birdScaleFloor && x() > 0) t.SetLocalScale(FloorVector);
  if (x() > -birdScaleFloor && x() < 0) t.SetLocalScale(InvertedFloorVector);
}

void ItemDragHandler::OnBeginDrag(platform::PointerEventData&) {
  // Lets the pointer reach the delete target beneath the dragged sticker; OnEndDrag restores the
  // blocking.
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

void ItemDragHandler::OnDrag(platform::PointerEventData& data) {
  // Converts the pointer's movement to canvas units: at a scale factor of 2, 10 pixels move the
  // sticker by 5.
  const float scale = canvas ? canvas->scaleFactor() : 1;
  if (rectTransform_ && scale > 0)
    rectTransform_->SetAnchoredPosition(rectTransform_->anchoredPosition() + data.delta / scale);
  if (deleteTarget) deleteTarget->SetActive(true);
}

void ItemDragHandler::OnEndDrag(platform::PointerEventData&) {
  if (deleteTarget) deleteTarget->SetActive(false);
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

void ItemDragHandler::OnPointerClick(platform::PointerEventData&) {
  platform::Vector3 scale = transform().localScale();
  // Keeps the size and flips the side, so a second click undoes the first.
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

void ItemDragHandler::OnScale(float factor) {
  const platform::Vector3 scale = transform().localScale();
  transform().SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
}

}  // namespace glendrow::screens
