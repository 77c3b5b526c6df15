#pragma once
// Whether bytes decode as an audio file, by the audio library the app plays its guides with:
// the whole file is decoded once (on a silent audio device, so nothing is heard).

#include <cstdint>
#include <span>

namespace glendrow::tools {

class AudioProbe {
 public:
  AudioProbe();
  ~AudioProbe();
  AudioProbe(const AudioProbe&) = delete;
  AudioProbe& operator=(const AudioProbe&) = delete;

  // False when no audio device could be opened, not even a silent one.
  bool available() const { return open_; }
  bool Decodes(std::span<const std::uint8_t> bytes) const;

 private:
  bool open_ = false;
};

}  // namespace glendrow::tools
