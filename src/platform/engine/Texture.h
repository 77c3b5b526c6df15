#pragma once
// A picture the renderer can draw. Its native size is known as soon as it exists; the pixels
// may be produced later and at a reduced size (photos are decoded for display, not kept full-size).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace glendrow::platform {

// RGBA, 8 bits a channel, rows top to bottom, no padding.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::size_t bytes() const { return rgba.size(); }
};

class Texture {
 public:
  Texture(int width, int height) : width_(width), height_(height), id_(NextId()) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Unique for the run; renderers key their caches on it together with version().
  std::uint64_t id() const { return id_; }
  // Raised whenever the pixels change (live camera pictures).
  std::uint64_t version() const { return version_; }

  // Pixels for drawing; may be smaller than the native size. Null when nothing can be shown.
  virtual std::shared_ptr<const PixelBuffer> Pixels() const = 0;

  // Drawn without blending whatever its pixels' alpha says: a photo or a camera picture, which has
  // nothing to show through (a captured screen's alpha comes out a little short of full where
  // blending rounded it down). A renderer copies such a picture instead of blending it.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

 protected:
  void SetNativeSize(int width, int height) { width_ = width, height_ = height; }
  void Touch() { ++version_; }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
  bool opaque_ = false;
};

// A texture whose pixels live in memory: generated pictures, camera frames, captures.
class MemoryTexture : public Texture {
 public:
  explicit MemoryTexture(PixelBuffer pixels)
      : Texture(pixels.width, pixels.height), pixels_(std::make_shared<PixelBuffer>(std::move(pixels))) {}
  static std::shared_ptr<MemoryTexture> Solid(int width, int height, std::uint32_t rgba) {
    PixelBuffer p{width, height, {}};
    p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
      p.rgba[i] = rgba >> 24, p.rgba[i + 1] = (rgba >> 16) & 0xff;
      p.rgba[i + 2] = (rgba >> 8) & 0xff, p.rgba[i + 3] = rgba & 0xff;
    }
    return std::make_shared<MemoryTexture>(std::move(p));
  }

  std::shared_ptr<const PixelBuffer> Pixels() const override { return pixels_; }
  void Replace(PixelBuffer pixels) {
    SetNativeSize(pixels.width, pixels.height);
    pixels_ = std::make_shared<PixelBuffer>(std::move(pixels));
    Touch();
  }

 private:
  std::shared_ptr<const PixelBuffer> pixels_;
};

}  // namespace glendrow::platform
