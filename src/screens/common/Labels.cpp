/*
 * Makes the basic visual pieces, each on a new UI object of its own. CreateLocalised builds on
 * Create and adds the component that carries both language versions, while Centre adjusts a label
 * that already exists.
 */
#include "screens/common/Labels.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/locale/LocalisedText.h"

namespace glendrow::screens {

platform::Image& Labels::CreateFill(platform::GameObject& parent, const std::string& name,
                                    platform::Color color) {
  platform::GameObject& object = platform::GameObject::CreateUI(name, &parent);
  object.rectTransform()->Stretch();
  auto& image = object.AddComponent<platform::Image>();
  image.SetColor(color);
  // Whether the fill takes taps is left at the component's default; a caller that wants them to
  // pass through, such as the bird tile's lock, turns that off itself.
  return image;
}

platform::Text& Labels::Create(platform::GameObject& parent, const std::string& name, const std::string& text,
                               float fontSize, platform::Color color) {
  platform::GameObject& object = platform::GameObject::CreateUI(name, &parent);
  object.rectTransform()->Stretch();
  auto& label = object.AddComponent<platform::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.SetColor(color);
  // Alignment is not set here; Centre or the caller does that.
  return label;
}

platform::Text& Labels::CreateLocalised(platform::GameObject& parent, const std::string& name,
                                        const Caption& caption, float fontSize, platform::Color color) {
  platform::Text& label =
      Create(parent, name, platform::Localisation::ChooseCurrent(caption.lt, caption.en), fontSize, color);
  // Create has already set the text for the current language; this component holds both versions
  // for later switches.
  label.gameObject().AddComponent<platform::LocalisedText>(caption.lt, caption.en);
  return label;
}

void Labels::Centre(platform::Text& label) {
  label.alignH = platform::TextAlignH::Center;
  label.alignV = platform::TextAlignV::Middle;
  // Lets a tap on the caption reach the button's face behind it.
  label.SetRaycastTarget(false);
}

}  // namespace glendrow::screens
