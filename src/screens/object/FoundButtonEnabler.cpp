/*
 * Polls the distance every frame until it is known and not above 0, then latches; taps skip that
 * latch and go by the button's own interactable flag.
 */
#include "screens/object/FoundButtonEnabler.h"

#include "platform/engine/ui/Button.h"
#include "screens/object/ObjectScreenControls.h"

namespace glendrow::screens {

void FoundButtonEnabler::Update() {
  if (enabledButton_ || !controls) return;
  const auto meters = controls->MissingDistanceInMeters();
  if (!meters || *meters > 0) return;
  enabledButton_ = true;
  controls->SetButtonInteractible();
}

void FoundButtonEnabler::OnPointerClick(platform::PointerEventData&) {
  TooFarTapped();
}

void FoundButtonEnabler::TooFarTapped() {
  if (controls && startButton && !startButton->IsInteractable()) controls->ShowErrorMessage();
}

}  // namespace glendrow::screens
