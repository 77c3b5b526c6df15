/*
 * Lays a poster out from top to bottom: three text blocks, the QR code, then three more text
 * blocks. Paint drives a Page, whose cursor y_ moves down by a fixed amount per item, so the order
 * of the calls is the order on the paper. Sizes are given for A4 and scaled by page width, which
 * gives A5 the same layout in small. A text the font cannot show stops the painting at once.
 */
#include "PosterPainter.h"

#include <cairo.h>

#include "PosterText.h"

namespace glendrow::tools {
namespace {

constexpr const char* kFont = "DejaVu Sans";

// maxLines also fixes the height of the box, since the space is reserved even for lines that stay
// empty.
struct Style {
  double size;  // points on A4; scaled with the page width
  bool bold;
  bool italic;
  int maxLines;
};

constexpr Style kNameLt{30, true, false, 3};
constexpr Style kNameEn{20, false, false, 2};
constexpr Style kRoute{12, false, false, 2};
constexpr Style kInstructionLt{13, true, false, 2};
constexpr Style kInstructionEn{13, false, true, 2};
constexpr Style kSmallPrint{8, false, false, 1};

// {"A", "B"} becomes "A · B"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : " · ") + part;
  return out;
}

class Page {
 public:
  Page(cairo_t* cr, PaperSize paper)
      : cr_(cr),
        width_(PosterPainter::Width(paper)),
        scale_(width_ / PosterPainter::Width(PaperSize::A4)),
        margin_(0.08 * width_),
        y_(margin_) {}

  // Sets the text in a box of the style's full height and moves below it; a text cut to fit is
  // noted under `what`.
  bool Block(const std::string& text, const Style& style, const char* what, std::string& problem) {
    // Must come first, because Wrap and HasAllGlyphs work with the font currently set on the
    // context.
    Select(style);
    const double lineHeight = 1.25 * style.size * scale_;
    const double inner = width_ - 2 * margin_;
    bool cut = false;
    const auto lines = PosterText::Wrap(cr_, text, inner, style.maxLines, &cut);
    // Noted before the glyph check, so `cut` can hold a line for a block that then returns false.
    if (cut && cut_) cut_->push_back(std::string(what) + " is cut to fit: \"" + Last(lines) + "\"");
    // The first baseline sits one font size below the top; lines follow at 1.25 sizes, leaving a
    // quarter of the size under the last one for descenders.
    double baseline = y_ + style.size * scale_;
    for (const auto& line : lines) {
      if (!PosterText::HasAllGlyphs(cr_, line)) {
        problem = "the font has no letter for part of \"" + line + "\"";
        return false;
      }
      cairo_text_extents_t extents;
      cairo_text_extents(cr_, line.c_str(), &extents);
      cairo_move_to(cr_, (width_ - extents.x_advance) / 2, baseline);
      cairo_show_text(cr_, line.c_str());
      baseline += lineHeight;
    }
    // Moves by the full box, not by the lines drawn: the Lithuanian name takes 3 * 1.25 * 30 =
    // 112.5 points on A4 even when it fills one line. This keeps the code in the same place on
    // each poster of a paper size.
    y_ += style.maxLines * lineHeight;
    return true;
  }

  void Gap(double points) { y_ += points * scale_; }

  // The code centred, quiet zone included, `side` points wide.
  void Code(const QrSymbol& symbol, double side) {
    // The quiet zone counts on both sides: 33 modules plus 2 * 4 make 41 units, so a side of 369
    // points gives modules of 9 points.
    const double module = side / (symbol.size() + 2 * QrSymbol::quietZoneModules);
    const double left = (width_ - side) / 2 + QrSymbol::quietZoneModules * module;
    const double top = y_ + QrSymbol::quietZoneModules * module;
    for (int y = 0; y < symbol.size(); ++y)
      for (int x = 0; x < symbol.size(); ++x)
        if (symbol.dark(x, y)) cairo_rectangle(cr_, left + x * module, top + y * module, module, module);
    // All dark modules form one path filled in one go; filled singly, neighbours whose shared edge
    // falls between pixels could show a light seam.
    cairo_fill(cr_);
    y_ += side;
  }

  double width() const { return width_; }
  // Stores the caller's pointer without owning it; null leaves cuts unrecorded.
  void NoteCutsIn(std::vector<std::string>* cut) { cut_ = cut; }

 private:
  void Select(const Style& style) {
    cairo_select_font_face(cr_, kFont, style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size * scale_);
  }

  static std::string Last(const std::vector<std::string>& lines) { return lines.empty() ? "" : lines.back(); }

  cairo_t* cr_;
  double width_;
  double scale_;
  double margin_;
  double y_;
  std::vector<std::string>* cut_ = nullptr;
};

// "Lithuanian / English", or the name once where both languages spell it alike.
std::string RouteLine(const PosterContent& content) {
  const std::string lt = Joined(content.routesLt), en = Joined(content.routesEn);
  return lt == en ? lt : lt + " / " + en;
}

}  // namespace

double PosterPainter::Width(PaperSize paper) {
  return paper == PaperSize::A4 ? 595.276 : 419.528;
}
double PosterPainter::Height(PaperSize paper) {
  return paper == PaperSize::A4 ? 841.890 : 595.276;
}

bool PosterPainter::Paint(cairo_t* cr, PaperSize paper, const PosterContent& content, const QrSymbol& symbol,
                          std::string& problem, std::vector<std::string>* cut) {
  // A new RGB24 image starts out black, where black modules would not show, so the white ground is
  // painted first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Page page(cr, paper);
  page.NoteCutsIn(cut);
  // The && chain stops at the first failing block, which keeps its message in `problem`.
  const bool texts = page.Block(content.nameLt, kNameLt, "the Lithuanian name", problem) &&
                     page.Block(content.nameEn, kNameEn, "the English name", problem) &&
                     page.Block(RouteLine(content), kRoute, "the route names", problem);
  if (!texts) return false;
  page.Gap(6);
  page.Code(symbol, 0.62 * page.width());
  page.Gap(10);
  return page.Block(instructionLt, kInstructionLt, "the Lithuanian instruction", problem) &&
         page.Block(instructionEn, kInstructionEn, "the English instruction", problem) &&
         page.Block("Objekto ID / Object ID: " + std::to_string(content.id), kSmallPrint, "the id line",
                    problem);
}

}  // namespace glendrow::tools
