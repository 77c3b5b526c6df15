#pragma once
// The object screen's audio guide player. It works by itself: when the screen comes up it takes
// the selected object and loads that object's guide in the current language from the cache; with
// no guide on the device in that language its controls stay hidden for the visit (the other
// language's guide is never played instead). Nothing plays until the visitor presses play.
//
// The scene binds the controls: the play button calls HandlePlayButton(), the slider's value
// change ChangeAudioTime(), the start and end of a drag on it PauseMusic() and PlayMusic().

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace glendrow::platform {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class AudioControler : public platform::Component {
 public:
  static constexpr const char* kPlayingSymbol = "||";
  static constexpr const char* kPausedSymbol = "\u25BA";

  platform::AudioSource* audioSource = nullptr;
  platform::Text* time = nullptr;
  platform::Text* ButtonText = nullptr;
  platform::Slider* slider = nullptr;
  platform::GameObject* playButton = nullptr;
  bool wasPlaying = false;
  bool completed = false;

  void Start() override;
  void Update() override;

  void HandlePlayButton();
  void PauseMusic();
  void PlayMusic();
  void ChangeAudioTime();
  void LoadAudioFile(const std::string& path);

  // A time span as "mm:ss": minutes and seconds components, hours dropped.
  static std::string FormatTime(double seconds);

 private:
  platform::Task LoadAudio(std::string audioFilePath);
  std::string SelectedGuidePath() const;
  void HideControls();
  bool HasClip() const;

  // Set while the per-frame step moves the slider after the playback.
  bool followingPlayback_ = false;
};

}  // namespace glendrow::screens
