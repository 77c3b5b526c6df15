/*
 * Sorts a text into the densest kind that holds all of it, then gives that kind's limit or a
 * message naming it. Both use KindOf, so the number and the wording agree.
 */
#include "platform/services/camera/QrCapacity.h"

#include <algorithm>

namespace glendrow::platform {
namespace {

enum class Kind { Digits, Alphanumeric, Bytes };

bool IsAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         std::string_view(" $%*+-./:").find(c) != std::string_view::npos;
}

Kind KindOf(std::string_view text) {
  // Digits go first because they also pass the alphanumeric test. An empty text counts as digits,
  // and one lowercase letter makes the whole text Bytes.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return Kind::Digits;
  if (std::all_of(text.begin(), text.end(), IsAlphanumeric)) return Kind::Alphanumeric;
  return Kind::Bytes;
}

}  // namespace

bool QrCapacity::IsAscii(std::string_view text) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int QrCapacity::LimitFor(std::string_view text) {
  switch (KindOf(text)) {
    case Kind::Digits:
      return kDigits;
    case Kind::Alphanumeric:
      return kAlphanumeric;
    case Kind::Bytes:
      break;
  }
  return IsAscii(text) ? kBytes : kUtf8Bytes;
}

// Does not check that the text is too long; call it once encoding has failed.
std::string QrCapacity::TooLongMessage(std::string_view text) {
  const std::string length = std::to_string(text.size());
  const std::string limit = std::to_string(LimitFor(text));
  std::string what;
  switch (KindOf(text)) {
    case Kind::Digits:
      what = length + " digits, more than the " + limit + " a QR code holds";
      break;
    case Kind::Alphanumeric:
      what =
          length + " characters of A-Z, 0-9, space and $%*+-./:, more than the " + limit + " a QR code holds";
      break;
    case Kind::Bytes:
      what = length + " bytes, more than the " + limit + " a QR code holds" +
             (IsAscii(text) ? "" : " of UTF-8 text");
      break;
  }
  return "no QR code can hold this text: " + what;
}

}  // namespace glendrow::platform
