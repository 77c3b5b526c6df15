#pragma once
// Where one AudioSource's sound goes: the sound device, or nowhere with the position kept on the
// engine's clock (headless runs and tests). A source starts its output at a position and stops it
// again; the output tells how far the playback has got and whether it still runs.

namespace glendrow::platform {

class AudioClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Start(const AudioClip& clip, double position) = 0;
  virtual void Stop() = 0;
  // False once the clip has played to its end (or another source took the device).
  virtual bool Running() const = 0;
  // Seconds into the clip while running.
  virtual double Position() const = 0;
  virtual void Seek(double position) = 0;
};

}  // namespace glendrow::platform
