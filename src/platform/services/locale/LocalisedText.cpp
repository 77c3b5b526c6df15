#include "platform/services/locale/LocalisedText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace glendrow::platform {

void LocalisedText::Apply(const std::string& language) {
  if (auto* label = GetComponent<Text>()) label->text = Localisation::Choose(language, lt_, en_);
}

void LocalisedText::OnEnable() {
  Localisation* localisation = Localisation::Instance();
  Apply(localisation ? localisation->currentLanguage() : std::string(Localisation::kLithuanian));
  if (!localisation) return;
  subscribedTo_ = localisation;
  subscribedLifetime_ = localisation->lifetime();
  listener_ = localisation->AddListener([this](const std::string& language) { Apply(language); });
}

void LocalisedText::OnDisable() {
  // The layer may have gone first (at the end of a run); then there is nothing to leave.
  if (subscribedTo_ && !subscribedLifetime_.expired()) subscribedTo_->RemoveListener(listener_);
  subscribedTo_ = nullptr;
}

}  // namespace glendrow::platform
