/*
 * Breaks text into lines and measures it. A paragraph is split at spaces into runs that should
 * stay together, which are then packed greedily into lines no wider than the limit where possible.
 * Widths come from a callback, so the same wrapping serves TextFit and the rough estimate used
 * when no FontMetrics is installed.
 */
#include "platform/engine/ui/TextWrap.h"

#include <algorithm>

namespace glendrow::platform {
namespace {

constexpr float kAdvance = 0.5f, kLineHeight = 1.2f;

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Latin letters with marks (U+00C0-U+024F) start with the lead bytes 0xC3-0xC9.
bool StartsLatinLetter(unsigned char c) {
  return c >= 0xC3 && c <= 0xC9;
}

bool HasLetterOrDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) {
    return IsAsciiDigit(c) || IsAsciiLetter(c) || StartsLatinLetter(static_cast<unsigned char>(c));
  });
}

bool EndsWithNumber(std::string_view word) {
  return !word.empty() && IsAsciiDigit(word.back());
}

// A short unit of measure after a number: "KM", "M", "MB", "min", "%" (a trailing stop or comma
// belongs to the sentence).
bool IsUnit(std::string_view word) {
  while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.remove_suffix(1);
  if (word == "%") return true;
  // One to three ASCII letters of any kind pass, so "5 of" is held together just like "5 km".
  return !word.empty() && word.size() <= 3 && std::all_of(word.begin(), word.end(), IsAsciiLetter);
}

int CodePoints(std::string_view s) {
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts each code point
  // once.
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Splits at every space.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // The <= lets a trailing space, or an empty text, still yield an empty last word, so joining the
  // words with spaces restores the text.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Words joined where no break is allowed, each run as one piece.
std::vector<std::string_view> Runs(std::string_view paragraph) {
  std::vector<std::string_view> runs;
  std::size_t pieceStart = 0, wordStart = 0;
  std::string_view previous;
  while (wordStart <= paragraph.size()) {
    const std::size_t end = std::min(paragraph.find(' ', wordStart), paragraph.size());
    const std::string_view word = paragraph.substr(wordStart, end - wordStart);
    if (wordStart > pieceStart && MayBreakBetween(previous, word)) {
      // Leaves out the space before the new word. "Tour 12 km long" gives "Tour", "12 km" and
      // "long".
      runs.push_back(paragraph.substr(pieceStart, wordStart - 1 - pieceStart));
      pieceStart = wordStart;
    }
    previous = word;
    wordStart = end + 1;
  }
  runs.push_back(paragraph.substr(pieceStart));
  return runs;
}

// The runs; one wider than the whole line gives way and comes apart at its spaces after all.
std::vector<std::string_view> Pieces(std::string_view paragraph, float maxWidth, const TextWidth& widthOf) {
  std::vector<std::string_view> pieces;
  for (std::string_view run : Runs(paragraph)) {
    // A single word goes through at any width; it can end up as a line wider than maxWidth, which
    // the caller must handle.
    if (run.find(' ') == std::string_view::npos || widthOf(run) <= maxWidth) {
      pieces.push_back(run);
      continue;
    }
    for (std::string_view word : Words(run)) pieces.push_back(word);
  }
  return pieces;
}

Vector2 Estimate(const std::string& text, const TextStyle& style, float wrapWidth) {
  const float advance = style.fontSize * kAdvance;
  const TextWidth widthOf = [advance](std::string_view s) { return CodePoints(s) * advance; };
  int lines = 0;
  float widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    for (const WrappedLine& line : WrapParagraph(std::string_view(text).substr(start, end - start),
                                                 style.wrap ? wrapWidth : 0, widthOf)) {
      ++lines;
      widest = std::max(widest, line.width);
    }
    start = end + 1;
  }
  // Two lines at size 40 with spacing 1 come to 2 * 40 * 1.2 = 96 high; each code point counts as
  // 20 wide.
  return {widest, lines * style.fontSize * kLineHeight * style.lineSpacing};
}

}  // namespace

bool MayBreakBetween(std::string_view before, std::string_view after) {
  // A lone dash or an empty word from a double space holds on to the word after it.
  if (!HasLetterOrDigit(before)) return false;
  // A number also keeps a following sign, so "10 - 12" is one run, while "10 rooms" may part.
  if (EndsWithNumber(before)) return HasLetterOrDigit(after) && !IsUnit(after);
  return true;
}

// Gives just the runs of two or more words, which TextFit tests against the box width. The views
// point into `text`, which must outlive them.
std::vector<std::string_view> JoinedRuns(std::string_view text) {
  std::vector<std::string_view> joined;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    for (std::string_view run : Runs(text.substr(start, end - start)))
      if (run.find(' ') != std::string_view::npos) joined.push_back(run);
    start = end + 1;
  }
  return joined;
}

std::vector<WrappedLine> WrapParagraph(std::string_view paragraph, float maxWidth, const TextWidth& widthOf) {
  const float whole = widthOf(paragraph);
  // A limit of 0 or less turns wrapping off.
  if (maxWidth <= 0 || whole <= maxWidth) return {{std::string(paragraph), whole}};
  std::vector<WrappedLine> lines;
  WrappedLine line;
  bool empty = true;
  for (std::string_view piece : Pieces(paragraph, maxWidth, widthOf)) {
    std::string candidate = empty ? std::string(piece) : line.text + " " + std::string(piece);
    // The joined line is measured as a whole, as its width need not be the sum of its parts. With
    // 20 per letter and a limit of 200, "red green" (180) fits, "red green blue" (280) does not,
    // so "blue" starts the next line.
    const float width = widthOf(candidate);
    // The first piece is taken even when too wide, so no empty line comes before it.
    if (empty || width <= maxWidth) {
      line = {std::move(candidate), width};
    } else {
      lines.push_back(std::move(line));
      line = {std::string(piece), widthOf(piece)};
    }
    empty = false;
  }
  lines.push_back(std::move(line));
  return lines;
}

Vector2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) {
  // Empty text takes no height at all, not one line's.
  if (text.empty()) return {};
  if (FontMetrics* metrics = FontMetrics::Current()) return metrics->Measure(text, style, wrapWidth);
  return Estimate(text, style, wrapWidth);
}

}  // namespace glendrow::platform
