#pragma once
// Whether bytes are an audio file the app's audio guide player can open: they are written to a
// scratch file and loaded by the app's own audio service, on its silent clock playback.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace glendrow::platform {
class SdlAudio;
}

namespace glendrow::tools {

class AudioProbe {
 public:
  explicit AudioProbe(std::filesystem::path scratchFile);
  ~AudioProbe();
  AudioProbe(const AudioProbe&) = delete;
  AudioProbe& operator=(const AudioProbe&) = delete;

  // False when the audio service could not be opened, not even on the silent driver.
  bool available() const { return audio_ != nullptr; }
  bool Decodes(std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path scratchFile_;
  std::unique_ptr<platform::SdlAudio> audio_;
};

}  // namespace glendrow::tools
