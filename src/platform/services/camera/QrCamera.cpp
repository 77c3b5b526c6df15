/*
 * Turns a text into a picture of its QR code and serves that as a still camera. The text is
 * encoded as small as it goes, drawn on a card, and decoded again with the scanner; only a card
 * that gives back the same text is shown. Open does this work on the calling thread, so a bad text
 * fails there with a warning.
 */
#include "platform/services/camera/QrCamera.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/Log.h"
#include "platform/services/camera/QrCapacity.h"
#include "platform/services/camera/QrEncoder.h"
#include "platform/services/camera/QrScanner.h"
#include "platform/services/camera/StillPicture.h"

namespace glendrow::platform {
namespace {

constexpr std::uint8_t kGround = 0x50;
constexpr int kQuietModules = 4;  // the white border a reader needs around the code
// Modules of one or two pixels read back only some of the time at the largest versions.
constexpr int kReadableModule = 3;
constexpr int kLargerTries = 3;

// Strongest first, and the lowest must stay last: EncodeSmallest measures the size with the last
// entry and returns the first one that matches it.
constexpr QrCorrection kCorrections[] = {QrCorrection::H, QrCorrection::Q, QrCorrection::M, QrCorrection::L};

// The smallest code the text fits (its version chosen at the lowest correction), then the most
// correction that keeps it that small.
std::optional<QrModules> EncodeSmallest(const std::string& text) {
  auto smallest = EncodeQr(text, kCorrections[std::size(kCorrections) - 1]);
  if (!smallest) return std::nullopt;
  // If L and M both give 21 modules a side while H and Q need 25, the result is M.
  for (QrCorrection correction : kCorrections) {
    auto code = EncodeQr(text, correction);
    if (code && code->side == smallest->side) return code;
  }
  return smallest;
}

// Does not clip, so the square must lie inside the picture. Alpha keeps the 0xff it was made with.
void Fill(PixelBuffer& picture, int left, int top, int size, std::uint8_t grey) {
  for (int y = top; y < top + size; ++y) {
    auto row = picture.rgba.begin() + (static_cast<std::size_t>(y) * picture.width + left) * 4;
    for (int x = 0; x < size; ++x, row += 4) row[0] = row[1] = row[2] = grey;
  }
}

std::optional<PixelBuffer> Draw(const QrModules& code, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const int cardSide = std::min(width, height) * 9 / 10;
  // Rounds down to whole pixels: at 640 x 480 the card is 432 wide, and a code of 21 modules plus
  // 8 quiet ones gets 432 / 29 = 14 pixels each. The remainder widens the white border.
  const int moduleSize = cardSide / (code.side + 2 * kQuietModules);
  if (moduleSize < 1) return std::nullopt;

  PixelBuffer picture{width, height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0xff)};
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = kGround;
  Fill(picture, (width - cardSide) / 2, (height - cardSide) / 2, cardSide, 0xff);
  const int codeLeft = (width - code.side * moduleSize) / 2;
  const int codeTop = (height - code.side * moduleSize) / 2;
  for (int y = 0; y < code.side; ++y)
    for (int x = 0; x < code.side; ++x)
      if (code.get(x, y)) Fill(picture, codeLeft + x * moduleSize, codeTop + y * moduleSize, moduleSize, 0);
  return picture;
}

// The picture of the camera's own shape in which the card has modules of `moduleSize` pixels.
std::optional<PixelBuffer> DrawWithModules(const QrModules& code, int moduleSize) {
  constexpr int unit = std::gcd(QrCamera::kCardWidth, QrCamera::kCardHeight);
  constexpr int across = QrCamera::kCardWidth / unit, down = QrCamera::kCardHeight / unit;
  const int side = (code.side + 2 * kQuietModules) * moduleSize;
  // Both divisions round up so that Draw, which rounds down, still reaches moduleSize. For 177
  // modules of 3 pixels, side is 555, the height must be at least 617, and 206 units of 4 x 3 give
  // 824 x 618. Its card of 556 pixels again holds modules of 3.
  const int units = std::max(unit, ((side * 10 + 8) / 9 + down - 1) / down);
  return Draw(code, units * across, units * down);
}

}  // namespace

std::unique_ptr<CameraSource> QrCamera::Open(const std::string& name, int, int) {
  if (!name.empty() && name != kDeviceName) return nullptr;
  QrCard card = CardFor(text_);
  if (!card.picture) {
    Log::Warning("The QR camera shows nothing: " + card.error);
    return nullptr;
  }
  auto picture = std::make_shared<StillPicture>();
  picture->pixels = std::make_shared<const PixelBuffer>(std::move(*card.picture));
  picture->version = 1;
  return std::make_unique<StillPictureSource>(std::move(picture));
}

QrCard QrCamera::CardFor(const std::string& text) {
  auto code = EncodeSmallest(text);
  if (!code) return {std::nullopt, QrCapacity::TooLongMessage(text)};
  const int fitting = (std::min(kCardWidth, kCardHeight) * 9 / 10) / (code->side + 2 * kQuietModules);
  // A code of 177 modules would fit at only 432 / 185 = 2 pixels, so its tries are 3, 4 and 5,
  // each on a larger picture.
  const int first = std::max(fitting, kReadableModule);
  for (int moduleSize = first; moduleSize < first + kLargerTries; ++moduleSize) {
    auto picture = DrawWithModules(*code, moduleSize);
    auto read = picture ? QrScanner::Decode(*picture) : std::nullopt;
    if (read && read->text == text) return {std::move(picture), {}};
  }
  return {std::nullopt, "the QR code made for this text does not read back"};
}

// Unlike CardFor, this does not read the code back, so a small picture can get modules too fine to
// scan.
std::optional<PixelBuffer> QrCamera::Card(const std::string& text, int width, int height) {
  auto code = EncodeSmallest(text);
  if (!code) return std::nullopt;
  return Draw(*code, width, height);
}

}  // namespace glendrow::platform
