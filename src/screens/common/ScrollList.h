#pragma once
// The parts of a vertical scroll list made by UiFactory: the scroll view, its clipped viewport and
// the content that holds the rows (the list's `...ItemParent`).

#include "platform/engine/GameObject.h"

namespace glendrow::platform {
class ScrollRect;
}

namespace glendrow::screens {

struct ScrollList {
  platform::GameObject* root = nullptr;
  platform::ScrollRect* scroll = nullptr;
  platform::GameObject* viewport = nullptr;
  platform::GameObject* content = nullptr;
};

}  // namespace glendrow::screens
