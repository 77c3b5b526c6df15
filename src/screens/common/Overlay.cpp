/*
 * Covers the canvas with an image-filled root and puts a close button in its corner. Hiding the
 * overlay again is left to onClose, since the code here only hides it once, at the end of the
 * build.
 */
#include "screens/common/Overlay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "screens/common/Buttons.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"
#include "widgets/BackKey.h"

namespace glendrow::screens {

Overlay Overlay::Create(platform::GameObject& canvas, const std::string& name, platform::Color color,
                        std::function<void()> onClose) {
  Overlay overlay;
  overlay.root = &platform::GameObject::CreateUI(name, &canvas);
  Layout::Stretch(*overlay.root);
  overlay.root->AddComponent<platform::Image>().SetColor(color);
  overlay.closeButton = &Buttons::Create(*overlay.root, "CloseButton", Caption::Same("\u2715"),
                                         std::move(onClose), ButtonStyle::Plain);
  // Anchor and pivot sit at the top-right corner, so both offsets are negative to move the button
  // inward by the margin.
  Layout::Place(overlay.closeButton->gameObject(), {1, 1}, {-theme::kMargin, -theme::kMargin},
                {theme::kCornerButtonSize, theme::kCornerButtonSize});
  overlay.closeButton->gameObject().AddComponent<widgets::BackKey>(*overlay.closeButton);
  overlay.root->SetActive(false);
  return overlay;
}

}  // namespace glendrow::screens
