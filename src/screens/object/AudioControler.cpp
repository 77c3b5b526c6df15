/*
 * Loads a sound clip in a coroutine and keeps a play button, a slider and a time label in step
 * with its playback. Start chooses the file, LoadAudio sets completed once a clip is there, and
 * from then on Update moves the slider, whose change handler ChangeAudioTime also writes the
 * label. followingPlayback_ tells that handler whether the move came from Update or from
 * elsewhere.
 */
#include "screens/object/AudioControler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/audio/Audio.h"
#include "platform/services/audio/AudioSource.h"
#include "platform/services/locale/Localisation.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {

using platform::Localisation;
using platform::Log;

void AudioControler::Start() {
  completed = false;
  const std::string path = SelectedGuidePath();
  // No load is started in this case, so completed stays false and Update does nothing.
  if (path.empty()) return HideControls();
  StartCoroutine(LoadAudio(path));
  if (audioSource) audioSource->SetTime(0);
  wasPlaying = false;
}

std::string AudioControler::SelectedGuidePath() const {
  auto* manager = state::RouteAndObjectManager::Instance();
  const auto object = manager ? manager->GetSelectedObject() : nullptr;
  if (!object) return {};
  const std::string language = Localisation::Current();
  if (language == Localisation::kLithuanian) return object->lt_audio;
  if (language == Localisation::kEnglish) return object->en_audio;
  // A language other than these two counts as having no guide.
  return {};
}

void AudioControler::HideControls() {
  if (playButton) playButton->SetActive(false);
  if (slider) slider->gameObject().SetActive(false);
  if (time) time->gameObject().SetActive(false);
}

void AudioControler::LoadAudioFile(const std::string& path) {
  StartCoroutine(LoadAudio(path));
}

// The path is taken by value because the coroutine outlives the call: a reference to Start's local
// string would dangle after the first co_await.
platform::Task AudioControler::LoadAudio(std::string audioFilePath) {
  Log::Error("Loading!");
  Log::Error("Audio file " + audioFilePath);
  auto* audio = platform::Audio::Instance();
  auto request = audio ? audio->LoadClip("file://" + audioFilePath) : nullptr;
  if (!request) {
    Log::Error("Error occured! There is no audio output");
    co_return;
  }
  while (!request->isDone()) {
    Log::Error("Loading");
    co_await platform::NextFrame{};
  }
  if (!request->error().empty()) Log::Error("Error occured! " + request->error());
  if (audioSource) audioSource->SetClip(request->clip());
  // Set only for a real clip, so after a failed load Update leaves the symbol and slider alone.
  if (request->clip()) completed = true;
}

bool AudioControler::HasClip() const {
  return audioSource && audioSource->clip();
}

void AudioControler::Update() {
  if (!completed || !HasClip()) return;
  if (ButtonText) ButtonText->text = audioSource->isPlaying() ? kPlayingSymbol : kPausedSymbol;
  const float position = audioSource->time();
  // At position 0 the slider is left where it is, so a place chosen before playback is not pulled
  // back to the start. Otherwise 30 seconds into a 120 second clip sets it to 0.25.
  if (position != 0 && slider) {
    followingPlayback_ = true;
    slider->SetValue(position / audioSource->clip()->length());
    followingPlayback_ = false;
  }
}

void AudioControler::HandlePlayButton() {
  if (!audioSource) return;
  if (audioSource->isPlaying())
    audioSource->Pause();
  else
    audioSource->Play();
}

void AudioControler::PauseMusic() {
  if (audioSource && audioSource->isPlaying()) {
    audioSource->Pause();
    // Remembers that the drag interrupted playback, so PlayMusic resumes only what was playing and
    // a paused guide stays paused after a drag.
    wasPlaying = true;
  } else {
    wasPlaying = false;
  }
}

void AudioControler::PlayMusic() {
  if (audioSource && !audioSource->isPlaying() && wasPlaying) audioSource->Play();
}

void AudioControler::ChangeAudioTime() {
  if (!HasClip() || !slider) return;
  const float length = audioSource->clip()->length();
  const float value = slider->value();
  // A move of the slider that follows the playback needs no seek: the playback is already there,
  // and a seek every frame would make the stream stutter.
  if (value < 1 && !followingPlayback_) audioSource->SetTime(std::min(length * value, length - 0.01f));
  // The far end means finished: the guide is rewound and paused, ready to be played from the
  // start.
  if (value == 1) {
    audioSource->SetTime(0);
    slider->SetValue(0);
    audioSource->Pause();
  }
  const float position = audioSource->time();
  // While the source reports 0, the label shows the time the slider points at.
  const double span = position != 0 ? position : slider->value() * length;
  if (time) time->text = FormatTime(span);
}

std::string AudioControler::FormatTime(double seconds) {
  // A span keeps whole milliseconds, rounded half away from zero.
  const long long milliseconds = std::llround(seconds * 1000);
  // Rounding comes first, so 59.9996 seconds shows "01:00". 3725.5 seconds is 62 minutes and 5
  // seconds, and with the hour dropped it shows "02:05".
  const long long whole = milliseconds / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace glendrow::screens
