#pragma once
// A fixed scene text in its two versions. It writes the version of the current language into the
// Text on its object when it is enabled and again whenever the language changes, so a label
// hidden during a switch is right when it shows again.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/locale/Localisation.h"

namespace glendrow::platform {

class Text;

class LocalisedText : public Component {
 public:
  LocalisedText(std::string lt, std::string en) : lt_(std::move(lt)), en_(std::move(en)) {}

  const std::string& lt() const { return lt_; }
  const std::string& en() const { return en_; }
  // Writes the version for `language` into the Text.
  void Apply(const std::string& language);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string lt_;
  std::string en_;
  Localisation* subscribedTo_ = nullptr;
  std::weak_ptr<void> subscribedLifetime_;
  Localisation::ListenerId listener_ = 0;
};

}  // namespace glendrow::platform
