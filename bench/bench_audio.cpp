// Loading a 70-minute audio guide: the time until its clip is ready and the memory the clip holds,
// for an Ogg Vorbis guide and an uncompressed WAV one, against two yardsticks on the same files:
// reading the file from disk whole, the same mixer decoding it whole into memory, and sox
// decoding it whole (to nothing). A seek to the 60th minute on the sound device (SDL's dummy driver)
// shows that the position stays exact on a streamed clip.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "Harness.h"
#include "platform/services/audio/AudioSource.h"
#include "platform/services/audio/MixerOutput.h"
#include "platform/services/audio/SdlAudio.h"
#include "support/AudioFiles.h"
#include "support/TempDir.h"

namespace {

using glendrow::platform::SdlAudio;

constexpr double kGuideSeconds = 70 * 60;

struct Guides {
  glendrow::test::TempDir dir;
  std::string wav = (dir.path() / "guide.wav").string();
  std::string ogg = (dir.path() / "guide.ogg").string();
  Guides() {
    if (!glendrow::test::WriteWav(wav, kGuideSeconds, 22050) || !glendrow::test::WavToOgg(wav, ogg))
      std::abort();
  }
};

const Guides& Files() {
  static const Guides guides;
  return guides;
}

const std::string& PathOf(bool ogg) {
  return ogg ? Files().ogg : Files().wav;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Bytes the heap has handed out and not had back: what a loaded clip holds, page reuse aside.
double HeapKilobytes() {
  return mallinfo2().uordblks / 1024.0;
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double FileMegabytes(const std::string& path) {
  return std::filesystem::file_size(path) / 1048576.0;
}

// A sparse guide of `gigabytes` (a WAV header, then silence the disk does not hold): the time to
// a clip or a refusal, and the memory it cost. Runs first, so the peak resident size is its own.
void BM_HugeSparseGuide(benchmark::State& state, double gigabytes) {
  glendrow::test::TempDir dir;
  const std::string path = (dir.path() / "huge.wav").string();
  const auto size = std::uintmax_t(gigabytes * (1u << 30));
  std::vector<std::uint8_t> head;
  using glendrow::test::PutLE;
  head.insert(head.end(), {'R', 'I', 'F', 'F'});
  PutLE(head, std::uint32_t(std::min<std::uintmax_t>(size - 8, 0xffffffff)), 4);
  head.insert(head.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  for (std::uint32_t field : {16u, 1u, 1u, 22050u, 22050u, 1u, 8u}) PutLE(head, field, field >= 16 ? 4 : 2);
  head.insert(head.end(), {'d', 'a', 't', 'a'});
  PutLE(head, std::uint32_t(std::min<std::uintmax_t>(size - 44, 0xffffffff)), 4);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head.data()), head.size());
  std::filesystem::resize_file(path, size);
  auto audio = SdlAudio::Open(SdlAudio::Playback::Clock);
  const double before = ResidentMegabytes();
  double length = -1, held = 0;
  std::string refusal;
  for (auto _ : state) {
    auto request = audio->LoadClipNow("file://" + path);
    length = request->clip() ? request->clip()->exactLength() : -1;
    held = ResidentMegabytes() - before;
    refusal = request->error();
  }
  state.SetLabel(refusal.substr(refusal.find(" is ") + 1));
  state.counters["file_GB"] = gigabytes;
  state.counters["refused"] = length < 0;
  state.counters["clip_minutes"] = length < 0 ? 0 : length / 60;
  state.counters["rss_growth_MB"] = held;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_HugeSparseGuide, 4GB, 4.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeSparseGuide, 1_9GB, 1.9)->Unit(benchmark::kMillisecond);

// Runs before the yardsticks, so the peak resident size is the clips' alone.
void BM_LoadGuide(benchmark::State& state, bool ogg) {
  const std::string& path = PathOf(ogg);
  auto audio = SdlAudio::Open(SdlAudio::Playback::Clock);
  if (!audio) return state.SkipWithError("no mixer");
  const double before = HeapKilobytes();
  double held = 0, length = 0;
  for (auto _ : state) {
    auto request = audio->LoadClipNow("file://" + path);
    if (!request->clip()) return state.SkipWithError(request->error().c_str());
    length = request->clip()->exactLength();
    held = HeapKilobytes() - before;
  }
  state.counters["file_MB"] = FileMegabytes(path);
  state.counters["length_error_ms"] = std::abs(length - kGuideSeconds) * 1000;
  state.counters["clip_heap_KB"] = held;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_LoadGuide, ogg, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGuide, wav, false)->Unit(benchmark::kMillisecond);

void BM_SeekTo60MinutesOnDevice(benchmark::State& state, bool ogg) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = SdlAudio::Open(SdlAudio::Playback::Device);
  if (!audio) return state.SkipWithError("no mixer");
  auto request =
      audio->LoadClipNow("file://" + PathOf(ogg));  // opens the device, with the driver named above
  unsetenv("SDL_AUDIODRIVER");
  if (!request->clip()) return state.SkipWithError(request->error().c_str());
  glendrow::platform::MixerOutput output;
  output.Start(*request->clip(), 0);
  double position = 0;
  for (auto _ : state) {
    output.Seek(3600);
    position = output.Position();
  }
  state.counters["position_error_ms"] = std::abs(position - 3600) * 1000;
}
BENCHMARK_CAPTURE(BM_SeekTo60MinutesOnDevice, ogg, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeekTo60MinutesOnDevice, wav, false)->Unit(benchmark::kMillisecond);

// Yardstick: the file's bytes in memory.
void BM_ReadWholeFile(benchmark::State& state, bool ogg) {
  const std::string& path = PathOf(ogg);
  const double before = ResidentMegabytes();
  double held = 0;
  for (auto _ : state) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
    held = ResidentMegabytes() - before;
  }
  state.counters["bytes_rss_MB"] = held;
}
BENCHMARK_CAPTURE(BM_ReadWholeFile, ogg, true)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWholeFile, wav, false)->Iterations(3)->Unit(benchmark::kMillisecond);

