#pragma once
// The device's culture for numbers shown to the visitor: its decimal separator. On a desktop it is
// the environment's locale (LC_ALL, LC_NUMERIC, LANG), read once; an unknown locale name gives the
// classic one. The process locale is never changed, so parsing and files stay locale-free; only the
// texts made by FormatNumber follow the culture.

#include <locale>
#include <string>

namespace glendrow::platform {

class Culture {
 public:
  // The culture in use: set by SetCurrent, else the environment's.
  static const std::locale& Current();
  static void SetCurrent(const std::locale& locale);
  // Back to the environment's culture.
  static void Reset();

  // The default text form of a number: up to 15 significant digits, no thousands separator, no
  // decimals for a whole value, the culture's decimal separator.
  static std::string FormatNumber(double value);
};

}  // namespace glendrow::platform
