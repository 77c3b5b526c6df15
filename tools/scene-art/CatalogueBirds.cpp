/*
 * Looks up a bird's appearance by its exact English name, paints it as a square icon, flips it if
 * asked and stamps it scaled into the scene.
 */
#include "CatalogueBirds.h"

#include "BirdIconPainter.h"
#include "Catalogue.h"

namespace glendrow::art {

namespace {

constexpr int kIconSize = 512;

const sample::BirdLook* FindLook(std::string_view englishName) {
  for (const sample::BirdEntry& bird : sample::Birds()) {
    if (bird.name.en == englishName) return &bird.look;
  }
  return nullptr;
}

Image Mirrored(const Image& source) {
  Image mirrored(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) mirrored.Blend(source.width() - 1 - x, y, source.At(x, y), 1.0);
  }
  return mirrored;
}

}  // namespace

void StampCatalogueBird(Image& image, std::string_view englishName, Point feet, double height,
                        bool faceLeft) {
  const sample::BirdLook* look = FindLook(englishName);
  // An unknown name draws nothing and reports nothing, so a misspelt bird is simply absent from
  // the scene.
  if (look == nullptr) return;
  Image icon = sample::PaintBirdIcon(*look, kIconSize);
  if (faceLeft) icon = Mirrored(icon);
  // height sizes the whole square icon, not the bird's body. At height 256 the scale is 0.5, and
  // the icon's corner goes 128 pixels left of the feet and about 228 above them.
  double scale = height / kIconSize;
  // The icon's ground line (its shadow) lies a little below the middle of the square.
  image.Stamp(icon, {feet.x - kIconSize * scale / 2, feet.y - kIconSize * scale * 0.89}, scale);
}

}  // namespace glendrow::art
