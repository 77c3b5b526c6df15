#pragma once
// A transform laid out in its parent's rectangle: anchors (fractions of the parent rect), pivot
// (fraction of its own rect), anchored position (pivot relative to the anchor point) and size
// delta (size beyond what the anchors span). Without a rect parent the parent rect is empty,
// so the size is the size delta.

#include "platform/engine/Transform.h"

namespace glendrow::platform {

class RectTransform : public Transform {
 public:
  using Transform::Transform;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Stretches to the parent's rect with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Own rectangle in local space, relative to the pivot.
  Rect rect() const;
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 position) override;

  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector2 corners[4]) const;
  // World-space axis-aligned bounds of the corners.
  Rect worldRect() const;

 private:
  Rect parentRect() const;
  Vector2 anchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace glendrow::platform
