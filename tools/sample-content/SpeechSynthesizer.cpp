/*
 * Drives espeak-ng and sox as external programs. Detect tries them once and records the voices and
 * format that work; Speak then relies on those findings for each guide. Speak is const and changes
 * none of them, so extension() and mimeType() keep matching the files it writes.
 */
#include "SpeechSynthesizer.h"

#include <system_error>

#include "Program.h"

namespace glendrow::sample {

namespace {

bool NonEmptyFile(const std::filesystem::path& path) {
  std::error_code error;
  // On failure file_size returns the largest possible value, so the size test alone would pass;
  // the error has to be checked too.
  return std::filesystem::file_size(path, error) > 0 && !error;
}

bool SpeakWav(const std::string& voice, const std::string& text, const std::filesystem::path& wav) {
  return RunProgram({"espeak-ng", "-v", voice, "-w", wav.string(), text}) == 0 && NonEmptyFile(wav);
}

}  // namespace

SpeechSynthesizer SpeechSynthesizer::Detect(const std::filesystem::path& scratchFolder) {
  SpeechSynthesizer speech;
  if (!ProgramOnPath("espeak-ng")) {
    speech.note_ = "espeak-ng is not installed, so no audio guides were made";
    return speech;
  }
  std::error_code error;
  std::filesystem::create_directories(scratchFolder, error);
  auto wav = scratchFolder / "probe.wav";
  auto ogg = scratchFolder / "probe.ogg";
  speech.lithuanian_ = SpeakWav("lt", "Labas", wav);
  speech.english_ = SpeakWav("en", "Hello", wav);
  // Needs the probe.wav left by the voice tests, so it must come after them and before the
  // removal.
  speech.ogg_ =
      ProgramOnPath("sox") && RunProgram({"sox", "-R", wav.string(), ogg.string()}) == 0 && NonEmptyFile(ogg);
  std::filesystem::remove(wav, error);
  std::filesystem::remove(ogg, error);
  if (speech.ogg_) {
    speech.extension_ = ".ogg";
    speech.mimeType_ = "audio/ogg";
  }
  if (!speech.lithuanian_ && !speech.english_) {
    speech.note_ = "espeak-ng could not speak here, so no audio guides were made";
  } else if (!speech.lithuanian_ || !speech.english_) {
    speech.note_ = std::string("espeak-ng has no ") + (speech.lithuanian_ ? "English" : "Lithuanian") +
                   " voice, so those audio guides were left out";
  }
  return speech;
}

bool SpeechSynthesizer::Speaks(const std::string& voice) const {
  // A voice other than "lt" or "en" is never spoken.
  return voice == "lt" ? lithuanian_ : voice == "en" ? english_ : false;
}

bool SpeechSynthesizer::Speak(const std::string& voice, const std::string& text,
                              const std::filesystem::path& target) const {
  if (!Speaks(voice)) return false;
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  bool done = false;
  if (ogg_) {
    auto wav = target;
    // For a.ogg the intermediate file is a.speech.wav in the same folder, so guides with different
    // targets do not share one.
    wav.replace_extension(".speech.wav");
    done = SpeakWav(voice, text, wav) && RunProgram({"sox", "-R", wav.string(), target.string()}) == 0 &&
           NonEmptyFile(target);
    std::filesystem::remove(wav, error);
  } else {
    done = SpeakWav(voice, text, target);
  }
  // A half-written file would lie in the storage without a record naming it.
  if (!done) std::filesystem::remove(target, error);
  return done;
}

}  // namespace glendrow::sample
