/*
 * Builds a square with a small mark near its top edge, off the centre, so that turning the whole
 * object carries the mark round.
 */
#include "screens/common/LoadingIndicator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"
#include "widgets/LoadingCircle.h"

namespace glendrow::screens {

platform::GameObject& LoadingIndicator::Create(platform::GameObject& parent, const std::string& name) {
  platform::GameObject& circle = platform::GameObject::CreateUI(name, &parent);
  circle.rectTransform()->SetSizeDelta({kSize, kSize});
  platform::Image& mark = Labels::CreateFill(circle, "Mark", theme::kParchment);
  mark.SetRaycastTarget(false);
  // Anchor and pivot are the top centre: the mark, 24 wide and 30 high, starts 15 units below the
  // edge.
  Layout::Place(mark.gameObject(), {0.5f, 1}, {0, -kSize / 8}, {kSize / 5, kSize / 4});
  circle.AddComponent<widgets::LoadingCircle>();
  circle.SetActive(false);
  return circle;
}

}  // namespace glendrow::screens
