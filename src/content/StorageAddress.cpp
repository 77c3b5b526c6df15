/*
 * Splits a storage address into base, id and file name, and percent-encodes only the name.
 */
#include "content/StorageAddress.h"

#include <cctype>

#include "content/APICaller.h"

namespace glendrow::content {

std::string StorageAddress::ForRequest(std::string_view url) {
  const std::string base = APICaller::baseAddress() + "storage/";
  if (!url.starts_with(base)) return std::string(url);
  const std::string_view rest = url.substr(base.size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return std::string(url);
  // After the base, "7/a b.png" becomes "7/a%20b.png"; a further slash in the name becomes %2F. A
  // "%" becomes %25, so encoding twice changes the address.
  return base + std::string(rest.substr(0, slash + 1)) + EncodeSegment(rest.substr(slash + 1));
}

std::string StorageAddress::EncodeSegment(std::string_view text) {
  static constexpr std::string_view kKept = "-._~!$&'()*+,;=:@";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // isalnum depends on the locale, so the range check keeps bytes of 0x80 and above encoded.
    if (std::isalnum(byte) && byte < 0x80) {
      out += c;
    } else if (kKept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace glendrow::content
