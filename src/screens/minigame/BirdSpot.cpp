/*
 * Hands a tap on a hiding spot to the controller; the event data goes unused.
 */
#include "screens/minigame/BirdSpot.h"

#include "screens/minigame/MiniGameController.h"

namespace glendrow::screens {

void BirdSpot::OnPointerClick(platform::PointerEventData&) {
  game_.InterestingFactPopup();
}

}  // namespace glendrow::screens
