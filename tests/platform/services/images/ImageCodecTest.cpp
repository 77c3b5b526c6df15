#include "platform/services/images/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/services/images/PixelCache.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Format { Jpeg, Png };

struct Rgba {
  int r, g, b, a;
};

// Red, green / blue, white quadrants, so orientation, channel order and scaling all show.
PixelBuffer Quadrants(int width, int height, int alpha = 255) {
  PixelBuffer p{width, height, Bytes(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2, bottom = y >= height / 2;
      std::uint8_t* px = &p.rgba[(std::size_t(y) * width + x) * 4];
      px[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
      px[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
      px[2] = bottom ? 255 : 0;
      px[3] = std::uint8_t(alpha);
    }
  }
  return p;
}

PixelBuffer Solid(int width, int height, Rgba c) {
  PixelBuffer p{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    p.rgba.insert(p.rgba.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)});
  return p;
}

Bytes EncodeJpeg(const PixelBuffer& p) {
  return test::EncodeJpeg(p.rgba, p.width, p.height, 4, 95);
}

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Written by SDL directly (PNG, else BMP), so the decoder is checked against an encoder that is not ours.
Bytes EncodeWithSdl(const PixelBuffer& p, const std::filesystem::path& scratch, bool png = true) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgba.data()), p.width,
                                                      p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(png ? IMG_SavePNG(s, scratch.c_str()) : SDL_SaveBMP(s, scratch.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
  return ReadAll(scratch);
}

Rgba At(const PixelBuffer& p, int x, int y) {
  const std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

void ExpectColor(const PixelBuffer& p, int x, int y, Rgba want, int tolerance) {
  Rgba got = At(p, x, y);
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << "red at " << x << "," << y;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << "green at " << x << "," << y;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << "blue at " << x << "," << y;
  EXPECT_LE(std::abs(got.a - want.a), tolerance) << "alpha at " << x << "," << y;
}

// Samples the middle of each quadrant, whatever size the pixels were decoded at.
void ExpectQuadrants(const PixelBuffer& p, int tolerance) {
  int w = p.width, h = p.height;
  ExpectColor(p, w / 4, h / 4, {255, 0, 0, 255}, tolerance);
  ExpectColor(p, 3 * w / 4, h / 4, {0, 255, 0, 255}, tolerance);
  ExpectColor(p, w / 4, 3 * h / 4, {0, 0, 255, 255}, tolerance);
  ExpectColor(p, 3 * w / 4, 3 * h / 4, {255, 255, 255, 255}, tolerance);
}

void ExpectFallback(const Texture& texture) {
  auto pixels = texture.Pixels();
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, 2);
  ASSERT_EQ(pixels->height, 2);
  for (int i = 0; i < 4; ++i) ExpectColor(*pixels, i % 2, i / 2, {0x80, 0x80, 0x80, 0xff}, 0);
}

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
  }
  return ~crc;
}

void PutBigEndian(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

// A well-formed PNG header (right CRC) declaring width x height RGBA, then `body` bytes of data.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height, std::size_t body) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  PutBigEndian(png, width);
  PutBigEndian(png, height);
  png.insert(png.end(), {8, 6, 0, 0, 0});
  PutBigEndian(png, Crc32(png, 12));
  PutBigEndian(png, std::uint32_t(body));
  const std::size_t chunk = png.size();
  png.insert(png.end(), {'I', 'D', 'A', 'T', 0x78, 0x9c});
  png.resize(png.size() + body - 2, 0);
  PutBigEndian(png, Crc32(png, chunk));
  return png;
}

class ImageCodecTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ImageCodec::SetDisplayLimit(ImageCodec::kDefaultDisplayWidth, ImageCodec::kDefaultDisplayHeight);
    ImageCodec::SetPixelBudget(ImageCodec::kDefaultPixelBudget);
    PixelCache::Instance().Clear();
    PixelCache::Instance().SetBudget(PixelCache::kDefaultBudget);
  }

  Bytes Encode(Format format, const PixelBuffer& p) {
    return format == Format::Jpeg ? EncodeJpeg(p) : EncodeWithSdl(p, dir.path() / "scratch.png");
  }

  std::string WriteImage(const std::string& name, const Bytes& bytes) {
    auto path = dir.path() / name;
    WriteAll(path, bytes);
    return path.string();
  }

  test::TempDir dir;
};

