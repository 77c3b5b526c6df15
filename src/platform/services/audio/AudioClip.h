#pragma once
// A decodable audio file opened for playback. The file is streamed: opening reads its headers
// (and, where the format needs it, an index for exact seeking), never the whole sound, so a long
// guide costs little memory. Made by an Audio service; the service frees the decoder when it
// closes, even while holders remain, and such a clip then plays nothing.

struct _Mix_Music;

namespace glendrow::platform {

class AudioClip {
 public:
  // `free` releases the decoder (the service's own call, so this class needs no mixer).
  AudioClip(_Mix_Music* music, double length, void (*free)(_Mix_Music*))
      : music_(music), length_(length), free_(free) {}
  ~AudioClip() { Release(); }
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Seconds.
  float length() const { return float(length_); }
  double exactLength() const { return length_; }
  // The decoder; null once the service has closed.
  _Mix_Music* music() const { return music_; }
  // Freeing the music that plays halts it first.
  void Release() {
    if (music_) free_(music_);
    music_ = nullptr;
  }

 private:
  _Mix_Music* music_;
  double length_;
  void (*free_)(_Mix_Music*);
};

}  // namespace glendrow::platform
