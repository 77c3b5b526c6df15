#pragma once
// The text of the QR code posted at an object: the content server's base address, the check-in
// path and the object's id in decimal. The check-in screen accepts a scanned value only when it
// equals this text exactly, and the poster tool prints it, so both build it here.

#include <cstdint>
#include <string>
#include <string_view>

namespace glendrow::content {

class ObjectQrCode {
 public:
  static constexpr std::string_view qrCodePath = "admin/lankytini-objektais/QR/";

  // For the base address in use (APICaller::baseAddress()).
  static std::string For(std::int32_t objectId);
  static std::string For(std::string_view baseAddress, std::int32_t objectId);
  // Exact, case-sensitive comparison; no trimming.
  static bool Matches(std::string_view scanned, std::int32_t objectId);
};

}  // namespace glendrow::content