TEST_F(ImageCodecTest, NativeSizeIsKnownAtOnceAndPixelsAreDecodedOnDemand) {
  struct Case {
    const char* name;
    Format format;
    bool fromFile;
  };
  const Case cases[] = {{"jpeg file", Format::Jpeg, true},
                        {"jpeg bytes", Format::Jpeg, false},
                        {"png file", Format::Png, true},
                        {"png bytes", Format::Png, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = Encode(c.format, Quadrants(64, 48));
    auto texture = c.fromFile ? ImageCodec::DecodeFile(WriteImage("picture", bytes))
                              : ImageCodec::DecodeBytes(std::move(bytes));
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 48);
    EXPECT_EQ(texture->opaque(), c.format == Format::Jpeg) << "a JPEG has no alpha to blend";
    EXPECT_FALSE(PixelCache::Instance().Contains(texture->id()));

    auto pixels = texture->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 64);
    EXPECT_EQ(pixels->height, 48);
    ExpectQuadrants(*pixels, c.format == Format::Jpeg ? 8 : 0);
    EXPECT_TRUE(PixelCache::Instance().Contains(texture->id()));
  }
}

// The JPEG with `padding` bytes of APP15 segments between its start and its frame header, as a
// camera's metadata and thumbnail put them.
Bytes JpegWithMetadata(const Bytes& jpeg, std::size_t padding) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  while (padding > 0) {
    const std::size_t payload = std::min<std::size_t>(padding, 65533);
    const std::size_t length = payload + 2;
    out.insert(out.end(), {0xff, 0xef, std::uint8_t(length >> 8), std::uint8_t(length & 0xff)});
    out.insert(out.end(), payload, 0x5a);
    padding -= payload;
  }
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

TEST_F(ImageCodecTest, JpegFileSizeIsFoundHoweverFarBehindItsMetadataTheHeaderSits) {
  const Bytes jpeg = EncodeJpeg(Quadrants(64, 48));
  for (std::size_t padding : {std::size_t(0), std::size_t(10'000), std::size_t(100'000)}) {
    SCOPED_TRACE(padding);
    auto texture = ImageCodec::DecodeFile(WriteImage("tagged", JpegWithMetadata(jpeg, padding)));
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 48);
    auto pixels = texture->Pixels();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->width, 64);
    ExpectQuadrants(*pixels, 8);
  }
}

TEST_F(ImageCodecTest, PixelsAreFittedInsideTheDisplayLimitAndNeverEnlarged) {
  struct Case {
    Format format;
    int width, height, limitWidth, limitHeight, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {Format::Jpeg, 1600, 1200, 1080, 1920, 1080, 810},  // a synced photo on the default screen
      {Format::Jpeg, 1200, 1600, 1080, 1920, 1080, 1440}, {Format::Jpeg, 1600, 1200, 400, 400, 400, 300},
      {Format::Jpeg, 640, 480, 1080, 1920, 640, 480},     {Format::Png, 1600, 1200, 1080, 1920, 1080, 810},
      {Format::Png, 300, 200, 100, 100, 100, 67},         {Format::Png, 200, 100, 1080, 1920, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.format == Format::Jpeg ? "jpeg " : "png ") << c.width << "x"
                                    << c.height << " in " << c.limitWidth << "x" << c.limitHeight);
    ImageCodec::SetDisplayLimit(c.limitWidth, c.limitHeight);
    auto texture =
        ImageCodec::DecodeFile(WriteImage("photo", Encode(c.format, Quadrants(c.width, c.height))));
    EXPECT_EQ(texture->width(), c.width);
    EXPECT_EQ(texture->height(), c.height);
    auto pixels = texture->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, c.wantWidth);
    EXPECT_EQ(pixels->height, c.wantHeight);
    EXPECT_EQ(pixels->rgba.size(), std::size_t(c.wantWidth) * c.wantHeight * 4);
    ExpectQuadrants(*pixels, 8);
  }
}

