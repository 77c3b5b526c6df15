#include "platform/services/images/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/services/images/PixelCache.h"
#include "platform/services/storage/Files.h"

namespace glendrow::platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

struct Size {
  int width = 0;
  int height = 0;
};

int displayLimitWidth = ImageCodec::kDefaultDisplayWidth;
int displayLimitHeight = ImageCodec::kDefaultDisplayHeight;
std::int64_t maxPixels = ImageCodec::kDefaultPixelBudget;
thread_local long decodesOnThisThread = 0;

bool WithinBudget(int width, int height) {
  return std::int64_t(width) * height <= maxPixels;
}

void WarnUndecodable(const std::string& path) {
  Log::Warning(path.empty() ? std::string("Could not decode image") : "Could not decode image " + path);
}

PixelBuffer FallbackPixels() {
  PixelBuffer pixels{2, 2, {}};
  for (int i = 0; i < 4; ++i) {
    for (int shift = 24; shift >= 0; shift -= 8)
      pixels.rgba.push_back((ImageCodec::kFallbackColor >> shift) & 0xff);
  }
  return pixels;
}

// Fitted inside the limit with the aspect ratio kept; never enlarged.
Size Fit(Size native, int maxWidth, int maxHeight) {
  double scale = std::min({1.0, double(maxWidth) / native.width, double(maxHeight) / native.height});
  if (scale >= 1.0) return native;
  return {std::clamp(int(std::lround(native.width * scale)), 1, maxWidth),
          std::clamp(int(std::lround(native.height * scale)), 1, maxHeight)};
}

// ---- JPEG (libturbojpeg) ----

bool IsJpeg(Bytes bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

using TurboHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

TurboHandle NewDecompressor() {
  return TurboHandle(tjInitDecompress(), &tjDestroy);
}

std::optional<Size> JpegSize(tjhandle handle, Bytes bytes) {
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (!handle || tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling,
                                     &colorspace) != 0)
    return std::nullopt;
  if (width <= 0 || height <= 0) return std::nullopt;
  return Size{width, height};
}

// The size in the frame header, found by walking the markers before it as a decoder does, without
// reading their tables: a warm start opens every cached photo for its size. Only the frame kinds
// the decoder reads (baseline, extended, progressive, and their arithmetic-coded forms) count.
std::optional<Size> JpegFrameSize(Bytes bytes) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame header first
    const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2) return std::nullopt;
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      const bool decodable = marker <= 0xc2 || marker == 0xc9 || marker == 0xca;
      if (!decodable || length < 8 || at + 9 > bytes.size()) return std::nullopt;
      const int height = bytes[at + 5] << 8 | bytes[at + 6];
      const int width = bytes[at + 7] << 8 | bytes[at + 8];
      if (width == 0 || height == 0) return std::nullopt;
      return Size{width, height};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

// The smallest of turbojpeg's 1/2, 1/4 and 1/8 scalings that still covers the target, so the DCT
// does most of the shrinking. The other eighths are left out: their IDCTs have no SIMD code and
// decode slower than full size does.
Size JpegDecodeSize(Size native, Size target) {
  int count = 0;
  tjscalingfactor* factors = tjGetScalingFactors(&count);
  Size best = native;
  for (int i = 0; factors && i < count; ++i) {
    tjscalingfactor f = factors[i];
    if (f.num != 1 || (f.denom != 2 && f.denom != 4 && f.denom != 8)) continue;
    Size scaled{TJSCALED(native.width, f), TJSCALED(native.height, f)};
    bool covers = scaled.width >= target.width && scaled.height >= target.height;
    if (covers && std::int64_t(scaled.width) * scaled.height < std::int64_t(best.width) * best.height)
      best = scaled;
  }
  return best;
}

// ---- PNG and the rest (SDL_image) ----