// Yardstick: the same mixer loading the guide whole, decoded into memory (a "chunk").
void BM_MixerLoadWhole(benchmark::State& state, bool ogg) {
  auto audio = SdlAudio::Open(SdlAudio::Playback::Clock);
  if (!audio) return state.SkipWithError("no mixer");
  auto opening = audio->LoadClipNow("file://" + PathOf(ogg));  // the mixer opens with the first clip
  const double before = ResidentMegabytes();
  double held = 0;
  for (auto _ : state) {
    Mix_Chunk* chunk = Mix_LoadWAV(PathOf(ogg).c_str());
    if (!chunk) return state.SkipWithError(Mix_GetError());
    held = ResidentMegabytes() - before;
    Mix_FreeChunk(chunk);
  }
  state.counters["chunk_rss_MB"] = held;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK_CAPTURE(BM_MixerLoadWhole, ogg, true)->Iterations(1)->Unit(benchmark::kMillisecond);
// (A 70-minute WAV loaded whole fails outright: the mixer runs out of memory converting it.)

// Yardstick: sox decoding the whole guide (to nothing), and the size of the sound decoded whole
// at the mixer's format (44.1 kHz, stereo, 16 bits).
void BM_SoxDecodeWhole(benchmark::State& state, bool ogg) {
  const std::string command = "sox '" + PathOf(ogg) + "' -t raw /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) return state.SkipWithError("sox failed");
  state.counters["decoded_whole_MB"] = kGuideSeconds * 44100 * 2 * 2 / 1048576.0;
}
BENCHMARK_CAPTURE(BM_SoxDecodeWhole, ogg, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoxDecodeWhole, wav, false)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return glendrow::bench::RunHarnessBenchmarks(argc, argv, "the audio service loading guides, run");
}
