#pragma once
// The address a media file is requested from. The stores form it as the storage base, the file's
// id, "/" and its file name exactly as the feed gives it, and the cache name is made from that
// text. A file name may hold blanks, "#", "?", "%" or any other character, which an HTTP client
// refuses or reads as something else, so the file name is percent-encoded as one path segment
// (RFC 3986) only for the request itself.

#include <string>
#include <string_view>

namespace glendrow::content {

class StorageAddress {
 public:
  // The address with its file name encoded; an address outside the storage base is left as it is.
  static std::string ForRequest(std::string_view url);
  // One RFC 3986 path segment: unreserved, sub-delims, ":" and "@" stay, every other byte is %XX.
  static std::string EncodeSegment(std::string_view text);
};

}  // namespace glendrow::content
