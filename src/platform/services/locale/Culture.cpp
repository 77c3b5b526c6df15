/*
 * Formats numbers without any locale, then swaps in the decimal separator of the chosen culture,
 * or of the environment's when none is chosen.
 */
#include "platform/services/locale/Culture.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace glendrow::platform {
namespace {

std::locale EnvironmentLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

std::optional<std::locale>& Chosen() {
  static std::optional<std::locale> chosen;
  return chosen;
}

}  // namespace

const std::locale& Culture::Current() {
  static const std::locale environment = EnvironmentLocale();
  // A reference to the chosen locale is valid only until Reset().
  return Chosen() ? *Chosen() : environment;
}

void Culture::SetCurrent(const std::locale& locale) {
  Chosen() = locale;
}

void Culture::Reset() {
  Chosen().reset();
}

std::string Culture::FormatNumber(double value) {
  char buffer[64];
  // A negative zero (a value rounded up from just below zero) reads as 0.
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  const char separator = std::use_facet<std::numpunct<char>>(Current()).decimal_point();
  // to_chars writes a point whatever the locale: under a comma culture 1234.5 becomes "1234,5",
  // while 1e15 needs 16 digits and comes out as "1e+15".
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

}  // namespace glendrow::platform
