#pragma once
// Audio on SDL2_mixer. One instance is in use at a time (the mixer is process-wide). Clips are
// mixer "music": decoded on the fly from the file, never read whole, with their exact length from
// the decoder. The mixer has one music channel, so one source plays at a time; a source that starts
// takes the channel from another.
//
// The mixer, and with it the audio device and SDL's audio thread, opens only when the first clip
// loads, so a run that plays no sound never opens a device. Once open it stays open for the rest of
// the process and the next instance reuses it: closing waits for the audio thread and the driver's
// drain (about a tenth of a second), which an exit need not pay. Destroying an instance halts its
// sound and frees its clips.
//
// A clip loads on a worker thread: opening the device (SDL probes the sound servers, a tenth of a
// second where none answers) and reading a file's length (an MP3 is scanned to its end) would
// stall the frame. Poll hands the pending requests to the worker when it is free and completes
// those it has loaded, so a request completes at a Poll after the one that took it; on a clock
// stepped by hand Poll waits for the load, so the request completes at that same Poll.
//
// Device playback sends the sound to the system's audio device (or, when none opens, falls back to
// clock playback with a warning). Clock playback opens the mixer on SDL's silent dummy driver (clips
// load and decode exactly as on a device) and advances each source's position with the engine's
// clock, so headless runs and tests are repeatable.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/audio/Audio.h"
#include "platform/services/images/LatestJobWorker.h"

struct _Mix_Music;

namespace glendrow::platform {

class SdlAudio : public Audio {
 public:
  enum class Playback { Device, Clock };

  // Larger files are refused rather than handed to a decoder.
  static constexpr std::uintmax_t kLargestClipBytes = std::uintmax_t(2) << 30;

  static std::unique_ptr<SdlAudio> Open(Playback playback);
  // The playback the process-wide mixer is open for; none before the first clip loads.
  static std::optional<Playback> mixerPlayback();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  std::shared_ptr<AudioClipRequest> LoadClip(const std::string& url) override;
  std::unique_ptr<AudioOutput> CreateOutput() override;
  void Poll() override;
  // Blocks until the batch in work, if any, is loaded; its requests complete at the next Poll.
  void WaitForLoads() { worker_.WaitIdle(); }
  // LoadClip, completed before it returns: for tools and benches that have no frames to wait in.
  std::shared_ptr<AudioClipRequest> LoadClipNow(const std::string& url);

 private:
  // What the worker made of one request: the music and its length, or the error.
  struct Loaded {
    std::shared_ptr<AudioClipRequest> request;
    _Mix_Music* music = nullptr;
    double length = 0;
    std::string error;
  };

  explicit SdlAudio(Playback playback) : playback_(playback) {}
  // The worker's job: each request of the batch loaded, in order.
  void LoadAll(std::vector<std::shared_ptr<AudioClipRequest>> batch);
  Loaded Load(std::shared_ptr<AudioClipRequest> request);
  void CompleteLoaded();
  // Opens the mixer for this instance's playback unless it is open for it already; the error
  // when no mixer opens.
  std::string PrepareMixer();

  Playback playback_;  // the worker's while a batch loads, the main thread's between
  std::vector<std::shared_ptr<AudioClipRequest>> pending_;
  std::vector<std::weak_ptr<AudioClip>> clips_;
  std::mutex loadedMutex_;
  std::vector<Loaded> loaded_;  // written by the worker, taken by Poll
  LatestJobWorker worker_;      // last: it stops before what its jobs write to goes
};

}  // namespace glendrow::platform
