/*
 * Breaks a text into lines that fit a width, measuring with cairo as it goes. Wrap cleans the
 * text, splits it into words and feeds them one by one to a LineBreaker, which fills an open line
 * and closes it when the next word does not fit. It stops at the first word that needs too many
 * lines, so a huge text is not measured to its end. The font must be selected on the context
 * before Wrap or HasAllGlyphs is called.
 */
#include "PosterText.h"

#include <cairo.h>

namespace glendrow::tools {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

double Advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Length of the UTF-8 sequence that starts at i.
std::size_t CharLength(std::string_view text, std::size_t i) {
  // Bytes of the form 10xxxxxx continue a letter, so "š" (C5 A1) counts 2. The result is at least
  // 1, which keeps AddLetters moving even on malformed text.
  std::size_t end = i + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - i;
}

// Returns copies, not views: Wrap passes a temporary string that is gone before its loop body
// runs.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// lines_ holds the closed lines, at most maxLines_ of them, and line_ the open one, which may be
// one line too many until Push or Finish finds out.
class LineBreaker {
 public:
  LineBreaker(cairo_t* cr, double width, int maxLines) : cr_(cr), width_(width), maxLines_(maxLines) {}

  // False once more lines than allowed would be needed.
  bool Add(const std::string& word) {
    const std::string joined = line_.empty() ? word : line_ + " " + word;
    if (Advance(cr_, joined) <= width_) {
      line_ = joined;
      return true;
    }
    if (!line_.empty() && !Push()) return false;
    if (Advance(cr_, word) <= width_) {
      line_ = word;
      return true;
    }
    return AddLetters(word);
  }

  // With maxLines 2, "aa" and "bb" closed and "cc" still open, "cc" is dropped and "bb" gets the
  // ellipsis.
  std::vector<std::string> Finish(bool overflowed, bool* cut) {
    if (!line_.empty()) {
      if (int(lines_.size()) < maxLines_)
        lines_.push_back(line_);
      else
        overflowed = true;
    }
    if (overflowed && !lines_.empty()) EndWithEllipsis(lines_.back());
    if (cut) *cut = overflowed;
    return lines_;
  }

 private:
  // A word wider than the box is broken between letters.
  bool AddLetters(const std::string& word) {
    for (std::size_t i = 0; i < word.size();) {
      const std::size_t n = CharLength(word, i);
      const std::string letter = word.substr(i, n);
      // An empty line takes its letter whatever the width, so a box narrower than one letter
      // cannot loop forever.
      if (!line_.empty() && Advance(cr_, line_ + letter) > width_ && !Push()) return false;
      line_ += letter;
      i += n;
    }
    return true;
  }

  bool Push() {
    if (int(lines_.size()) == maxLines_) return false;
    lines_.push_back(line_);
    line_.clear();
    return true;
  }

  // Removes whole letters, never half a UTF-8 sequence, until the ellipsis fits too; in a very
  // narrow box the ellipsis stands alone.
  void EndWithEllipsis(std::string& line) const {
    while (!line.empty() && Advance(cr_, line + std::string(kEllipsis)) > width_) {
      std::size_t cut = line.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
      line.erase(cut);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line += kEllipsis;
  }

  cairo_t* cr_;
  double width_;
  int maxLines_;
  std::vector<std::string> lines_;
  std::string line_;
};

}  // namespace

std::string PosterText::Clean(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The cast matters: where char is signed, the bytes of "š" are negative and would pass for
    // control characters.
    const bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> PosterText::Wrap(cairo_t* cr, std::string_view text, double width, int maxLines,
                                          bool* cut) {
  LineBreaker breaker(cr, width, maxLines);
  for (const std::string& word : Words(Clean(text)))
    if (!breaker.Add(word)) return breaker.Finish(true, cut);
  return breaker.Finish(false, cut);
}

bool PosterText::HasAllGlyphs(cairo_t* cr, const std::string& text) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const cairo_status_t status =
      cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, text.c_str(), int(text.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr);
  bool complete = status == CAIRO_STATUS_SUCCESS;
  // Glyph index 0 is the font's sign for a missing letter.
  for (int i = 0; complete && i < count; ++i) complete = glyphs[i].index != 0;
  cairo_glyph_free(glyphs);
  return complete;
}

}  // namespace glendrow::tools
