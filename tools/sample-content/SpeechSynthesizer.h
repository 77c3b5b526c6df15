#pragma once
// Speaks the audio guides with espeak-ng and, where sox can write Ogg Vorbis here, keeps them as
// .ogg (a tenth of the size); otherwise as .wav. Which of that works is found out once, by trying.
// sox runs in its repeatable mode, so the same text gives the same bytes on every run.

#include <filesystem>
#include <string>

namespace glendrow::sample {

class SpeechSynthesizer {
 public:
  // Tries both voices and the Ogg conversion, leaving nothing behind in the scratch folder.
  static SpeechSynthesizer Detect(const std::filesystem::path& scratchFolder);

  bool Speaks(const std::string& voice) const;
  const std::string& extension() const { return extension_; }
  const std::string& mimeType() const { return mimeType_; }
  // A sentence for the user about what is missing; empty when everything works.
  const std::string& note() const { return note_; }

  bool Speak(const std::string& voice, const std::string& text, const std::filesystem::path& target) const;

 private:
  bool lithuanian_ = false;
  bool english_ = false;
  bool ogg_ = false;
  std::string extension_ = ".wav";
  std::string mimeType_ = "audio/wav";
  std::string note_;
};

}  // namespace glendrow::sample
