/*
 * Works out how a camera picture covers a view and applies the result to an image. Place is plain
 * arithmetic and touches no object; Apply measures the image's parent and texture, calls Place and
 * writes the outcome to the transform and uvRect. The crop is calculated in the picture's own
 * unturned axes, so the view's sides are swapped before the proportions are compared.
 */
#include "screens/common/CameraCover.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/RawImage.h"

namespace glendrow::screens {
namespace {

using platform::Rect;
using platform::Vector2;

// A turn by an odd number of quarter turns lays the picture's width along the view's height.
bool QuarterTurned(int angle) {
  // Rounds to the nearest quarter turn. An angle of -90 gives a remainder of -1, which is why the
  // test is against 0 and not 1.
  const int quarters = int(std::lround(angle / 90.0));
  return quarters % 2 != 0;
}

// The centred part of a picture of aspect `picture` that has aspect `wanted`.
Rect CentredCrop(float picture, float wanted) {
  // A picture too wide loses its sides: 1920 x 1080 wanted as a square keeps 1080 / 1920 = 0.5625
  // of its width, starting at 0.21875.
  if (picture > wanted) {
    const float width = wanted / picture;
    return {(1 - width) / 2, 0, width, 1};
  }
  const float height = picture / wanted;
  return {0, (1 - height) / 2, 1, height};
}

}  // namespace

CoverPlacement CameraCover::Place(Vector2 view, Vector2 picture, int rotationAngle, bool verticallyMirrored) {
  CoverPlacement placement;
  const bool swapped = QuarterTurned(rotationAngle);
  // A 1920 x 1080 picture turned by 90 over a 1080 x 1920 view gets a size of 1920 x 1080, so
  // nothing is cropped and the shown aspect is 0.5625.
  placement.size = swapped ? Vector2{view.y, view.x} : view;
  placement.rotation = -float(rotationAngle);
  placement.verticalScale = verticallyMirrored ? -1.f : 1.f;
  // Guards the divisions below. The uvRect keeps its default, the whole picture, and the shown
  // aspect falls back to the view's, or to 1 if the view has no height.
  if (picture.x <= 0 || picture.y <= 0 || placement.size.x <= 0 || placement.size.y <= 0) {
    placement.shownAspect = view.y > 0 ? view.x / view.y : 1;
    return placement;
  }
  const float aspect = picture.x / picture.y;
  placement.shownAspect = swapped ? 1 / aspect : aspect;
  placement.uvRect = CentredCrop(aspect, placement.size.x / placement.size.y);
  return placement;
}

CoverPlacement CameraCover::Apply(platform::RawImage& image, int rotationAngle, bool verticallyMirrored) {
  platform::RectTransform* rt = image.rectTransform();
  auto* parent = rt ? dynamic_cast<platform::RectTransform*>(rt->parent()) : nullptr;
  // The parent's rectangle is the view, so without one the image is left untouched.
  if (!rt || !parent) return {};
  const Vector2 picture =
      image.texture ? Vector2{float(image.texture->width()), float(image.texture->height())} : Vector2{0, 0};
  const CoverPlacement placement = Place(parent->rect().size(), picture, rotationAngle, verticallyMirrored);
  // With the anchors at one point, sizeDelta is the full size; the central pivot keeps the image
  // in place as it turns and flips.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta(placement.size);
  rt->SetLocalScale({1, placement.verticalScale, 1});
  rt->SetLocalRotation(placement.rotation);
  image.uvRect = placement.uvRect;
  return placement;
}

}  // namespace glendrow::screens
