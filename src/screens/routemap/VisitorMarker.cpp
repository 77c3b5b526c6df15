#include "screens/routemap/VisitorMarker.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::screens {

void VisitorMarker::Show(state::ScreenPoint at, double accuracyRadius) {
  gameObject().SetActive(true);
  gameObject().rectTransform()->SetAnchoredPosition({float(at.x), -float(at.y)});
  // A circle far wider than any screen looks the same as one clipped to it.
  const float diameter = float(std::min(2 * accuracyRadius, 20000.0));
  if (accuracyCircle) {
    accuracyCircle->SetActive(diameter > kDotSize);
    accuracyCircle->rectTransform()->SetSizeDelta({diameter, diameter});
  }
  if (dot) dot->SetActive(true);
}

void VisitorMarker::Hide() {
  gameObject().SetActive(false);
}

}  // namespace glendrow::screens
