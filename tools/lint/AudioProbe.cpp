/*
 * Tries audio bytes by writing them to one scratch file, loading that through the audio service
 * and deleting it again; as the file is shared, calls must not overlap.
 */
#include "AudioProbe.h"

#include "platform/services/audio/SdlAudio.h"
#include "platform/services/storage/Files.h"

namespace glendrow::tools {

AudioProbe::AudioProbe(std::filesystem::path scratchFile)
    : scratchFile_(std::move(scratchFile)),
      audio_(platform::SdlAudio::Open(platform::SdlAudio::Playback::Clock)) {}

AudioProbe::~AudioProbe() {
  // A write that fails in Decodes returns before the delete there, so whatever it left behind goes
  // here.
  platform::Files::Delete(scratchFile_.string());
}

bool AudioProbe::Decodes(std::span<const std::uint8_t> bytes) const {
  if (!audio_ || !platform::Files::WriteBytes(scratchFile_.string(), bytes)) return false;
  auto request = audio_->LoadClipNow("file://" + scratchFile_.string());
  const bool opened = request->isDone() && request->clip() != nullptr;
  platform::Files::Delete(scratchFile_.string());
  return opened;
}

}  // namespace glendrow::tools
