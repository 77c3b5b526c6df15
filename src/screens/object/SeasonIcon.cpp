#include "screens/object/SeasonIcon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

void LowerAlphaOf(platform::Graphic* graphic) {
  if (!graphic) return;
  platform::Color color = graphic->color();
  color.a = SeasonIcon::loweredAlpha;
  graphic->SetColor(color);
}

// A label seen through at 0.3 cannot be read in the sun; it turns muted but stays opaque.
void MuteLabel(platform::Text* label) {
  if (label) label->SetColor(theme::kMutedOnForest.text);
}

}  // namespace

void SeasonIcon::SetData(const content::SeasonData& data) {
  seasonId = data.id;
  name_lt = data.name_lt;
  name_en = data.name_en;
  description_lt = data.description_lt;
  description_en = data.description_en;
  iconData = data.seasonIcon;
  if (descriptionLabel) descriptionLabel->text = description_lt;
  // The picture goes on the icon's own object; without a downloaded one the scene's stays.
  if (!data.icon) return;
  if (auto* picture = GetComponent<platform::RawImage>()) picture->texture = data.icon;
}

void SeasonIcon::LowerAlpha() {
  MuteLabel(descriptionLabel);
  LowerAlphaOf(image);
}

void SeasonIcon::ApplyLanguage(const std::string& language) {
  if (descriptionLabel)
    descriptionLabel->text = platform::Localisation::Choose(language, description_lt, description_en);
}

}  // namespace glendrow::screens
