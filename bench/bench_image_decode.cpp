// Photo decoding: a 1600 x 1200 JPEG at full size and at the display size, the memory a whole
// sync's worth of decoded photos takes, and opening 300 photos for their sizes against reading them.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <turbojpeg.h>

#include <climits>
#include <fstream>

#include "Harness.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

namespace {

using glendrow::platform::ImageCodec;
using glendrow::platform::PixelCache;
using Bytes = std::vector<std::uint8_t>;

// Gradients with noise: closer to a photo's entropy than flat colour, so decode times are honest.
Bytes PhotoLikeJpeg(int width, int height) {
  Bytes rgb(std::size_t(width) * height * 3);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      int noise = int(seed >> 27) - 16;
      std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
      p[0] = std::uint8_t(std::clamp(x * 255 / width + noise, 0, 255));
      p[1] = std::uint8_t(std::clamp(y * 255 / height + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp((x + y) % 256 + noise, 0, 255));
    }
  }
  return glendrow::test::EncodeJpeg(rgb, width, height, 3, 85, TJSAMP_420);
}

const Bytes& Photo() {
  static const Bytes photo = PhotoLikeJpeg(1600, 1200);
  return photo;
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Runs first so the peak resident size reflects it alone.
void BM_SyncOf300Photos(benchmark::State& state) {
  glendrow::test::TempDir dir;
  for (int i = 0; i < 300; ++i)
    std::ofstream(dir.path() / ("photo" + std::to_string(i) + ".jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(Photo().data()), Photo().size());
  for (auto _ : state) {
    std::vector<std::shared_ptr<glendrow::platform::Texture>> textures;
    for (int i = 0; i < 300; ++i) {
      textures.push_back(
          ImageCodec::DecodeFile((dir.path() / ("photo" + std::to_string(i) + ".jpg")).string()));
      benchmark::DoNotOptimize(textures.back()->Pixels());
    }
    state.counters["cache_MB"] = PixelCache::Instance().bytes() / 1048576.0;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
  }
}
BENCHMARK(BM_SyncOf300Photos)->Iterations(1)->Unit(benchmark::kMillisecond);

// A warm start opens every cached photo for its size; the yardstick reads the same files whole.
class PhotoFolder {
 public:
  PhotoFolder() {
    for (int i = 0; i < 300; ++i) {
      paths_.push_back((dir_.path() / ("photo" + std::to_string(i) + ".jpg")).string());
      std::ofstream(paths_.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(Photo().data()), std::streamsize(Photo().size()));
    }
  }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  glendrow::test::TempDir dir_;
  std::vector<std::string> paths_;
};

void BM_OpenSizesOf300Photos(benchmark::State& state) {
  PhotoFolder folder;
  for (auto _ : state) {
    for (const std::string& path : folder.paths())
      benchmark::DoNotOptimize(ImageCodec::DecodeFile(path)->width());
  }
}
BENCHMARK(BM_OpenSizesOf300Photos)->Unit(benchmark::kMillisecond);

void BM_ReadWhole300Photos(benchmark::State& state) {
  PhotoFolder folder;
  std::vector<char> buffer(Photo().size());
  for (auto _ : state) {
    for (const std::string& path : folder.paths()) {
      std::ifstream in(path, std::ios::binary);
      in.read(buffer.data(), std::streamsize(buffer.size()));
      benchmark::DoNotOptimize(buffer.data());
    }
  }
}
BENCHMARK(BM_ReadWhole300Photos)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state, int maxWidth, int maxHeight) {
  for (auto _ : state) {
    auto pixels = ImageCodec::DecodePixels(Photo(), maxWidth, maxHeight);
    benchmark::DoNotOptimize(pixels);
    state.counters["width"] = pixels ? pixels->width : 0;
    state.counters["height"] = pixels ? pixels->height : 0;
  }
}
BENCHMARK_CAPTURE(BM_DecodeJpeg, full_1600x1200, INT_MAX, INT_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, display_1080x1920, 1080, 1920)->Unit(benchmark::kMillisecond);

// The library alone at each eighth from 8/8 down to 4/8, into a buffer it keeps: the floor under
// every display-size decode, and why the odd eighths are not used.
void BM_TurboJpegAtEighths(benchmark::State& state) {
  const tjscalingfactor factor{int(state.range(0)), 8};
  tjhandle handle = tjInitDecompress();
  const int width = TJSCALED(1600, factor), height = TJSCALED(1200, factor);
  Bytes out(std::size_t(width) * height * 4);
  for (auto _ : state) {
    if (tjDecompress2(handle, Photo().data(), Photo().size(), out.data(), width, 0, height, TJPF_RGBA, 0) !=
        0)
      state.SkipWithError(tjGetErrorStr2(handle));
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(handle);
  state.counters["width"] = width;
}
BENCHMARK(BM_TurboJpegAtEighths)->DenseRange(4, 8)->Unit(benchmark::kMillisecond);

// The library alone at full size with its fast paths, which a decode shrunk afterwards can afford.
void BM_TurboJpegFast(benchmark::State& state) {
  const int flags = int(state.range(0));
  tjhandle handle = tjInitDecompress();
  Bytes out(std::size_t(1600) * 1200 * 4);
  for (auto _ : state) {
    if (tjDecompress2(handle, Photo().data(), Photo().size(), out.data(), 1600, 0, 1200, TJPF_RGBA, flags) !=
        0)
      state.SkipWithError(tjGetErrorStr2(handle));
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(handle);
}
BENCHMARK(BM_TurboJpegFast)
    ->ArgName("flags")
    ->Arg(TJFLAG_FASTUPSAMPLE)
    ->Arg(TJFLAG_FASTDCT)
    ->Arg(TJFLAG_FASTUPSAMPLE | TJFLAG_FASTDCT)
    ->Unit(benchmark::kMillisecond);

// The library alone stopping at the YCbCr planes, without upsampling or colour conversion: the floor
// of a display-size decode that would shrink the planes before converting them.
void BM_TurboJpegToPlanes(benchmark::State& state) {
  tjhandle handle = tjInitDecompress();
  Bytes y(std::size_t(1600) * 1200), cb(std::size_t(800) * 600), cr(cb.size());
  unsigned char* planes[3] = {y.data(), cb.data(), cr.data()};
  int strides[3] = {1600, 800, 800};
  for (auto _ : state) {
    if (tjDecompressToYUVPlanes(handle, Photo().data(), Photo().size(), planes, 1600, strides, 1200, 0) != 0)
      state.SkipWithError(tjGetErrorStr2(handle));
    benchmark::DoNotOptimize(y.data());
  }
  tjDestroy(handle);
}
BENCHMARK(BM_TurboJpegToPlanes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return glendrow::bench::RunHarnessBenchmarks(argc, argv, "the image decoder, run");
}
