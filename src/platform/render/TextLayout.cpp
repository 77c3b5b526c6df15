/*
 * Splits a text at newlines, wraps each paragraph with widths measured by the font, and derives
 * the block's size from the lines collected. The size comes last because it needs the complete
 * line list.
 */
#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/TextWrap.h"

namespace glendrow::platform {
namespace {

int WidthOf(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

void AddParagraph(TTF_Font* font, const std::string& paragraph, float wrapWidth,
                  std::vector<TextLine>& lines) {
  const TextWidth widthOf = [font](std::string_view s) {
    return static_cast<float>(WidthOf(font, std::string(s)));
  };
  for (WrappedLine& line : WrapParagraph(paragraph, wrapWidth, widthOf))
    lines.push_back({std::move(line.text), static_cast<int>(line.width)});
}

}  // namespace

TextLayout TextLayout::Make(TTF_Font* font, const std::string& text, const TextStyle& style,
                            float wrapWidth) {
  TextLayout layout;
  if (!font || text.empty()) return layout;
  float wrap = style.wrap ? wrapWidth : 0;
  std::size_t start = 0;
  // Runs up to and including size(), so a trailing newline passes on one last empty paragraph:
  // "a\n" gives "a" and "".
  while (start <= text.size()) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    AddParagraph(font, paragraph, wrap, layout.lines);
    start = end + 1;
  }
  layout.lineHeight = TTF_FontHeight(font);
  // Held at 0 or more, so a negative spacing cannot stack lines upwards.
  layout.lineStep = std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
  int widest = 0;
  for (const auto& line : layout.lines) widest = std::max(widest, line.width);
  int count = static_cast<int>(layout.lines.size());
  // The last line adds its height, not a step: 3 lines of height 28 and step 36 make 28 + 2 * 36 =
  // 100.
  layout.size = {static_cast<float>(widest),
                 static_cast<float>(layout.lineHeight + (count - 1) * layout.lineStep)};
  return layout;
}

}  // namespace glendrow::platform
