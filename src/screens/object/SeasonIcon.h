#pragma once
// One season icon of the object screen: the season's picture and the description under it. The
// screen fills the icons by their position in the seasons store and dims those of seasons the
// object lacks: the picture fades, the description turns muted but stays readable.

#include <cstdint>
#include <string>

#include "content/PhotoData.h"
#include "content/SeasonData.h"
#include "platform/engine/Component.h"

namespace glendrow::platform {
class RawImage;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class SeasonIcon : public platform::Component {
 public:
  static constexpr float loweredAlpha = 0.3f;

  std::int32_t seasonId = 0;
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  content::PhotoData iconData;
  // Scene settings: the picture that is dimmed and the text under it.
  platform::RawImage* image = nullptr;
  platform::Text* descriptionLabel = nullptr;

  void SetData(const content::SeasonData& data);
  void LowerAlpha();
  void ApplyLanguage(const std::string& language);
};

}  // namespace glendrow::screens
