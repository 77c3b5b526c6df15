/*
 * Places equal cells by index: the column is the index modulo the column count, the row the
 * quotient. Measuring and placing both rely on columns(), which for a flexible grid reads the
 * current width, so the width has to be settled before the vertical axis is measured.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"

namespace glendrow::platform {
namespace {
// Rounds up for a non-negative a: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}
float Axis(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

// Extent of `cells` cells with the spacing between them, plus padding.
float GridLayoutGroup::Span(int axis, int cells) const {
  return paddingOnAxis(axis) + std::max(0, cells) * (Axis(cellSize, axis) + Axis(spacing, axis)) -
         (cells > 0 ? Axis(spacing, axis) : 0);
}

int GridLayoutGroup::columns() const {
  const int n = count();
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
      return std::max(1, CeilDiv(n, std::max(1, constraintCount)));
    case Constraint::Flexible:
      break;
  }
  const float step = cellSize.x + spacing.x;
  // n cells have n - 1 gaps, so one spacing is added back: an inner width of 320 with cells of 100
  // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down.
  const int fit =
      step > 0 ? static_cast<int>(std::floor((size(0) - padding.horizontal() + spacing.x + 0.001f) / step))
               : 1;
  return std::clamp(fit, 1, std::max(1, n));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  const int n = count();
  if (axis == 0) {
    // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
    // prefer 4 columns.
    int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (constraint != Constraint::Flexible) minColumns = preferredColumns = columns();
    SetTotals(0, Span(0, std::min(minColumns, std::max(n, 1))), Span(0, preferredColumns), -1);
  } else {
    const int rows =
        constraint == Constraint::FixedRowCount ? std::max(1, constraintCount) : CeilDiv(n, columns());
    SetTotals(1, Span(1, rows), Span(1, rows), -1);
  }
}

void GridLayoutGroup::SetLayout(int axis) {
  const auto children = layoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  // Columns without children must not count in the alignment: 3 children in 5 fixed columns are
  // aligned as 3.
  const int cols = std::min(columns(), n);
  const int rows = CeilDiv(n, cols);
  const float required = Span(axis, axis == 0 ? cols : rows) - paddingOnAxis(axis);
  const float start = StartOffset(axis, required);
  const float step = Axis(cellSize, axis) + Axis(spacing, axis);
  for (int i = 0; i < n; ++i) {
    const int cell = axis == 0 ? i % cols : i / cols;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis, start + step * cell,
                      Axis(cellSize, axis));
  }
}

}  // namespace glendrow::platform
