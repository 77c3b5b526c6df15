/*
 * Reads the saved list order once, at construction, and writes it back on each change.
 */
#include "state/ObjectsListOrder.h"

#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::state {

using platform::PreferenceStore;

ObjectsListOrder::ObjectsListOrder() {
  if (const auto* store = PreferenceStore::Instance())
    nearestFirst_ = store->GetInt(objectsNearestFirstKey, 0) != 0;
}

void ObjectsListOrder::SetNearestFirst(bool nearestFirst) {
  // Set before the store is looked up, so the choice holds for this instance even without one.
  nearestFirst_ = nearestFirst;
  auto* store = PreferenceStore::Instance();
  if (!store) return;
  store->SetInt(objectsNearestFirstKey, nearestFirst ? 1 : 0);
  store->Save();
}

}  // namespace glendrow::state
