/*
 * Assembles the audio guide strip: a square play button at the left, a time label at the right and
 * a slider filling the space between. Build creates the player object with its AudioSource and
 * AudioControler first, because each of the three builders hangs its part under that object,
 * stores a pointer to it in the controls and, where there is input, binds its events to them.
 */
#include "screens/object/AudioPlayerBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/audio/AudioSource.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"
#include "screens/object/AudioControler.h"

namespace glendrow::screens {

using platform::GameObject;

namespace {

// Used twice: as the label's width and as the room the slider leaves free at its right, so the two
// cannot overlap.
constexpr float kTimeWidth = 200;
constexpr float kTrackHeight = 24;
constexpr float kHandleWidth = 48;

void BuildPlayButton(GameObject& player, AudioControler& controls) {
  GameObject& object = GameObject::CreateUI("PlayButton", &player);
  Layout::Place(object, {0, 0.5f}, {0, 0}, {AudioPlayerBuilder::kHeight, AudioPlayerBuilder::kHeight});
  auto& face = object.AddComponent<platform::Image>();
  face.SetColor(theme::kEmber);
  auto& button = object.AddComponent<platform::Button>();
  button.targetGraphic = &face;
  // The listener holds the controls by reference, so they must live as long as the button; both
  // belong to the same player object.
  button.onClick.AddListener([&controls] { controls.HandlePlayButton(); });
  // A plain label: the player writes the symbol, whatever the language.
  platform::Text& symbol = Labels::Create(object, "ButtonText", AudioControler::kPausedSymbol,
                                          theme::kButtonTextSize, theme::kParchment);
  symbol.alignH = platform::TextAlignH::Center;
  symbol.alignV = platform::TextAlignV::Middle;
  // The symbol lies over the button's face and must not catch the tap meant for it.
  symbol.SetRaycastTarget(false);
  controls.playButton = &object;
  controls.ButtonText = &symbol;
}

// Adds a plain coloured image and returns its rectangle; anchors and size are left to the caller.
platform::RectTransform& AddBar(GameObject& parent, const char* name, platform::Color color) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  object.AddComponent<platform::Image>().SetColor(color);
  return *object.rectTransform();
}

void BuildSlider(GameObject& player, AudioControler& controls) {
  GameObject& object = GameObject::CreateUI("Slider", &player);
  // The button is as wide as the strip is high, so the slider begins one gap after it.
  const float left = AudioPlayerBuilder::kHeight + theme::kGap;
  object.rectTransform()->Stretch(left, 0, kTimeWidth + theme::kGap, 0);
  // A clear face over the strip's height, so the whole of it takes a finger.
  object.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  auto& slider = object.AddComponent<platform::Slider>();

  platform::RectTransform& track = AddBar(object, "Track", theme::kMoss);
  // Anchored to both sides, the track takes the slider's full width; the zero in its size adds
  // nothing to that.
  track.SetAnchors({0, 0.5f}, {1, 0.5f});
  track.SetSizeDelta({0, kTrackHeight});
  platform::RectTransform& fill = AddBar(object, "Fill", theme::kEmber);
  // Both anchors sit at the left edge with no width, so the fill starts out empty; the slider
  // receives it below as its fillRect.
  fill.SetAnchors({0, 0.5f}, {0, 0.5f});
  fill.SetSizeDelta({0, kTrackHeight});
  platform::RectTransform& handle = AddBar(object, "Handle", theme::kParchment);
  handle.SetSizeDelta({kHandleWidth, AudioPlayerBuilder::kHeight * 0.6f});
  // The bars are only drawn; touches go to the clear face behind them, which covers the full
  // height and not just the 24 of the track.
  for (auto* bar : {&track, &fill, &handle})
    bar->gameObject().GetComponent<platform::Image>()->SetRaycastTarget(false);

  slider.fillRect = &fill;
  slider.handleRect = &handle;
  // This fires for moves made by Update too, so the value is not passed on: ChangeAudioTime reads
  // the slider itself and tells the two cases apart.
  slider.onValueChanged.AddListener([&controls](float) { controls.ChangeAudioTime(); });
  // The two drag events belong together: the first notes whether the guide was playing and the
  // second resumes it only then.
  slider.onBeginDrag.AddListener([&controls] { controls.PauseMusic(); });
  slider.onEndDrag.AddListener([&controls] { controls.PlayMusic(); });
  controls.slider = &slider;
}

void BuildTime(GameObject& player, AudioControler& controls) {
  // Starts as "00:00", in the same format that the controls write later.
  platform::Text& label =
      Labels::Create(player, "Time", AudioControler::FormatTime(0), theme::kBodySize, theme::kParchment);
  Layout::Place(label.gameObject(), {1, 0.5f}, {0, 0}, {kTimeWidth, AudioPlayerBuilder::kHeight});
  label.alignH = platform::TextAlignH::Right;
  label.alignV = platform::TextAlignV::Middle;
  // Keeps the time on one line.
  label.wrap = false;
  controls.time = &label;
}

}  // namespace

AudioControler& AudioPlayerBuilder::Build(GameObject& parent) {
  GameObject& player = GameObject::CreateUI("AudioPlayer", &parent);
  player.rectTransform()->Stretch();
  auto& source = player.AddComponent<platform::AudioSource>();
  auto& controls = player.AddComponent<AudioControler>();
  // Set before the controls are handed out, as playing, pausing and seeking all go through this
  // source.
  controls.audioSource = &source;
  BuildPlayButton(player, controls);
  BuildSlider(player, controls);
  BuildTime(player, controls);
  return controls;
}

}  // namespace glendrow::screens
