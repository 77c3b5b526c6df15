#include "platform/services/camera/QrCamera.h"

#include <algorithm>

#include "platform/services/camera/QrEncoder.h"
#include "platform/services/camera/StillPicture.h"

namespace glendrow::platform {
namespace {

constexpr std::uint8_t kGround = 0x50;
constexpr int kQuietModules = 4;  // the white border a reader needs around the code

void Fill(PixelBuffer& picture, int left, int top, int size, std::uint8_t grey) {
  for (int y = top; y < top + size; ++y) {
    auto row = picture.rgba.begin() + (static_cast<std::size_t>(y) * picture.width + left) * 4;
    for (int x = 0; x < size; ++x, row += 4) row[0] = row[1] = row[2] = grey;
  }
}

}  // namespace

std::unique_ptr<CameraSource> QrCamera::Open(const std::string& name, int, int) {
  if (!name.empty() && name != kDeviceName) return nullptr;
  auto card = Card(text_);
  if (!card) return nullptr;
  auto picture = std::make_shared<StillPicture>();
  picture->pixels = std::make_shared<const PixelBuffer>(std::move(*card));
  picture->version = 1;
  return std::make_unique<StillPictureSource>(std::move(picture));
}

std::optional<PixelBuffer> QrCamera::Card(const std::string& text, int width, int height) {
  auto code = EncodeQr(text);
  if (!code || width <= 0 || height <= 0) return std::nullopt;
  const int cardSide = std::min(width, height) * 9 / 10;
  const int modules = code->side + 2 * kQuietModules;
  const int moduleSize = cardSide / modules;
  if (moduleSize < 1) return std::nullopt;

  PixelBuffer picture{width, height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0xff)};
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = kGround;
  const int cardLeft = (width - cardSide) / 2, cardTop = (height - cardSide) / 2;
  Fill(picture, cardLeft, cardTop, cardSide, 0xff);
  const int codeLeft = (width - code->side * moduleSize) / 2;
  const int codeTop = (height - code->side * moduleSize) / 2;
  for (int y = 0; y < code->side; ++y)
    for (int x = 0; x < code->side; ++x)
      if (code->get(x, y)) Fill(picture, codeLeft + x * moduleSize, codeTop + y * moduleSize, moduleSize, 0);
  return picture;
}

}  // namespace glendrow::platform
