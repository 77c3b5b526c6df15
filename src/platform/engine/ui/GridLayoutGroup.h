#pragma once
// Children in cells of one size, filled row by row from the top-left. The column count is free
// (as many as fit the width) or fixed; a fixed row count fixes the rows instead.

#include "platform/engine/ui/LayoutGroup.h"

namespace glendrow::platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 private:
  int count() const { return static_cast<int>(layoutChildren().size()); }
  int columns() const;
  float Span(int axis, int cells) const;
};

}  // namespace glendrow::platform
