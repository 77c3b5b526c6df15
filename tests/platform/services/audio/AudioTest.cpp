#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/services/audio/AudioSource.h"
#include "platform/services/audio/SdlAudio.h"
#include "support/AudioFiles.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

using platform::AudioClipRequest;
using platform::AudioSource;
using platform::SdlAudio;

class AudioTest : public ::testing::Test {
 protected:
  void Open(SdlAudio::Playback playback = SdlAudio::Playback::Clock) {
    audio = SdlAudio::Open(playback);
    ASSERT_NE(audio, nullptr);
    platform::Audio::SetInstance(audio.get());
  }
  ~AudioTest() override {
    f.engine.Shutdown();
    platform::Audio::SetInstance(nullptr);
  }
  std::shared_ptr<AudioClipRequest> Load(const std::string& url) {
    auto request = audio->LoadClip(url);
    EXPECT_FALSE(request->isDone());  // completed between frames, never inside the call
    audio->Poll();
    EXPECT_TRUE(request->isDone());
    return request;
  }
  std::string Wav(const char* name, double seconds) {
    auto path = dir.path() / name;
    EXPECT_TRUE(WriteWav(path, seconds));
    return path.string();
  }
  AudioSource& Source() { return platform::GameObject::Create("Player").AddComponent<AudioSource>(); }

