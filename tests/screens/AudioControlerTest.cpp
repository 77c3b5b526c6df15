/*
 * Plays audio guides through the real player screen on a stepped engine and checks what the
 * slider, read-out, button and log show. A test writes WAV files into the temp folder, points the
 * only object's lt_audio or en_audio at one, enters the Player scene and steps frames by hand.
 * Playback moves with the stepped time, so a step of 2 s plays 2 s of the guide. The scene is
 * built in one frame, set up in the next and loaded in a later one, so frames must be counted
 * before the controls are read. Tests with several cases shut the engine down after each one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RoutesObjectsFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/audio/AudioSource.h"
#include "platform/services/audio/SdlAudio.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/object/AudioControler.h"
#include "screens/object/AudioPlayerBuilder.h"
#include "support/AudioFiles.h"

namespace glendrow::test {
namespace {

using platform::LogLevel;
using screens::AudioControler;

class AudioControlerTest : public RoutesObjectsFixture {
 protected:
  AudioControlerTest() {
    audio = platform::SdlAudio::Open(platform::SdlAudio::Playback::Clock);
    platform::Audio::SetInstance(audio.get());
    // The load finishes during a later frame, so the audio is polled in each frame's Requests
    // phase.
    f.engine.AddHook(platform::FramePhase::Requests, [this] { audio->Poll(); });
    f.engine.scenes().Register("Player", [this](platform::Scene&) {
      auto& canvas = screens::ScreenCanvas::Create();
      AudioControler& built = screens::AudioPlayerBuilder::Build(canvas);
      // A marker the player itself does not write: while it is still "?", the player has not
      // touched the button.
      built.ButtonText->text = initialSymbol;
    });
    Fill({{1, "Maršrutas", "Route", {{10, "Objektas", "Object"}}}});
  }
  ~AudioControlerTest() override {
    // The engine belongs to the base fixture and would outlive audio, so it stops here first; the
    // global pointer is then cleared before the unique_ptr frees what it points to.
    f.engine.Shutdown();
    platform::Audio::SetInstance(nullptr);
  }

  content::RouteSubCategory& object() { return *(*stores.routes.routes)[0]->routeObjects[0]; }
  // The length of the file in samples is seconds times rate, so a low rate keeps a long guide
  // small: 3800 s at 200 Hz is 760,000 samples.
  std::string Guide(const char* name, double seconds, std::uint32_t rate = 8000) {
    const auto path = dir.path() / name;
    EXPECT_TRUE(WriteWav(path, seconds, rate));
    return path.string();
  }
  // The player's scene is built at the end of the first frame; its set-up runs in the next.
  void Enter(int selectedObject = 0) {
    f.engine.LoadFirstScene("Start");
    f.Step();
    // The selection is set while Start is up, so that it is in place when the player's set-up
    // reads it. An index of -1 means no object is selected.
    manager()->selectedRoute = 0;
    manager()->selectedObject = selectedObject;
    f.engine.scenes().LoadScene("Player");
    f.Step(0.01);
  }
  // Enters and waits out the load.
  AudioControler& Loaded(const std::string& ltGuide) {
    object().lt_audio = ltGuide;
    Enter();
    // The first step completes the load, the second leaves a frame for the button to take its
    // symbol.
    f.Steps(2, 0.01);
    return controls();
  }
  AudioControler& controls() {
    auto* found = platform::FindObjectOfType<AudioControler>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static bool Shown(const AudioControler& c) {
    return c.playButton->activeSelf() && c.slider->gameObject().activeSelf() &&
           c.time->gameObject().activeSelf();
  }

  std::unique_ptr<platform::SdlAudio> audio;
  std::string initialSymbol = "?";
};

TEST(AudioControlerFormat, TimeReadOutIsMinutesAndSecondsWithoutHours) {
  // The time is rounded to milliseconds and then cut to whole seconds: 59.9994 stays 59, while
  // 59.9996 becomes 60.000 and reads 01:00. Whole hours drop out, so 3723 s, which is 1 h 2 min 3
  // s, reads 02:03.
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "00:00"},    {0.99, "00:00"}, {62.5, "01:02"},    {125, "02:05"},     {599.4, "09:59"},
      {3600, "00:00"}, {3723, "02:03"}, {59.9994, "00:59"}, {59.9996, "01:00"}, {86399, "59:59"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(AudioControler::FormatTime(seconds), text) << seconds;
}

TEST_F(AudioControlerTest, PlaysOnlyTheGuideOfTheCurrentLanguage) {
  const std::string lt = Guide("lt.wav", 2), en = Guide("en.wav", 3);
  struct Case {
    std::string language, ltAudio, enAudio;
    int selectedObject;
    std::string loaded;  // empty: the controls are hidden and nothing loads
  };
  // An empty path for the current language does not fall back to the other guide. An unknown
  // language or a selection of -1 loads nothing either.
  const std::vector<Case> cases = {
      {"Lithuanian", lt, en, 0, lt}, {"English", lt, en, 0, en}, {"English", lt, "", 0, ""},
      {"Lithuanian", "", en, 0, ""}, {"Deutsch", lt, en, 0, ""}, {"Lithuanian", lt, en, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language + " lt=" + c.ltAudio + " en=" + c.enAudio);
    localisation.SetLanguage(c.language);
    object().lt_audio = c.ltAudio;
    object().en_audio = c.enAudio;
    // Capturing starts before Enter because the set-up already logs the load.
    platform::LogCapture log;
    Enter(c.selectedObject);
    f.Steps(3, 0.01);
    AudioControler& player = controls();
    EXPECT_EQ(Shown(player), !c.loaded.empty());
    EXPECT_EQ(player.completed, !c.loaded.empty());
    EXPECT_EQ(log.Count("Audio file " + c.loaded), c.loaded.empty() ? 0 : 1);
    EXPECT_EQ(log.Count("Loading!"), c.loaded.empty() ? 0 : 1);
    if (!c.loaded.empty()) {
      // The guides differ in length, 2 s and 3 s, so the clip's length proves which file was
      // loaded.
      EXPECT_FLOAT_EQ(player.audioSource->clip()->length(), c.loaded == lt ? 2 : 3);
    }
    f.engine.Shutdown();
  }
}

TEST_F(AudioControlerTest, LoadingLogsAtErrorLevelAndLeavesTheButtonAlone) {
  object().lt_audio = Guide("lt.wav", 2);
  platform::LogCapture log;
  Enter();
  AudioControler& player = controls();
  EXPECT_FALSE(player.completed);
  EXPECT_EQ(player.ButtonText->text, "?");
  f.Step(0.01);
  EXPECT_TRUE(player.completed);
  // A load that succeeds also writes these three progress messages at error level, in this order.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Loading!", "Audio file " + object().lt_audio, "Loading"}));
  f.Step(0.01);
  EXPECT_EQ(player.ButtonText->text, AudioControler::kPausedSymbol);
  EXPECT_EQ(player.audioSource->time(), 0);
  EXPECT_FALSE(player.wasPlaying);
}

TEST_F(AudioControlerTest, UnplayableGuidesLogTheErrorAndLeaveTheControlsInactive) {
  // Three ways to fail: a file of no bytes, a RIFF header with no sound behind it, and a path
  // whose file has been deleted.
  std::ofstream(dir.path() / "empty.ogg").close();
  std::ofstream(dir.path() / "noise.wav") << "RIFF but nothing else";
  const std::string gone = Guide("gone.wav", 1);
  std::filesystem::remove(gone);
  for (const std::string& path :
       {(dir.path() / "empty.ogg").string(), (dir.path() / "noise.wav").string(), gone}) {
    SCOPED_TRACE(path);
    platform::LogCapture log;
    AudioControler& player = Loaded(path);
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.back().starts_with("Error occured! ")) << errors.back();
    EXPECT_TRUE(errors.back().find(path) != std::string::npos) << errors.back();
    EXPECT_FALSE(player.completed);
    EXPECT_TRUE(Shown(player));
    // The controls stay visible after a failed load, so each is tried: play, a seek, and the
    // slider's end, which rewinds a loaded clip. None may start playback or change the button.
    player.HandlePlayButton();
    player.slider->SetValue(0.5f);
    player.slider->SetValue(1);
    f.Steps(5, 0.1);
    EXPECT_FALSE(player.audioSource->isPlaying());
    EXPECT_EQ(player.ButtonText->text, "?");
    f.engine.Shutdown();
  }
}

TEST_F(AudioControlerTest, SliderSeeksWithinTheClipAndItsEndRewinds) {
  struct Case {
    double length;
    float value;
    float position, sliderAfter;
    const char* readOut;
  };
  // The position is value times length: 0.5 of 125 s is 62.5 s, shown as 01:02. At 0.995 of a 1 s
  // clip the seek is held at 0.99 s, short of the end, while the slider keeps its value. A value
  // of exactly 1 stops playback and puts both position and slider back to 0.
  const std::vector<Case> cases = {
      {125, 0.5f, 62.5f, 0.5f, "01:02"},
      {1, 0.995f, 0.99f, 0.995f, "00:00"},
      {125, 0.25f, 31.25f, 0.25f, "00:31"},
      {125, 1, 0, 0, "00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.value));
    AudioControler& player = Loaded(Guide("guide.wav", c.length));
    player.HandlePlayButton();
    f.Step(0.01);
    ASSERT_TRUE(player.audioSource->isPlaying());
    player.slider->SetValue(c.value);
    EXPECT_FLOAT_EQ(player.audioSource->time(), c.position);
    EXPECT_FLOAT_EQ(player.slider->value(), c.sliderAfter);
    EXPECT_EQ(player.time->text, c.readOut);
    EXPECT_EQ(player.audioSource->isPlaying(), c.value < 1);
    f.engine.Shutdown();
  }
}

TEST_F(AudioControlerTest, ReadOutFollowsPlaybackAndADragResumesOnlyWhatPlayed) {
  AudioControler& player = Loaded(Guide("guide.wav", 10));
  player.HandlePlayButton();
  f.Step(2);
  EXPECT_EQ(player.ButtonText->text, AudioControler::kPlayingSymbol);
  EXPECT_NEAR(player.slider->value(), 0.2, 1e-3);
  EXPECT_EQ(player.time->text, "00:02");

  player.PauseMusic();  // drag begins
  EXPECT_TRUE(player.wasPlaying);
  player.slider->SetValue(0.5f);
  player.PlayMusic();  // drag ends
  f.Step(1);
  EXPECT_TRUE(player.audioSource->isPlaying());
  // The seek to 0.5 of 10 s gives 5 s, and the resumed second makes it 6.
  EXPECT_NEAR(player.audioSource->time(), 6, 1e-3);
  EXPECT_EQ(player.time->text, "00:06");

  player.HandlePlayButton();
  f.Step(0.1);
  EXPECT_EQ(player.ButtonText->text, AudioControler::kPausedSymbol);
  // The guide is already paused here, so wasPlaying becomes false and the PlayMusic that ends the
  // drag starts nothing; the seek to 1 s still holds.
  player.PauseMusic();
  EXPECT_FALSE(player.wasPlaying);
  player.slider->SetValue(0.1f);
  player.PlayMusic();
  f.Step(0.1);
  EXPECT_FALSE(player.audioSource->isPlaying());
  EXPECT_EQ(player.time->text, "00:01");
}

TEST_F(AudioControlerTest, AGuideLongerThanAnHourShowsMinutesAndSeconds) {
  AudioControler& player = Loaded(Guide("long.wav", 3800, 200));
  player.audioSource->SetTime(3723.2f);
  player.HandlePlayButton();
  f.Step(0.1);
  EXPECT_EQ(player.time->text, "02:03");
  EXPECT_NEAR(player.slider->value(), 3723.3 / 3800, 1e-5);
}

// The slider follows the playback every frame; that must not hold the playback back from its end.
TEST_F(AudioControlerTest, AClipPlaysOutToItsEnd) {
  AudioControler& player = Loaded(Guide("short.wav", 1));
  player.slider->SetValue(0.995f);
  EXPECT_FLOAT_EQ(player.audioSource->time(), 0.99f);
  player.HandlePlayButton();
  // Five steps make 0.02 s, twice the 0.01 s left to play. If the slider's own update counted as a
  // seek, the hold at 0.99 s would pull the position back each frame and the clip would not end.
  f.Steps(5, 0.004);
  EXPECT_FALSE(player.audioSource->isPlaying());
  EXPECT_EQ(player.audioSource->time(), 0);
  f.Step(0.01);
  EXPECT_EQ(player.ButtonText->text, AudioControler::kPausedSymbol);
}

}  // namespace
}  // namespace glendrow::test
