#pragma once
// A hiding spot of the mini game: a tap on the bird sitting there finds it.

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::screens {

class MiniGameController;

class BirdSpot : public platform::Component, public platform::PointerClickHandler {
 public:
  explicit BirdSpot(MiniGameController& game) : game_(game) {}
  void OnPointerClick(platform::PointerEventData& data) override;

 private:
  MiniGameController& game_;
};

}  // namespace glendrow::screens