TEST_F(ImageCodecTest, ShrinkingKeepsAFlatColourExactInEveryPixel) {
  struct Case {
    int width, height, limitWidth, limitHeight;
  };
  const Case cases[] = {
      {1000, 700, 130, 130}, {997, 601, 333, 1000}, {640, 480, 500, 500}, {301, 7, 100, 100}};
  const Rgba colour{37, 150, 222, 190};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.limitWidth << "x"
                                    << c.limitHeight);
    Bytes png = Encode(Format::Png, Solid(c.width, c.height, colour));
    auto pixels = ImageCodec::DecodePixels(png, c.limitWidth, c.limitHeight);
    ASSERT_TRUE(pixels.has_value());
    ASSERT_LE(pixels->width, c.limitWidth);
    ASSERT_LE(pixels->height, c.limitHeight);
    int wrong = 0;
    for (int y = 0; y < pixels->height; ++y) {
      for (int x = 0; x < pixels->width; ++x) {
        Rgba got = At(*pixels, x, y);
        wrong += got.r != colour.r || got.g != colour.g || got.b != colour.b || got.a != colour.a;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Gradients, a hard edge and noise, RGB: detail enough that a shifted, mis-scaled or
// channel-swapped picture differs by far more than two decoders of the same photo do.
Bytes PhotoLikeRgb(int width, int height) {
  Bytes rgb(std::size_t(width) * height * 3);
  std::uint32_t seed = 99;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 26) - 32;
      const int edge = (x / 12 + y / 12) % 2 ? 60 : 0;
      std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
      p[0] = std::uint8_t(std::clamp(x * 200 / width + edge + noise, 0, 255));
      p[1] = std::uint8_t(std::clamp(y * 200 / height + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp(255 - x * 150 / width - edge + noise, 0, 255));
    }
  }
  return rgb;
}

struct PixelError {
  double mean = 0;
  int peak = 0;
};

// Over every channel of every pixel; `shift` moves `got` right by that many pixels first.
PixelError Difference(const PixelBuffer& got, const PixelBuffer& want, int shift = 0,
                      bool swapRedBlue = false) {
  PixelError error;
  std::int64_t total = 0, count = 0;
  for (int y = 0; y < want.height; ++y) {
    for (int x = shift; x < want.width; ++x) {
      const std::uint8_t* g = &got.rgba[(std::size_t(y) * got.width + x - shift) * 4];
      const std::uint8_t* w = &want.rgba[(std::size_t(y) * want.width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        const int from = swapRedBlue && (c == 0 || c == 2) ? 2 - c : c;
        const int d = std::abs(g[from] - w[c]);
        total += d, ++count;
        error.peak = std::max(error.peak, d);
      }
    }
  }
  error.mean = double(total) / double(count);
  return error;
}

// A photo decoded straight to the display size against the same photo decoded in full,
// accurately, and shrunk by the same resize (through a lossless PNG of it).
TEST_F(ImageCodecTest, DisplaySizeJpegMatchesAFullAccurateDecodeShrunk) {
  struct Case {
    const char* name;
    int width, height, subsampling, limitWidth, limitHeight;
    bool cutShort;  // the file's second half is missing: what is left is still shown
  };
  const Case cases[] = {{"4:2:0 photo on a phone screen", 1600, 1200, TJSAMP_420, 1080, 1920, false},
                        {"4:2:2 photo", 1600, 1200, TJSAMP_422, 1080, 1920, false},
                        {"4:4:4 photo past the library's half step", 1700, 1300, TJSAMP_444, 800, 800, false},
                        {"4:2:0 photo cut short", 1600, 1200, TJSAMP_420, 1080, 1920, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes jpeg = test::EncodeJpeg(PhotoLikeRgb(c.width, c.height), c.width, c.height, 3, 90, c.subsampling);
    if (c.cutShort) jpeg.resize(jpeg.size() / 2);
    std::optional<PixelBuffer> full = ImageCodec::DecodePixels(jpeg, c.width, c.height);
    ASSERT_TRUE(full.has_value());
    const std::string png = (dir.path() / "full.png").string();
    ASSERT_TRUE(ImageCodec::EncodePng(*full, png));
    std::optional<PixelBuffer> want = ImageCodec::DecodePixels(ReadAll(png), c.limitWidth, c.limitHeight);
    std::optional<PixelBuffer> got = ImageCodec::DecodePixels(jpeg, c.limitWidth, c.limitHeight);
    ASSERT_TRUE(want.has_value() && got.has_value());
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);

    // The fast upsampling moves hard colour edges by up to half a pixel before the shrink.
    constexpr double kMeanBound = 3;
    const PixelError error = Difference(*got, *want);
    EXPECT_LE(error.mean, kMeanBound);
    EXPECT_LE(error.peak, 48);
    // The bound tells a wrong picture from a right one.
    EXPECT_GT(Difference(*got, *want, 1).mean, 2 * kMeanBound);
    EXPECT_GT(Difference(*got, *want, 0, true).mean, 2 * kMeanBound);
  }
}

TEST_F(ImageCodecTest, UndecodableInputGivesTwoByTwoGreyAndAWarning) {
  Bytes garbage;
  for (int i = 0; i < 500; ++i) garbage.push_back(std::uint8_t(i * 37 + 11));
  Bytes jpegStart = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10};
  Bytes pngSignatureOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // Within the pixel budget, but the decoder would allocate the declared 144 MB before finding
  // the data short.
  Bytes hugeHeader = PngDeclaring(6000, 6000, 7000);
  // Formats SDL_image could read but no photo is: their loaders stay out of reach of downloads.
  std::string svgText =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
      "height=\"8\"/></svg>";
  Bytes svg(svgText.begin(), svgText.end());
  std::string xpmText = "/* XPM */\nstatic char *x[] = {\"2 2 1 1\", \"a c #ff0000\", \"aa\", \"aa\"};\n";
  Bytes xpm(xpmText.begin(), xpmText.end());
  struct Case {
    const char* name;
    const Bytes* bytes;  // null: the file does not exist
  };
  const Case cases[] = {{"garbage", &garbage},
                        {"empty", nullptr},
                        {"missing", nullptr},
                        {"jpeg start only", &jpegStart},
                        {"png signature only", &pngSignatureOnly},
                        {"text", &text},
                        {"png declaring 6000 x 6000 in 7 KB", &hugeHeader},
                        {"svg", &svg},
                        {"xpm", &xpm}};
  const Bytes empty;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir.path() / c.name).string();
    const Bytes* bytes = std::string(c.name) == "empty" ? &empty : c.bytes;
    if (bytes) WriteAll(path, *bytes);
    {
      LogCapture log;
      auto texture = ImageCodec::DecodeFile(path);
      EXPECT_EQ(texture->width(), 2);
      EXPECT_EQ(texture->height(), 2);
      ExpectFallback(*texture);
      auto warnings = log.Messages(LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
    }
    if (!bytes) continue;
    LogCapture log;
    auto texture = ImageCodec::DecodeBytes(*bytes);
    EXPECT_EQ(texture->width(), 2);
    ExpectFallback(*texture);
    auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("image"), std::string::npos) << warnings[0];
  }
}

