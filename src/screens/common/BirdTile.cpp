/*
 * Builds a bird tile as one tappable square with two children, the picture slot and the lock. The
 * lock is created hidden and after the slot, so that it lies over the picture once shown. The
 * returned struct only points at the objects, which hang under the given parent.
 */
#include "screens/common/BirdTile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

// A padlock of two shapes: the shackle's frame over the body.
GameObject& CreateLock(GameObject& tile, float size) {
  GameObject& lock = GameObject::CreateUI("Locked", &tile);
  lock.rectTransform()->Stretch();
  // All parts scale from the body's width. At a tile size of 300 the body is 90 x 72, centred 18
  // below the middle, and the shackle 63 x 72, centred 40.5 above it. The shackle's lower edge
  // (4.5) therefore sits below the body's top (18), and the two shapes join.
  const float body = size * 0.3f;
  GameObject& shackle = GameObject::CreateUI("Shackle", &lock);
  Layout::Place(shackle, {0.5f, 0.5f}, {0, body * 0.45f}, {body * 0.7f, body * 0.8f});
  auto& ring = shackle.AddComponent<platform::Outline>();
  ring.thickness = body * 0.12f;
  ring.SetColor(theme::kParchment);
  ring.SetRaycastTarget(false);
  GameObject& block = Labels::CreateFill(lock, "Body", theme::kParchment).gameObject();
  Layout::Place(block, {0.5f, 0.5f}, {0, -body * 0.2f}, {body, body * 0.8f});
  block.GetComponent<platform::Image>()->SetRaycastTarget(false);
  lock.SetActive(false);
  return lock;
}

}  // namespace

BirdTile BirdTile::Create(GameObject& parent, const std::string& name, float size) {
  BirdTile tile;
  tile.tile = &GameObject::CreateUI(name, &parent);
  tile.tile->rectTransform()->SetSizeDelta({size, size});
  tile.button = &Buttons::AddFace(*tile.tile, theme::kPine);
  auto& layout = tile.tile->AddComponent<platform::LayoutElement>();
  // The minimum equals the preferred size, so a layout group has no slack for squeezing the tile.
  layout.minWidth = layout.preferredWidth = size;
  layout.minHeight = layout.preferredHeight = size;

  // One gap is left free on each side, hence twice the gap off each dimension.
  tile.picture = ImageSlot::Create(*tile.tile, "BirdSlot", {size - 2 * theme::kGap, size - 2 * theme::kGap});
  tile.picture.image->gameObject().SetName("BirdImage");
  tile.lockedImage = &CreateLock(*tile.tile, size);
  return tile;
}

}  // namespace glendrow::screens
