#pragma once
// Text set into a box of a poster: words wrapped to the box's width, at most a given number of
// lines, the last one ending in "…" when the text does not fit (a name of thousands of letters
// still leaves the code its place). Measured with the cairo context's current font.

#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace glendrow::tools {

class PosterText {
 public:
  // `cut`, when given, tells whether the text had to be cut.
  static std::vector<std::string> Wrap(cairo_t* cr, std::string_view text, double width, int maxLines,
                                       bool* cut = nullptr);
  // True when the current font has a glyph for every letter of the text.
  static bool HasAllGlyphs(cairo_t* cr, const std::string& text);
  // Control characters become spaces and runs of spaces one space.
  static std::string Clean(std::string_view text);
};

}  // namespace glendrow::tools
