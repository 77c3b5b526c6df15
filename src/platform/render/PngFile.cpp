/*
 * Saves an RGBA buffer as a PNG by wrapping it in an SDL surface, encoding that to a ".tmp"
 * sibling and renaming the result over the target. A failed save or rename ends in one shared
 * branch that logs the reason and removes the sibling.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/Log.h"

namespace glendrow::platform {
namespace {

void SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool PngFile::Write(const std::string& path, const PixelBuffer& pixels) {
  // A 2 x 3 buffer needs at least 24 bytes; the cast makes the product a size_t before it can
  // overflow int.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    Log::Error("PNG not written, no pixels - " + path);
    return false;
  }
  // SDL only reads the pixels here; the surface does not own them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                         pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("PNG not written - ") + path + ": " + SDL_GetError());
    return false;
  }
  const std::string temp = path + ".tmp";
  bool saved = IMG_SavePNG(surface, temp.c_str()) == 0;
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (saved) {
    // Flushed before the rename, so that a crash does not leave the final name on data that never
    // reached the disk.
    SyncFile(temp);
    std::filesystem::rename(temp, path, ec);
  }
  if (!saved || ec) {
    // Logged before the removal, which overwrites ec.
    Log::Error("PNG not written - " + path + ": " + (saved ? ec.message() : std::string(IMG_GetError())));
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace glendrow::platform
