#pragma once
// The camera screen's delete target: a sticker dropped on it is removed, which makes room for one
// more sticker.

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::screens {

class ARModeControlls;

class ItemDropHandler : public platform::Component, public platform::DropHandler {
 public:
  static constexpr float kDroppedAlpha = 0.6f;

  ARModeControlls* armc = nullptr;

  void OnDrop(platform::PointerEventData& data) override;
};

}  // namespace glendrow::screens
