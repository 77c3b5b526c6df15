#pragma once
// Builds the audio guide player into a strip of the object screen: the play/pause button at the
// left, the position slider across the middle and the time read-out at the right, under one object
// "AudioPlayer" stretched over `parent` that carries the AudioSource and the AudioControler with
// the controls bound. The caller sizes and places `parent` (a strip kHeight units high: a finger's).

#include "screens/common/Theme.h"

namespace glendrow::platform {
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::screens {

class AudioControler;

class AudioPlayerBuilder {
 public:
  static constexpr float kHeight = theme::kMinTouchHeight;

  static AudioControler& Build(platform::GameObject& parent);
};

}  // namespace glendrow::screens
