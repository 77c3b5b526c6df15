#pragma once
// What the largest QR code (version 40, lowest error correction) holds, by the kind of text: the
// writer stores a text of digits only, or of the 45 letters A-Z, 0-9, space and $%*+-./:, more
// densely than other text, which takes bytes (and, beyond ASCII, a marker saying UTF-8).

#include <string>
#include <string_view>

namespace glendrow::platform {

class QrCapacity {
 public:
  static constexpr int kDigits = 7089;
  static constexpr int kAlphanumeric = 4296;
  static constexpr int kBytes = 2953;
  static constexpr int kUtf8Bytes = 2952;

  static bool IsAscii(std::string_view text);
  // The most the text's kind fits in one code, in the unit of that kind (characters or bytes).
  static int LimitFor(std::string_view text);
  // "no QR code can hold this text: …", naming its length and the limit of its kind.
  static std::string TooLongMessage(std::string_view text);
};

}  // namespace glendrow::platform
