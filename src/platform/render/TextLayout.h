#pragma once
// Breaks a text into the lines it is drawn as. Measuring and drawing both use this, so a label
// sized by FontMetrics holds exactly what the renderer puts in it.
// Paragraphs end at '\n'; with a wrap width, lines break where WrapParagraph allows.

#include <string>
#include <vector>

#include "platform/engine/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace glendrow::platform {

struct TextLine {
  std::string text;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int lineStep = 0;    // distance from one line's top to the next one's
  int lineHeight = 0;  // height of one line's glyph box
  Vector2 size;        // the block: widest line, first line's top to last line's bottom

  static TextLayout Make(TTF_Font* font, const std::string& text, const TextStyle& style, float wrapWidth);
};

}  // namespace glendrow::platform
