#include "platform/engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ui/TextWrap.h"

namespace glendrow::platform {
namespace {

// Measurements are whole pixels; this absorbs float noise in box sizes taken from measurements.
constexpr float kSlack = 0.01f;

bool Inside(Vector2 size, Vector2 box) {
  return size.x <= box.x + kSlack && size.y <= box.y + kSlack;
}

Vector2 Measure(const std::string& text, TextStyle style, float size, Vector2 box) {
  style.fontSize = size;
  return MeasureText(text, style, style.wrap ? box.x : 0);
}

float WidthAt(std::string_view text, const TextStyle& style) {
  TextStyle line = style;
  line.wrap = false;
  return MeasureText(std::string(text), line, 0).x;
}

// Byte offsets of the code point boundaries after the first code point, the whole length last.
std::vector<std::size_t> Boundaries(std::string_view s) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= s.size(); ++i)
    if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

// How many of the boundaries give a start of `s` (followed by `tail`) at most `width` wide.
std::size_t LongestStart(std::string_view s, const std::vector<std::size_t>& ends, std::string_view tail,
                         float width, const TextStyle& style) {
  std::size_t fits = 0, fails = ends.size() + 1;
  while (fails - fits > 1) {
    const std::size_t middle = (fits + fails) / 2;
    const std::string candidate = std::string(s.substr(0, ends[middle - 1])) + std::string(tail);
    (WidthAt(candidate, style) <= width + kSlack ? fits : fails) = middle;
  }
  return fits;
}

// The longest start of `line` that, followed by "…", is at most `width` wide.
std::string Ellipsize(std::string_view line, float width, const TextStyle& style) {
  const std::vector<std::size_t> ends = Boundaries(line);
  const std::size_t kept = LongestStart(line, ends, TextFit::kEllipsis, width, style);
  std::string_view start = line.substr(0, kept ? ends[kept - 1] : 0);
  while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
  return std::string(start) + TextFit::kEllipsis;
}

// A line wider than `width` (one long word) broken between letters into lines that fit.
void BreakBetweenLetters(std::string_view line, float width, const TextStyle& style,
                         std::vector<std::string>& lines) {
  while (!line.empty()) {
    const std::vector<std::size_t> ends = Boundaries(line);
    const std::size_t kept = std::max<std::size_t>(1, LongestStart(line, ends, "", width, style));
    lines.emplace_back(line.substr(0, ends[kept - 1]));
    line.remove_prefix(ends[kept - 1]);
  }
}

// The lines the text takes at the style's size: paragraphs, wrapped when the label wraps, with
// words too long for a line broken between their letters.
std::vector<std::string> LinesOf(const std::string& text, const TextStyle& style, float width) {
  const TextWidth widthOf = [&style](std::string_view s) { return WidthAt(s, style); };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    for (WrappedLine& line :
         WrapParagraph(std::string_view(text).substr(start, end - start), style.wrap ? width : 0, widthOf)) {
      if (style.wrap && line.width > width + kSlack)
        BreakBetweenLetters(line.text, width, style, lines);
      else
        lines.push_back(std::move(line.text));
    }
    start = end + 1;
  }
  return lines;
}

// How many lines of this style fit in `height` (at least one).
std::size_t LinesThatFit(const TextStyle& style, float height) {
  TextStyle plain = style;
  plain.wrap = false;
  const float one = MeasureText("A", plain, 0).y;
  const float step = MeasureText("A\nA", plain, 0).y - one;
  if (step <= 0 || height < one) return 1;
  return 1 + static_cast<std::size_t>((height - one + kSlack) / step);
}

// A label fits at a size when its block lies in the box and no words that belong together had
// to be parted to get there.
bool FitsAt(const std::string& text, const TextStyle& style, float size, Vector2 box) {
  if (!Inside(Measure(text, style, size, box), box)) return false;
  if (!style.wrap) return true;
  TextStyle sized = style;
  sized.fontSize = size;
  for (std::string_view run : JoinedRuns(text))
    if (WidthAt(run, sized) > box.x + kSlack) return false;
  return true;
}

TextFit Cut(const std::string& text, TextStyle style, Vector2 box) {
  std::vector<std::string> lines = LinesOf(text, style, box.x);
  const std::size_t kept = std::min(lines.size(), LinesThatFit(style, box.y));
  const bool dropped = kept < lines.size();
  lines.resize(kept);
  std::string drawn;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    std::string line = lines[i];
    if (WidthAt(line, style) > box.x + kSlack || (last && dropped)) line = Ellipsize(line, box.x, style);
    drawn += (i ? "\n" : "") + line;
  }
  style.wrap = false;
  return {drawn, style.fontSize, false, true, MeasureText(drawn, style, 0)};
}

}  // namespace

TextFit TextFit::Make(const std::string& text, TextStyle style, Vector2 box, float floorSize) {
  const float preferred = style.fontSize;
  if (text.empty() || box.x <= 0 || box.y <= 0 || FitsAt(text, style, preferred, box))
    return {text, preferred, style.wrap, false, Measure(text, style, preferred, box)};
  const float floor = std::min(preferred, std::max(1.f, floorSize));
  // Fonts come in whole pixel sizes: search them, largest first.
  int fits = static_cast<int>(std::ceil(floor));
  int fails = static_cast<int>(std::ceil(preferred));
  if (fails <= fits || !FitsAt(text, style, static_cast<float>(fits), box)) {
    // At the floor, words that belong together may part rather than be cut.
    if (Inside(Measure(text, style, floor, box), box))
      return {text, floor, style.wrap, false, Measure(text, style, floor, box)};
    style.fontSize = floor;
    return Cut(text, style, box);
  }
  while (fails - fits > 1) {
    const int middle = (fits + fails) / 2;
    (FitsAt(text, style, static_cast<float>(middle), box) ? fits : fails) = middle;
  }
  const float size = static_cast<float>(fits);
  return {text, size, style.wrap, false, Measure(text, style, size, box)};
}

}  // namespace glendrow::platform
