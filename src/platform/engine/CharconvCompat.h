#pragma once
// Floating-point std::to_chars and std::from_chars for a standard library that has only the
// integer ones (libc++ 14, the one emscripten uses; the web build includes this header in every
// file). They go through the C library in its "C" locale, the only locale a browser build has.

#include <charconv>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace glendrow_charconv {

inline const char* PrintfFormat(chars_format format) {
  switch (format) {
    case chars_format::fixed:
      return "%.*f";
    case chars_format::scientific:
      return "%.*e";
    case chars_format::hex:
      return "%.*a";
    default:
      return "%.*g";
  }
}

inline to_chars_result Print(char* first, char* last, double value, chars_format format, int precision) {
  char buffer[400];
  int count = snprintf(buffer, sizeof buffer, PrintfFormat(format), precision, value);
  const char* text = buffer;
  if (format == chars_format::hex) {  // to_chars writes hex without the 0x
    const char* x = strchr(buffer, 'x');
    if (x) {
      const bool negative = buffer[0] == '-';
      memmove(buffer + negative, x + 1, strlen(x));
      count = static_cast<int>(strlen(buffer));
    }
  }
  if (count < 0 || count > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(count));
  return {first + count, errc{}};
}

// The fewest digits that read back as the same value.
template <class T>
to_chars_result Shortest(char* first, char* last, T value, chars_format format) {
  char buffer[400];
  for (int precision = 0; precision <= 17; ++precision) {
    auto result = Print(buffer, buffer + sizeof buffer, value, format, precision);
    *result.ptr = '\0';
    if (static_cast<T>(strtod(buffer, nullptr)) == value || precision == 17)
      return Print(first, last, value, format, precision);
  }
  return {last, errc::value_too_large};
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value) {
  // from_chars takes no leading space or plus sign and no 0x prefix, unlike strtod.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  std::string text(first, static_cast<size_t>(last - first));
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  char* end = nullptr;
  errno = 0;
  const double read = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = static_cast<T>(read);
  return {stop, errc{}};
}

}  // namespace glendrow_charconv

inline to_chars_result to_chars(char* first, char* last, double value) {
  return glendrow_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return glendrow_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return glendrow_charconv::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return glendrow_charconv::Print(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return glendrow_charconv::Print(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return glendrow_charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return glendrow_charconv::Read(first, last, value);
}

}  // namespace std
#endif