bool IsPng(Bytes bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The IHDR chunk must come first: signature, length 13, "IHDR", width, height.
std::optional<Size> PngSize(Bytes bytes) {
  if (bytes.size() < 24 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return std::nullopt;
  std::uint32_t width = BigEndian32(&bytes[16]), height = BigEndian32(&bytes[20]);
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
  return Size{int(width), int(height)};
}

// A PNG header is believed only when its body could hold the picture: deflate shrinks at most
// 1032 to 1, and the decoder allocates the declared size before it reads a row, so a few
// kilobytes declaring a picture within the pixel budget would still cost its full size.
bool PlausiblePng(Bytes bytes, std::uint64_t wholeSize) {
  constexpr std::uint64_t kMaxDeflateRatio = 1032, kSlack = 64 * 1024;
  std::optional<Size> size = PngSize(bytes);
  if (!size || bytes.size() < 26) return false;
  const std::uint64_t depth = bytes[24], type = bytes[25];
  const std::uint64_t channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  const std::uint64_t w = std::uint64_t(size->width), h = std::uint64_t(size->height);
  const std::uint64_t leastData = h * (1 + (w * channels * std::max<std::uint64_t>(depth, 1) + 7) / 8);
  return leastData <= wholeSize * kMaxDeflateRatio + kSlack;
}

bool StartsWith(Bytes bytes, std::string_view magic, std::size_t at = 0) {
  return bytes.size() >= at + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + std::ptrdiff_t(at),
                    [](char m, std::uint8_t b) { return std::uint8_t(m) == b; });
}

// The formats SDL_image may decode for us, told by their signature. Its other loaders (SVG, XPM,
// TGA, PCX, ...) parse text or guess from anything, leak on bad input (SVG), and no photo needs them.
const char* SdlType(Bytes bytes) {
  if (IsPng(bytes)) return "PNG";
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "GIF";
  if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) return "WEBP";
  if (StartsWith(bytes, "BM")) return "BMP";
  return nullptr;
}

// BMP: width and height as 32-bit little-endian at 18 and 22; a negative height is a top-down picture.
std::optional<Size> BmpSize(Bytes bytes) {
  if (!StartsWith(bytes, "BM") || bytes.size() < 26) return std::nullopt;
  auto little = [&](std::size_t at) {
    return std::int32_t(std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                        std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24);
  };
  std::int64_t width = little(18), height = std::abs(std::int64_t(little(22)));
  if (width <= 0 || height <= 0 || height > 0x7fffffff) return std::nullopt;
  return Size{int(width), int(height)};
}

