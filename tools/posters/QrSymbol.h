#pragma once
// A QR code as a square of dark and light modules, without its quiet zone (the painter adds one).
// Error correction is level H: about 30% of the symbol can be lost to rain, dirt or a scratch and
// it still reads, which a poster outdoors needs more than a smaller symbol.

#include <optional>
#include <string>
#include <vector>

namespace glendrow::tools {

class QrSymbol {
 public:
  static constexpr int quietZoneModules = 4;
  static constexpr const char* errorCorrection = "H";

  // Empty when the text does not fit any QR code.
  static std::optional<QrSymbol> Encode(const std::string& text);

  int size() const { return size_; }
  bool dark(int x, int y) const { return modules_[std::size_t(y) * size_ + x]; }

 private:
  int size_ = 0;
  std::vector<bool> modules_;
};

}  // namespace glendrow::tools
