/*
 * Fills one list row and keeps what it needs to rewrite its texts later. Both names and the last
 * distance are stored, so a change of language needs neither the route nor a new location reading.
 * A tap writes the row's route position into the shared selection and starts the leaving slide;
 * the row does not open the next screen itself.
 */
#include "screens/objects/ObjectsListItem.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/ImageSlot.h"
#include "screens/objects/ObjectsScreenControls.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RemainingDistance.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
using platform::Localisation;

void ObjectsListItem::setData(std::string name_lt, std::string name_en, int index, int _id, int _bird_id,
                              ObjectsScreenControls* osc) {
  objectName_lt = std::move(name_lt);
  objectName_en = std::move(name_en);
  id = _id;
  gameObject().SetActive(true);
  ShowIcon(_bird_id);
  // Needs both names stored above. On a newly made row no distance has been given yet, so only the
  // name is written here.
  ApplyLanguage(Localisation::Current());
  objectsScreenControls = osc;
  selectionIndex = index;
}

void ObjectsListItem::ShowIcon(int birdId) {
  if (!birdIcon) return;
  auto* birds = state::BirdManager::Instance();
  // The icon keeps its native size; its scale fits it into the slot the row gives it.
  ImageSlot::Of(*birdIcon).ShowAtNativeSize(birds ? birds->GetBirdTexture(birdId) : nullptr);
}

void ObjectsListItem::ApplyLanguage(const std::string& language) {
  if (nameLabel) nameLabel->text = Localisation::Choose(language, objectName_lt, objectName_en);
  ShowDistanceText(language);
}

void ObjectsListItem::ShowDistance(double remainingInMeters) {
  remainingInMeters_ = remainingInMeters;
  ShowDistanceText(Localisation::Current());
}

// Shared by a new distance and a language change. The stored number is formatted afresh each time
// because the text within reach is a word that differs by language.
void ObjectsListItem::ShowDistanceText(const std::string& language) {
  if (!distanceLabel || !remainingInMeters_) return;
  distanceLabel->text = state::RemainingDistance::WithinReach(*remainingInMeters_)
                            ? Localisation::Choose(language, "Pasiekta", "Reached")
                            : state::RemainingDistance::Text(*remainingInMeters_);
}

void ObjectsListItem::SelectObject(std::int32_t selectionIndex) {
  if (auto* manager = state::RouteAndObjectManager::Instance()) manager->selectedObject = selectionIndex;
}

void ObjectsListItem::OpenObjectScreen() {
  // The selection is written before the slide starts, since the slide's end opens the object
  // screen. An unfilled row writes -1, the value that stands for no object.
  SelectObject(selectionIndex);
  if (objectsScreenControls && objectsScreenControls->ObjectsScreenAnimator)
    objectsScreenControls->ObjectsScreenAnimator->Play(ObjectsScreenControls::leavingState);
}

void ObjectsListItem::Start() {
  auto* data = state::PlayerData::Instance();
  // Looks the visit up by the object's id, not its route position, so id must be set by then. The
  // outline is only ever switched on here.
  if (outline && data && data->LoadObjectStatus(id)) outline->SetActive(true);
}

}  // namespace glendrow::screens
