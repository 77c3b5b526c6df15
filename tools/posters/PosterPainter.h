#pragma once
// Draws one poster in points (1/72 inch) on a cairo context: the object's name in Lithuanian and
// English, its route, the QR code with its quiet zone, one line of instructions in each language
// and the object's id in small print. Every text has a box of fixed height above or below the
// code, so no text, however long, can reach into the code or its quiet zone.

#include <cstdint>
#include <string>
#include <vector>

#include "QrSymbol.h"

typedef struct _cairo cairo_t;

namespace glendrow::tools {

enum class PaperSize { A4, A5 };

struct PosterContent {
  std::int32_t id = 0;
  std::string nameLt;
  std::string nameEn;
  std::vector<std::string> routesLt;
  std::vector<std::string> routesEn;
  std::string code;  // the text of the QR code
};

class PosterPainter {
 public:
  static constexpr const char* instructionLt =
      "Nuskenuokite šį kodą programėle Glendrow ir suraskite paukštį.";
  static constexpr const char* instructionEn = "Scan this code with the Glendrow app and find the bird.";

  static double Width(PaperSize paper);
  static double Height(PaperSize paper);

  // False, with `problem` set, when a text has letters the font cannot show; the page is then
  // incomplete and must not be used. `cut`, when given, gets a line for each text cut to its box.
  static bool Paint(cairo_t* cr, PaperSize paper, const PosterContent& content, const QrSymbol& symbol,
                    std::string& problem, std::vector<std::string>* cut = nullptr);
};

}  // namespace glendrow::tools
