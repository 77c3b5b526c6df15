#pragma once
// Where a text may break into lines, shared by measuring and drawing so both break alike.
// Lines break at spaces, except where the words belong together: a number stays with the unit
// after it ("4 KM", "43.8 MB") and with a symbol after it ("12.3 / 43.8"), and a word of symbols
// only ("‹", "/") stays with the word after it, so "‹ Kamera" and "12.3 / 43.8 MB" stay together
// where the line has room for them. A single
// word wider than the line keeps a line of its own and overflows it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DrawList.h"

namespace glendrow::platform {

struct WrappedLine {
  std::string text;
  float width = 0;
};

using TextWidth = std::function<float(std::string_view)>;

// The lines of one paragraph (no '\n') at `maxWidth` (<= 0: one line).
std::vector<WrappedLine> WrapParagraph(std::string_view paragraph, float maxWidth, const TextWidth& widthOf);
// The runs of two or more words of `text` that belong together ("4 KM", "‹ Kamera").
std::vector<std::string_view> JoinedRuns(std::string_view text);
// Whether the space between these two words may become a line break.
bool MayBreakBetween(std::string_view before, std::string_view after);

// The size of `text` as the installed FontMetrics lays it out, or, without one (headless runs),
// a rough estimate: every code point half an em wide, a line 1.2 em high.
Vector2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth);

}  // namespace glendrow::platform