std::optional<PixelBuffer> DecodeWithSdl(Bytes bytes) {
  const char* type = SdlType(bytes);
  if (!type || (IsPng(bytes) && !PlausiblePng(bytes, bytes.size()))) return std::nullopt;
  SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, type);
  if (!loaded) return std::nullopt;
  if (!WithinBudget(loaded->w, loaded->h)) {
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  PixelBuffer pixels{rgba->w, rgba->h, {}};
  pixels.rgba.resize(std::size_t(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
    std::copy_n(row, std::size_t(rgba->w) * 4, pixels.rgba.begin() + std::ptrdiff_t(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

// ---- Box-filter downscale, one axis at a time, in 14-bit fixed point ----

// RGBA rows without padding, owned elsewhere.
struct PixelView {
  const std::uint8_t* rgba;
  int width;
  int height;
};

PixelView View(const PixelBuffer& pixels) {
  return {pixels.rgba.data(), pixels.width, pixels.height};
}

constexpr int kWeightBits = 14;

// For each output sample: the first source sample it covers, how many it covers, and their weights
// (edges weighted by overlap), stored at a stride of `count` per output sample.
struct Taps {
  int count = 0;
  std::vector<int> first;
  std::vector<int> used;
  std::vector<std::int16_t> weights;  // about 1 << kWeightBits in all for each output sample
};

Taps BoxTaps(int source, int target) {
  double scale = double(source) / target;
  Taps taps;
  taps.count = int(std::ceil(scale)) + 1;
  taps.first.resize(target);
  taps.used.resize(target);
  taps.weights.assign(std::size_t(target) * taps.count, 0);
  for (int i = 0; i < target; ++i) {
    double start = i * scale, end = std::min(double(source), (i + 1) * scale);
    int first = int(start);
    taps.first[i] = first;
    std::int16_t* w = &taps.weights[std::size_t(i) * taps.count];
    for (int k = 0; k < taps.count && first + k < source; ++k, ++taps.used[i]) {
      double overlap = std::min(end, first + k + 1.0) - std::max(start, double(first + k));
      w[k] = overlap > 0 ? std::int16_t(std::lround(overlap / scale * (1 << kWeightBits))) : 0;
    }
  }
  return taps;
}

std::uint8_t ToByte(std::int32_t sum) {
  return std::uint8_t(std::clamp((sum + (1 << (kWeightBits - 1))) >> kWeightBits, 0, 255));
}

PixelBuffer ResizeWidth(PixelView source, int width) {
  PixelBuffer out{width, source.height, std::vector<std::uint8_t>(std::size_t(width) * source.height * 4)};
  Taps taps = BoxTaps(source.width, width);
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* row = source.rgba + std::size_t(y) * source.width * 4;
    std::uint8_t* target = &out.rgba[std::size_t(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      const std::int16_t* w = &taps.weights[std::size_t(x) * taps.count];
      const std::uint8_t* p = row + std::size_t(taps.first[x]) * 4;
      std::int32_t sum[4] = {};
      for (int k = 0; k < taps.used[x]; ++k, p += 4) {
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w[k];
      }
      for (int c = 0; c < 4; ++c) target[x * 4 + c] = ToByte(sum[c]);
    }
  }
  return out;
}

PixelBuffer ResizeHeight(PixelView source, int height) {
  std::size_t rowBytes = std::size_t(source.width) * 4;
  PixelBuffer out{source.width, height, std::vector<std::uint8_t>(rowBytes * height)};
  Taps taps = BoxTaps(source.height, height);
  std::vector<std::int32_t> sum(rowBytes);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), 0);
    const std::int16_t* w = &taps.weights[std::size_t(y) * taps.count];
    for (int k = 0; k < taps.used[y]; ++k) {
      const std::uint8_t* row = source.rgba + std::size_t(taps.first[y] + k) * rowBytes;
      std::int16_t weight = w[k];
      for (std::size_t i = 0; i < rowBytes; ++i) sum[i] += std::int16_t(row[i]) * weight;
    }
    std::transform(sum.begin(), sum.end(), out.rgba.begin() + std::ptrdiff_t(y * rowBytes), ToByte);
  }
  return out;
}

// A surface over the buffer's own pixels, without a copy.
SDL_Surface* Wrap(PixelView pixels) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba), pixels.width,
                                            pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// SDL's SIMD bilinear stretch is several times faster than the box filter and as good while the
// picture shrinks by at most half, which is all a JPEG needs after turbojpeg's scaling.
std::optional<PixelBuffer> StretchLinear(PixelView source, Size target) {
  if (source.width > 2 * target.width || source.height > 2 * target.height) return std::nullopt;
  PixelBuffer out{target.width, target.height,
                  std::vector<std::uint8_t>(std::size_t(target.width) * target.height * 4)};
  SDL_Surface* from = Wrap(source);
  SDL_Surface* to = Wrap(View(out));
  bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  if (!stretched) return std::nullopt;
  return out;
}

PixelBuffer Shrink(PixelView source, Size target) {
  if (auto stretched = StretchLinear(source, target)) return std::move(*stretched);
  // Rows first: that pass vectorises, and it leaves the per-pixel pass fewer rows.
  return ResizeWidth(View(ResizeHeight(source, target.height)), target.width);
}

// ---- JPEG decoding ----

bool Decompress(tjhandle handle, Bytes bytes, std::uint8_t* rgba, Size size, int flags) {
  return tjDecompress2(handle, bytes.data(), bytes.size(), rgba, size.width, 0, size.height, TJPF_RGBA,
                       flags) == 0 ||
         tjGetErrorCode(handle) == TJERR_WARNING;  // damaged but readable data is still shown
}

std::optional<PixelBuffer> DecodeJpeg(Bytes bytes, int maxWidth, int maxHeight) {
  TurboHandle handle = NewDecompressor();
  std::optional<Size> native = JpegSize(handle.get(), bytes);
  if (!native) return std::nullopt;
  const Size target = Fit(*native, maxWidth, maxHeight);
  const Size size = JpegDecodeSize(*native, target);
  if (size.width == target.width && size.height == target.height) {
    PixelBuffer pixels{size.width, size.height, {}};
    pixels.rgba.resize(std::size_t(size.width) * size.height * 4);
    if (!Decompress(handle.get(), bytes, pixels.rgba.data(), size, 0)) return std::nullopt;
    return pixels;
  }
  // Only the shrunk copy is kept, so the decode goes to memory nobody clears first, and it takes
  // the library's fast upsampling and IDCT: the shrink's averaging hides most of their differences
  // (a hard colour edge moves by up to half a pixel).
  std::unique_ptr<std::uint8_t[]> decoded(new std::uint8_t[std::size_t(size.width) * size.height * 4]);
  if (!Decompress(handle.get(), bytes, decoded.get(), size, TJFLAG_FASTUPSAMPLE | TJFLAG_FASTDCT))
    return std::nullopt;
  return Shrink({decoded.get(), size.width, size.height}, target);
}

// ---- Textures ----

// The size JPEG, PNG and BMP headers claim, read without decoding; empty for other formats.
std::optional<Size> HeaderSize(Bytes bytes) {
  if (IsJpeg(bytes)) return JpegFrameSize(bytes);
  if (IsPng(bytes)) return PngSize(bytes);
  return BmpSize(bytes);
}

// `bytes` may be the file's start only (JPEG and PNG headers); `wholeSize` is the file's size.
std::optional<Size> NativeSize(Bytes bytes, std::uint64_t wholeSize) {
  if (IsPng(bytes)) {
    // A claim beyond the budget is answered as such by the caller; within it the body must fit.
    std::optional<Size> claimed = PngSize(bytes);
    if (claimed && !WithinBudget(claimed->width, claimed->height)) return claimed;
    return PlausiblePng(bytes, wholeSize) ? claimed : std::nullopt;
  }
  if (IsJpeg(bytes)) return HeaderSize(bytes);
  // A BMP is small to decode once it is known to be within the budget.
  if (auto claimed = BmpSize(bytes); claimed && !WithinBudget(claimed->width, claimed->height))
    return claimed;
  std::optional<PixelBuffer> decoded = DecodeWithSdl(bytes);
  if (!decoded) return std::nullopt;
  return Size{decoded->width, decoded->height};
}

// Pixels decoded on demand and kept only in the pixel cache. A JPEG has no alpha: it is flagged
// opaque, so its pixels are copied, never blended, and never searched for transparency.
class EncodedTexture : public Texture {
 public:
  EncodedTexture(Size native, std::string path, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                 bool jpeg)
      : Texture(native.width, native.height), path_(std::move(path)), bytes_(std::move(bytes)) {
    SetOpaque(jpeg);
  }
  ~EncodedTexture() override { PixelCache::Instance().Erase(id()); }

  std::shared_ptr<const PixelBuffer> Pixels() const override {
    PixelCache& cache = PixelCache::Instance();
    if (auto cached = cache.Find(id())) return cached;
    if (cache.OnItsWay(id())) return nullptr;  // a decoder elsewhere is making them
    auto pixels = std::make_shared<const PixelBuffer>(Decode());
    cache.Insert(id(), pixels);
    return pixels;
  }

  std::function<std::optional<PixelBuffer>()> Job() const {
    return [path = path_, bytes = bytes_, maxWidth = displayLimitWidth, maxHeight = displayLimitHeight] {
      return DecodeAt(path, bytes.get(), maxWidth, maxHeight);
    };
  }

 private:
  static std::optional<PixelBuffer> DecodeAt(const std::string& path, const std::vector<std::uint8_t>* bytes,
                                             int maxWidth, int maxHeight) {
    if (bytes) return ImageCodec::DecodePixels(*bytes, maxWidth, maxHeight);
    if (auto file = Files::ReadBytes(path)) return ImageCodec::DecodePixels(*file, maxWidth, maxHeight);
    return std::nullopt;
  }

  PixelBuffer Decode() const {
    std::optional<PixelBuffer> decoded = DecodeAt(path_, bytes_.get(), displayLimitWidth, displayLimitHeight);
    if (decoded) return std::move(*decoded);
    WarnUndecodable(path_);
    return FallbackPixels();
  }

  std::string path_;  // empty for a texture made from bytes
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

// An open file, closed when it goes.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : fd_(Open(path)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Without an access-time update: the first read of a photo after its download would rewrite
  // its inode, one more metadata write per file. Only a file's owner may ask for that; anyone
  // else's file is opened plainly.
  static int Open(const std::string& path) {
#ifdef O_NOATIME
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (fd >= 0 || errno != EPERM) return fd;
#endif
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }

  // The size of a regular file; empty for anything else.
  std::optional<std::uint64_t> Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::uint64_t(info.st_size);
  }

  // Exactly the first `count` bytes; empty when the file has fewer.
  std::optional<std::vector<std::uint8_t>> ReadStart(std::size_t count) const {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(fd_, bytes.data() + done, count - done, off_t(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      done += std::size_t(got);
    }
    return bytes;
  }

 private:
  int fd_;
};

// A gallery opens hundreds of photos at once and a warm start all of them: their sizes come from
// the first bytes of each, where JPEG and PNG keep them. A JPEG header is nearly always within
// 4 KB; one behind a large thumbnail is looked for in 64 KB, and only then in the whole file.
std::optional<Size> FileNativeSize(const std::string& path, bool& jpeg) {
  static constexpr std::size_t kHeaderSteps[] = {4 * 1024, 64 * 1024};
  ReadOnlyFile file(path);
  const std::optional<std::uint64_t> wholeSize = file.Size();
  if (!wholeSize) return std::nullopt;
  for (std::size_t step : kHeaderSteps) {
    std::optional<std::vector<std::uint8_t>> start =
        file.ReadStart(std::size_t(std::min<std::uint64_t>(*wholeSize, step)));
    if (!start) return std::nullopt;
    jpeg = IsJpeg(*start);
    if (IsPng(*start) || *wholeSize == start->size()) return NativeSize(*start, *wholeSize);
    if (!IsJpeg(*start)) break;
    if (std::optional<Size> size = NativeSize(*start, *wholeSize)) return size;
  }
  std::optional<std::vector<std::uint8_t>> whole = file.ReadStart(std::size_t(*wholeSize));
  return whole ? NativeSize(*whole, whole->size()) : std::nullopt;
}

std::shared_ptr<Texture> Fallback(const std::string& path) {
  WarnUndecodable(path);
  return std::make_shared<MemoryTexture>(FallbackPixels());
}

std::vector<std::uint8_t>& StreamBytes(SDL_RWops* stream) {
  return *static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
}

// An SDL stream that appends what is written to a byte vector, so a PNG is encoded in memory and
// reaches the disk only through the durable write.
SDL_RWops* AppendingStream(std::vector<std::uint8_t>& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 { return Sint64(StreamBytes(s).size()); };
  // Only the end can be told: the encoder writes straight through.
  stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    const Sint64 end = Sint64(StreamBytes(s).size());
    return offset == 0 && whence != RW_SEEK_SET ? end : SDL_SetError("seek in a PNG being encoded");
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    const auto* from = static_cast<const std::uint8_t*>(data);
    StreamBytes(s).insert(StreamBytes(s).end(), from, from + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

std::shared_ptr<Texture> OverBudget(Size native, const std::string& path) {
  Log::Warning("Image " + (path.empty() ? std::string() : path + " ") + "claims " +
               std::to_string(native.width) + " x " + std::to_string(native.height) +
               " pixels, more than the budget of " + std::to_string(maxPixels) + "; not decoded");
  return std::make_shared<MemoryTexture>(FallbackPixels());
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::DecodeFile(const std::string& path) {
  bool jpeg = false;
  std::optional<Size> native = FileNativeSize(path, jpeg);
  if (!native) return Fallback(path);
  if (!WithinBudget(native->width, native->height)) return OverBudget(*native, path);
  return std::make_shared<EncodedTexture>(*native, path, nullptr, jpeg);
}

std::shared_ptr<Texture> ImageCodec::OpenFile(const std::string& path) {
  bool jpeg = false;
  std::optional<Size> native = FileNativeSize(path, jpeg);
  if (!native || !WithinBudget(native->width, native->height)) return nullptr;
  return std::make_shared<EncodedTexture>(*native, path, nullptr, jpeg);
}

std::shared_ptr<Texture> ImageCodec::DecodeBytes(std::vector<std::uint8_t> bytes) {
  std::optional<Size> native = NativeSize(bytes, bytes.size());
  if (!native) return Fallback("");
  if (!WithinBudget(native->width, native->height)) return OverBudget(*native, "");
  const bool jpeg = IsJpeg(bytes);
  auto kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return std::make_shared<EncodedTexture>(*native, "", std::move(kept), jpeg);
}

std::function<std::optional<PixelBuffer>()> ImageCodec::PixelsJob(const Texture& texture) {
  const auto* encoded = dynamic_cast<const EncodedTexture*>(&texture);
  return encoded ? encoded->Job() : nullptr;
}

std::optional<PixelBuffer> ImageCodec::DecodePixels(std::span<const std::uint8_t> bytes, int maxWidth,
                                                    int maxHeight) {
  ++decodesOnThisThread;
  maxWidth = std::max(1, maxWidth), maxHeight = std::max(1, maxHeight);
  if (auto claimed = HeaderSize(bytes); claimed && !WithinBudget(claimed->width, claimed->height))
    return std::nullopt;
  try {
    std::optional<PixelBuffer> pixels =
        IsJpeg(bytes) ? DecodeJpeg(bytes, maxWidth, maxHeight) : DecodeWithSdl(bytes);
    if (!pixels) return std::nullopt;
    Size target = Fit({pixels->width, pixels->height}, maxWidth, maxHeight);
    if (target.width < pixels->width || target.height < pixels->height)
      *pixels = Shrink(View(*pixels), target);
    return pixels;
  } catch (const std::exception&) {  // out of memory for an absurdly large picture
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePngBytes(const PixelBuffer& pixels,
                                                                    std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != std::size_t(pixels.width) * pixels.height * 4) {
    error = "empty or malformed picture";
    return std::nullopt;
  }
  std::vector<std::uint8_t> png;
  SDL_Surface* surface = Wrap(View(pixels));  // IMG_SavePNG_RW only reads it
  SDL_RWops* stream = surface ? AppendingStream(png) : nullptr;
  const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!encoded) {
    error = SDL_GetError();
    return std::nullopt;
  }
  return png;
}

bool ImageCodec::EncodePng(const PixelBuffer& pixels, const std::string& path) {
  std::string error;
  std::optional<std::vector<std::uint8_t>> png = EncodePngBytes(pixels, error);
  if (png && Files::ReplaceFile(path, {reinterpret_cast<const char*>(png->data()), png->size()}, error))
    return true;
  Log::Error("Could not write PNG " + path + ": " + error);
  return false;
}

void ImageCodec::SetDisplayLimit(int width, int height) {
  displayLimitWidth = std::max(1, width);
  displayLimitHeight = std::max(1, height);
}

int ImageCodec::displayWidth() {
  return displayLimitWidth;
}
int ImageCodec::displayHeight() {
  return displayLimitHeight;
}

long ImageCodec::DecodesOnThisThread() {
  return decodesOnThisThread;
}

void ImageCodec::SetPixelBudget(std::int64_t pixels) {
  maxPixels = std::max<std::int64_t>(1, pixels);
}

std::int64_t ImageCodec::pixelBudget() {
  return maxPixels;
}

}  // namespace glendrow::platform