  TempDir dir;
  EngineFixture f;
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(AudioTest, ClipsHaveTheExactLengthOfTheirFile) {
  Open();
  const std::string wav = Wav("guide.wav", 3.5);
  const auto ogg = dir.path() / "guide.ogg";
  ASSERT_TRUE(WavToOgg(wav, ogg));
  // A file named for another format is still told by its contents.
  const auto misnamed = dir.path() / "guide.mp3";
  std::filesystem::copy_file(ogg, misnamed);
  for (const std::string& path : {wav, ogg.string(), misnamed.string()}) {
    auto request = Load("file://" + path);
    ASSERT_NE(request->clip(), nullptr) << path << ": " << request->error();
    EXPECT_EQ(request->error(), "");
    EXPECT_NEAR(request->clip()->exactLength(), 3.5, 1e-6) << path;
  }
}

TEST_F(AudioTest, UnplayableFilesGiveAnErrorAndNoClip) {
  Open();
  std::ofstream(dir.path() / "empty.ogg").close();
  std::ofstream(dir.path() / "noise.ogg") << "this is not a sound";
  const std::string gone = Wav("gone.wav", 1);
  std::filesystem::remove(gone);
  const auto pipe = dir.path() / "pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // opening it would wait for a writer for ever
  struct Case {
    std::string url, error;
  };
  const std::string d = dir.str();
  const std::vector<Case> cases = {
      {"file://" + d + "/empty.ogg", "Cannot decode " + d + "/empty.ogg: "},
      {"file://" + d + "/noise.ogg", "Cannot decode " + d + "/noise.ogg: "},
      {"file://" + gone, "No such file: " + gone},
      {"file://" + d, "No such file: " + d},
      {"file://" + pipe.string(), "No such file: " + pipe.string()},
      {"file://", "No such file: "},
      {"http://127.0.0.1:1/guide.ogg", "Not a local file: http://127.0.0.1:1/guide.ogg"},
  };
  for (const auto& c : cases) {
    auto request = Load(c.url);
    EXPECT_EQ(request->clip(), nullptr) << c.url;
    EXPECT_TRUE(request->error().starts_with(c.error)) << c.url << " gave " << request->error();
  }
}

TEST_F(AudioTest, ClockSourcePlaysPausesResumesAndRewindsAtTheEnd) {
  Open();
  AudioSource& source = Source();
  f.Step();
  source.Play();  // no clip yet: nothing happens
  EXPECT_FALSE(source.isPlaying());
  source.SetClip(Load("file://" + Wav("guide.wav", 2))->clip());
  source.SetTime(0.5f);
  source.Play();
  f.Step(0.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.75f);
  source.Pause();
  f.Step(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.75f);
  source.SetTime(1.5f);
  source.Play();
  f.Step(0.25);
  EXPECT_FLOAT_EQ(source.time(), 1.75f);
  f.Step(0.25);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
  source.SetTime(5);  // beyond the end: held at it
  EXPECT_FLOAT_EQ(source.time(), 2);
  source.SetTime(-1);
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioTest, ClosingTheServiceBeforeItsClipsLeavesThemSilent) {
  Open();
  AudioSource& source = Source();
  f.Step();
  auto clip = Load("file://" + Wav("guide.wav", 1))->clip();
  source.SetClip(clip);
  audio.reset();
  EXPECT_EQ(clip->music(), nullptr);
  source.Play();
  f.Step();
  EXPECT_FALSE(source.isPlaying());
  // A request dropped before the next frame is never loaded.
  Open();
  audio->LoadClip("file://" + Wav("other.wav", 1));
  audio->Poll();
}

// Where frames run on the real clock, the Poll that hands a request over does not wait for the
// device to open or the file to be read: the request completes at the first Poll after its load,
// and one that comes while a load is in work waits for the next.
TEST_F(AudioTest, OnTheRealClockALoadCompletesAtAPollAfterTheOneThatTookIt) {
  Open();
  f.clock.ActAsSystemClock();
  auto first = audio->LoadClip("file://" + Wav("first.wav", 2));
  audio->Poll();
  auto second = audio->LoadClip("file://" + Wav("second.wav", 3));
  EXPECT_FALSE(first->isDone()) << "not completed in the Poll that took it";
  audio->WaitForLoads();
  EXPECT_FALSE(first->isDone()) << "completed only at a Poll";
  audio->Poll();
  ASSERT_TRUE(first->isDone());
  ASSERT_NE(first->clip(), nullptr);
  EXPECT_NEAR(first->clip()->exactLength(), 2, 0.001);
  EXPECT_FALSE(second->isDone()) << "it came while the first loaded";
  audio->WaitForLoads();
  audio->Poll();
  ASSERT_TRUE(second->isDone());
  ASSERT_NE(second->clip(), nullptr);
  EXPECT_NEAR(second->clip()->exactLength(), 3, 0.001);
}

// The device path on SDL's dummy device, which consumes sound at the real rate.
TEST_F(AudioTest, DeviceSourceStartsAtItsPositionAndEndsWithTheClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Open(SdlAudio::Playback::Device);
  AudioSource& source = Source();
  AudioSource& other = Source();
  f.Step();
  auto clip = Load("file://" + Wav("guide.wav", 5))->clip();
  unsetenv("SDL_AUDIODRIVER");  // read when the first clip opens the device
  source.SetClip(clip);
  source.SetTime(1);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The device plays at the real rate, so on a loaded machine any amount of it may
  // have played by now: only where it started is certain.
  EXPECT_GE(source.time(), 1);
  EXPECT_LE(source.time(), 5);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_GE(source.time(), 1);
  source.SetTime(4.8f);
  source.Play();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (source.isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
  // One music channel: a source that starts takes it over.
  source.Play();
  other.SetClip(clip);
  other.Play();
  EXPECT_TRUE(other.isPlaying());
  EXPECT_FALSE(source.isPlaying());
  // A source put away (its object hidden, or its scene left) ends its sound.
  other.gameObject().SetActive(false);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The device opens with the first clip, not with the service or its outputs, and stays open for
// the next service of the same playback; a service of the other playback reopens it.
TEST_F(AudioTest, TheMixerOpensWithTheFirstClipAndOutlivesItsService) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Open(SdlAudio::Playback::Device);
  ASSERT_NE(Load("file://" + Wav("device.wav", 1))->clip(), nullptr);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(SdlAudio::mixerPlayback(), SdlAudio::Playback::Device);
  audio.reset();
  EXPECT_EQ(SdlAudio::mixerPlayback(), SdlAudio::Playback::Device) << "closed with its service";

  Open(SdlAudio::Playback::Clock);
  Source();
  f.Step();
  audio->Poll();
  EXPECT_EQ(SdlAudio::mixerPlayback(), SdlAudio::Playback::Device) << "opened before a clip loaded";
  auto clip = Load("file://" + Wav("clock.wav", 1))->clip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(SdlAudio::mixerPlayback(), SdlAudio::Playback::Clock);
  audio.reset();
  EXPECT_EQ(clip->music(), nullptr);
  Open(SdlAudio::Playback::Clock);
  EXPECT_NE(Load("file://" + Wav("again.wav", 1))->clip(), nullptr);
  EXPECT_EQ(SdlAudio::mixerPlayback(), SdlAudio::Playback::Clock);
}

// Files the decoders would read whole (a module, as the mixer takes any unknown file for one) or
// that are too large are refused before a decoder sees them; sparse files make the sizes cheap.
TEST_F(AudioTest, HugeFilesAndFilesThatWouldBeReadWholeAreRefused) {
  Open();
  auto sparse = [&](const char* name, std::uintmax_t size, const std::string& head) {
    const auto path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << head;
    std::filesystem::resize_file(path, size);
    return path.string();
  };
  const std::string riff = std::string("RIFF\xff\xff\xff\xffWAVE", 12);
  struct Case {
    std::string path, error;
  };
  const Case cases[] = {
      {sparse("huge.wav", std::uintmax_t(4) << 30, riff),
       "Audio file " + dir.str() + "/huge.wav is 4294967296 bytes; files over 2 GiB are not played"},
      {sparse("just-over.ogg", SdlAudio::kLargestClipBytes + 1, "OggS"),
       "Audio file " + dir.str() + "/just-over.ogg is 2147483649 bytes; files over 2 GiB are not played"},
      {sparse("zeros.ogg", std::uintmax_t(1) << 30, ""),
       "Cannot decode " + dir.str() + "/zeros.ogg: not a sound format that plays from the file"},
      {sparse("tune.mid", 4096, "MThd"),
       "Cannot decode " + dir.str() + "/tune.mid: not a sound format that plays from the file"},
  };
  for (const Case& c : cases) {
    auto request = Load("file://" + c.path);
    EXPECT_EQ(request->clip(), nullptr) << c.path;
    EXPECT_EQ(request->error(), c.error);
  }
}

}  // namespace
}  // namespace glendrow::test
