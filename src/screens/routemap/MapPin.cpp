/*
 * Fills a pin made from the template and switches between its plain and visited looks; parts left
 * unset are skipped.
 */
#include "screens/routemap/MapPin.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/ImageSlot.h"

namespace glendrow::screens {

void MapPin::setData(std::int32_t index, state::GeoPoint where, bool visited,
                     std::shared_ptr<platform::Texture> bird) {
  // Kept from 0 for the selection, while the text shows one more.
  routePosition = index;
  position = where;
  const std::string shown = std::to_string(index + 1);
  if (number) {
    number->text = shown;
    number->gameObject().SetActive(!visited);
  }
  if (badgeNumber) badgeNumber->text = shown;
  if (visitedLook) visitedLook->SetActive(visited);
  // An unvisited pin leaves its bird slot untouched, and the texture passed in is simply dropped.
  if (birdIcon && visited) ImageSlot::Of(*birdIcon).ShowAtNativeSize(std::move(bird));
  gameObject().SetActive(true);
}

void MapPin::PlaceAt(state::ScreenPoint at) {
  gameObject().rectTransform()->SetAnchoredPosition({float(at.x), -float(at.y)});
}

}  // namespace glendrow::screens
