#pragma once
// A decodable audio file opened for playback. The file is streamed: opening reads its headers
// (and, where the format needs it, an index for exact seeking), never the whole sound, so a long
// guide costs little memory. Made by an Audio service; the service frees the decoder when it
// closes, even while holders remain, and such a clip then plays nothing.

struct _Mix_Music;

namespace glendrow::platform {

class AudioClip {
 public:
  AudioClip(_Mix_Music* music, double length) : music_(music), length_(length) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Seconds.
  float length() const { return float(length_); }
  double exactLength() const { return length_; }
  // The decoder; null once the service has closed.
  _Mix_Music* music() const { return music_; }
  void Release();

 private:
  _Mix_Music* music_;
  double length_;
};

}  // namespace glendrow::platform
