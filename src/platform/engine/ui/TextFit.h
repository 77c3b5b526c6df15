#pragma once
// Fits a text into its box. The text is drawn at its preferred size when it fits; else at the
// largest size down to a floor at which it fits (wrapped when the label wraps, so a label in a
// one-line box first shrinks and only then takes a second line); and when it does not fit even
// at the floor, at the floor with what fits, the last line ending in "…" (one line per paragraph
// when the label does not wrap).

#include <string>

#include "platform/engine/DrawList.h"

namespace glendrow::platform {

struct TextFit {
  std::string text;  // what is drawn: the text itself, or the lines kept when it is cut
  float fontSize = 0;
  bool wrap = true;  // whether the drawn text still breaks into lines at the box's width
  bool cut = false;  // ended in "…"
  Vector2 size;      // the block the drawn text takes

  static constexpr const char* kEllipsis = "\u2026";

  // `style.fontSize` is the preferred size; `floorSize` the smallest size it may shrink to.
  static TextFit Make(const std::string& text, TextStyle style, Vector2 box, float floorSize);
};

}  // namespace glendrow::platform
