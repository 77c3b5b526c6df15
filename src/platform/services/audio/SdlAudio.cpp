#include "platform/services/audio/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/audio/ClockOutput.h"
#include "platform/services/audio/MixerOutput.h"

namespace glendrow::platform {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 2048;

// The playback the process-wide mixer is open for, if it is open.
std::optional<SdlAudio::Playback> openMixer;

bool OpenMixer(SdlAudio::Playback playback) {
  // The dummy driver is chosen over whatever the environment names, and only for this open.
  if (playback == SdlAudio::Playback::Clock)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (playback == SdlAudio::Playback::Clock) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!open) return false;
  const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSamples, nullptr, changes) == 0) {
    openMixer = playback;
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Only a switch between device and clock playback (tests do it) pays for closing.
void CloseMixer() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  openMixer.reset();
}

// The mixer takes a file it cannot tell for a module and reads modules (and MIDI) whole, so only
// the formats it streams from the file are handed to it, told by their first bytes as it tells them.
bool StreamsFromTheFile(const std::string& path) {
  unsigned char head[12] = {};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(head), sizeof head);
  auto is = [&](std::size_t at, const char* magic) {
    return std::memcmp(head + at, magic, std::strlen(magic)) == 0;
  };
  return (is(0, "RIFF") && is(8, "WAVE")) || (is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC"))) ||
         is(0, "OggS") || is(0, "fLaC") || is(0, "ID3") || (head[0] == 0xFF && (head[1] & 0xFE) == 0xFA);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Playback playback) {
  return std::unique_ptr<SdlAudio>(new SdlAudio(playback));
}

std::optional<SdlAudio::Playback> SdlAudio::mixerPlayback() {
  return openMixer;
}

SdlAudio::~SdlAudio() {
  worker_.WaitIdle();
  for (Loaded& loaded : loaded_)
    if (loaded.music) Mix_FreeMusic(loaded.music);
  if (!openMixer) return;
  Mix_HaltMusic();
  for (auto& weak : clips_)
    if (auto clip = weak.lock()) clip->Release();
}

std::shared_ptr<AudioClipRequest> SdlAudio::LoadClip(const std::string& url) {
  auto request = std::make_shared<AudioClipRequest>(url);
  pending_.push_back(request);
  return request;
}

std::shared_ptr<AudioClipRequest> SdlAudio::LoadClipNow(const std::string& url) {
  auto request = LoadClip(url);
  Poll();
  WaitForLoads();
  Poll();
  return request;
}

std::unique_ptr<AudioOutput> SdlAudio::CreateOutput() {
  if (playback_ == Playback::Clock) return std::make_unique<ClockOutput>();
  return std::make_unique<MixerOutput>();
}

void SdlAudio::Poll() {
  CompleteLoaded();
  std::erase_if(pending_, [](const auto& request) { return request.use_count() == 1; });  // nobody waits
  if (pending_.empty() || !worker_.idle()) return;
  worker_.Submit([this, batch = std::move(pending_)]() mutable { LoadAll(std::move(batch)); });
  pending_.clear();
  if (!Time::clockStepped()) return;
  worker_.WaitIdle();
  CompleteLoaded();
}

void SdlAudio::LoadAll(std::vector<std::shared_ptr<AudioClipRequest>> batch) {
  for (auto& request : batch) {
    Loaded loaded = Load(std::move(request));
    std::lock_guard lock(loadedMutex_);
    loaded_.push_back(std::move(loaded));
  }
  // SDL keeps its error text per thread and frees it only for threads it made itself; the load
  // runs on a worker of ours, whose text would otherwise outlive it.
  SDL_TLSCleanup();
}

void SdlAudio::CompleteLoaded() {
  std::vector<Loaded> loaded;
  {
    std::lock_guard lock(loadedMutex_);
    loaded.swap(loaded_);
  }
  for (Loaded& item : loaded) {
    if (!item.music) {
      item.request->Complete(nullptr, item.error);
      continue;
    }
    auto clip = std::make_shared<AudioClip>(item.music, item.length, &Mix_FreeMusic);
    clips_.push_back(clip);
    item.request->Complete(std::move(clip), "");
  }
  std::erase_if(clips_, [](const std::weak_ptr<AudioClip>& clip) { return clip.expired(); });
}

std::string SdlAudio::PrepareMixer() {
  if (openMixer == playback_) return {};
  if (openMixer) CloseMixer();
  if (playback_ == Playback::Device && !OpenMixer(playback_)) {
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "); guides play silently");
    playback_ = Playback::Clock;
  }
  if (openMixer == playback_ || OpenMixer(playback_)) return {};
  return std::string("No audio output: ") + SDL_GetError();
}

SdlAudio::Loaded SdlAudio::Load(std::shared_ptr<AudioClipRequest> request) {
  Loaded loaded{std::move(request)};
  auto fail = [&loaded](std::string error) {
    loaded.error = std::move(error);
    return std::move(loaded);
  };
  const std::string& url = loaded.request->url();
  if (!url.starts_with(kFileScheme)) return fail("Not a local file: " + url);
  const std::string path = url.substr(kFileScheme.size());
  // Only a regular file: opening a pipe or a device could block the load for good.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return fail("No such file: " + path);
  if (const auto size = std::filesystem::file_size(path, error); !error && size > kLargestClipBytes)
    return fail("Audio file " + path + " is " + std::to_string(size) +
                " bytes; files over 2 GiB are not played");
  if (!StreamsFromTheFile(path))
    return fail("Cannot decode " + path + ": not a sound format that plays from the file");
  if (std::string noMixer = PrepareMixer(); !noMixer.empty()) return fail(noMixer);
  // Told by its contents, not by the name; the stream keeps the file open while the clip lives.
  Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!music) return fail(std::string("Cannot decode ") + path + ": " + Mix_GetError());
  const double length = Mix_MusicDuration(music);
  if (length < 0) {
    Mix_FreeMusic(music);
    return fail("The length of " + path + " is unknown");
  }
  loaded.music = music;
  loaded.length = length;
  return loaded;
}

}  // namespace glendrow::platform