// A PNG of signature, IHDR and IEND only: what a hostile server needs to claim any size.
Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(v >> shift));
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
  return png;
}

Bytes BmpClaiming(Bytes bmp, std::int32_t width, std::int32_t height) {
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = std::uint8_t(std::uint32_t(width) >> (8 * i));
    bmp[22 + i] = std::uint8_t(std::uint32_t(height) >> (8 * i));
  }
  return bmp;
}

// A real JPEG whose frame header is rewritten to claim another size.
Bytes JpegClaiming(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
      jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
      jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no baseline frame header";
  return jpeg;
}

TEST_F(ImageCodecTest, PicturesClaimingMorePixelsThanTheBudgetAreRefusedBeforeDecoding) {
  const Bytes realPng = Encode(Format::Png, Quadrants(20, 10));
  const Bytes realJpeg = EncodeJpeg(Quadrants(16, 16));
  const Bytes realBmp = EncodeWithSdl(Quadrants(8, 8), dir.path() / "scratch.bmp", false);
  struct Case {
    const char* name;
    Bytes bytes;
    std::int64_t budget;
  };
  const Case cases[] = {
      {"png header claiming 30000 x 30000", PngHeaderClaiming(30000, 30000), ImageCodec::kDefaultPixelBudget},
      {"jpeg claiming 30000 x 30000", JpegClaiming(realJpeg, 30000, 30000), ImageCodec::kDefaultPixelBudget},
      {"bmp header claiming 30000 x 30000", BmpClaiming(realBmp, 30000, -30000),
       ImageCodec::kDefaultPixelBudget},
      {"real png over a small budget", realPng, 199},
      {"real jpeg over a small budget", realJpeg, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageCodec::SetPixelBudget(c.budget);
    std::string path = WriteImage("claim.img", c.bytes);
    for (bool fromFile : {true, false}) {
      LogCapture log;
      auto texture = fromFile ? ImageCodec::DecodeFile(path) : ImageCodec::DecodeBytes(c.bytes);
      ASSERT_EQ(texture->width(), 2);
      ExpectFallback(*texture);
      auto warnings = log.Messages(LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("more than the budget of " + std::to_string(c.budget)), std::string::npos)
          << warnings[0];
    }
    EXPECT_FALSE(ImageCodec::DecodePixels(c.bytes, 64, 64));
  }
  // At the budget exactly the picture is decoded as usual.
  ImageCodec::SetPixelBudget(200);
  auto texture = ImageCodec::DecodeBytes(realPng);
  EXPECT_EQ(texture->width(), 20);
  ExpectQuadrants(*texture->Pixels(), 0);
  auto bmp = ImageCodec::DecodeBytes(realBmp);
  EXPECT_EQ(bmp->width(), 8);
  ExpectQuadrants(*bmp->Pixels(), 0);
}

TEST_F(ImageCodecTest, FileGoneBeforeItsPixelsAreNeededGivesFallbackPixels) {
  std::string path = WriteImage("photo.jpg", EncodeJpeg(Quadrants(80, 60)));
  auto texture = ImageCodec::DecodeFile(path);
  std::filesystem::remove(path);

  LogCapture log;
  EXPECT_EQ(texture->width(), 80);
  EXPECT_EQ(texture->height(), 60);
  ExpectFallback(*texture);
  EXPECT_TRUE(log.Contains(path));

  // Once the fallback was evicted, the file being back brings the picture back.
  WriteAll(path, EncodeJpeg(Quadrants(80, 60)));
  PixelCache::Instance().Clear();
  ExpectQuadrants(*texture->Pixels(), 8);
}

TEST_F(ImageCodecTest, CacheStaysWithinBudgetAndEvictedTexturesDecodeAgain) {
  const Rgba colors[] = {
      {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}, {0, 200, 200, 255}};
  const std::size_t entry = 160 * 120 * 4;
  PixelCache& cache = PixelCache::Instance();
  cache.SetBudget(3 * entry + entry / 2);

  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 5; ++i) {
    Bytes jpeg = EncodeJpeg(Solid(160, 120, colors[i]));
    // Alternate the two kinds of source: both must survive eviction.
    textures.push_back(i % 2 ? ImageCodec::DecodeBytes(jpeg)
                             : ImageCodec::DecodeFile(WriteImage("photo" + std::to_string(i), jpeg)));
    textures.back()->Pixels();
    EXPECT_LE(cache.bytes(), cache.budget());
  }
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.Contains(textures[0]->id()));
  EXPECT_FALSE(cache.Contains(textures[1]->id()));

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto pixels = textures[i]->Pixels();
    ExpectColor(*pixels, 80, 60, colors[i], 4);
    EXPECT_LE(cache.bytes(), cache.budget());
  }

  std::uint64_t last = textures.back()->id();
  ASSERT_TRUE(cache.Contains(last));
  textures.clear();
  EXPECT_FALSE(cache.Contains(last));
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(ImageCodecTest, EncodePngRoundTripsExactlyAndLeavesNoPartialFile) {
  PixelBuffer picture = Quadrants(37, 23, 160);
  picture.rgba[3] = 0;  // one fully transparent pixel
  std::string path = (dir.path() / "Screenshot01-02-2024-10-11-12.png").string();
  WriteAll(path, {'o', 'l', 'd'});

  ASSERT_TRUE(ImageCodec::EncodePng(picture, path));

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Screenshot01-02-2024-10-11-12.png"});
  auto decoded = ImageCodec::DecodePixels(ReadAll(path), 10000, 10000);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 37);
  EXPECT_EQ(decoded->height, 23);
  EXPECT_EQ(decoded->rgba, picture.rgba);
}

TEST_F(ImageCodecTest, EncodePngFailuresReturnFalseAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    PixelBuffer pixels;
    std::filesystem::path path;
  };
  PixelBuffer shortBuffer = Quadrants(4, 4);
  shortBuffer.rgba.resize(10);
  const Case cases[] = {{"empty picture", PixelBuffer{}, dir.path() / "a.png"},
                        {"buffer shorter than its size", shortBuffer, dir.path() / "b.png"},
                        {"missing folder", Quadrants(4, 4), dir.path() / "no" / "c.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(ImageCodec::EncodePng(c.pixels, c.path.string()));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace glendrow::platform
