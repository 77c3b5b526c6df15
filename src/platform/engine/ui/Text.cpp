#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/UiDrawContext.h"

namespace glendrow::platform {
namespace {

// Without real fonts: every code point is about half an em wide, a line 1.2 em high.
constexpr float kAdvance = 0.5f, kLineHeight = 1.2f;

int CodePoints(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Greedy word wrap of one paragraph, counted in code points; returns the lines and widest line.
std::pair<int, int> WrapParagraph(std::string_view paragraph, int maxColumns) {
  int lines = 1, column = 0, widest = 0;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const int word = CodePoints(paragraph.substr(start, end - start));
    const int needed = column == 0 ? word : column + 1 + word;
    if (maxColumns > 0 && column > 0 && needed > maxColumns) {
      ++lines;
      column = word;
    } else {
      column = needed;
    }
    widest = std::max(widest, column);
    start = end + 1;
  }
  return {lines, widest};
}

Vector2 Estimate(const std::string& text, const TextStyle& style, float wrapWidth) {
  if (text.empty()) return {};
  const float advance = style.fontSize * kAdvance;
  const int maxColumns = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / advance)) : 0;
  int lines = 0, widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const auto [l, w] = WrapParagraph(std::string_view(text).substr(start, end - start), maxColumns);
    lines += l, widest = std::max(widest, w);
    start = end + 1;
  }
  return {widest * advance, lines * style.fontSize * kLineHeight * style.lineSpacing};
}

}  // namespace

Vector2 Text::Measure(float wrapWidth) const {
  if (text.empty()) return {};
  if (FontMetrics* metrics = FontMetrics::Current()) return metrics->Measure(text, textStyle(), wrapWidth);
  return Estimate(text, textStyle(), wrapWidth);
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float width = wrap && rt ? rt->rect().width : 0;
  return Measure(wrap ? std::max(width, 1.f) : 0).y;
}

Vector2 Text::preferredSize() const {
  return {preferredWidth(), preferredHeight()};
}

void Text::Populate(UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  TextStyle style = textStyle();
  style.fontSize *= UiDrawContext::PixelScale(*rt);
  context.AddText(context.ToScreen(*rt), color(), text, style);
}

}  // namespace glendrow::platform
