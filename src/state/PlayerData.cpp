/*
 * Turns progress calls into integer entries of the preference store, under keys made of a prefix
 * and an id. Setting a value and saving the store are separate steps, and the methods differ in
 * when they save. Without a store, saves do nothing and loads give 0 or the default.
 */
#include "state/PlayerData.h"

#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::state {
namespace {

using platform::PreferenceStore;

// Route 12 is kept under "route_progress_12"; changing a prefix would orphan progress already
// stored.
std::string Key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

void Flush() {
  if (auto* store = PreferenceStore::Instance()) store->Save();
}

}  // namespace

void PlayerData::SaveRouteProgress(int route_id, int progress, bool instantSave) {
  if (auto* store = PreferenceStore::Instance()) store->SetInt(Key(routeProgressPrefix, route_id), progress);
  // Without instantSave the value is only set, and saving is left to a later call.
  if (instantSave) Flush();
}

int PlayerData::LoadRouteProgress(int route_id) {
  auto* store = PreferenceStore::Instance();
  return store ? store->GetInt(Key(routeProgressPrefix, route_id), 0) : 0;
}

void PlayerData::SaveObjectStatus(int object_id, bool isCompleted, bool instantSave) {
  SaveBoolAsInt(Key(objectStatusPrefix, object_id), isCompleted);
  if (instantSave) Flush();
}

bool PlayerData::LoadObjectStatus(int object_id) {
  return LoadIntAsBool(Key(objectStatusPrefix, object_id), false);
}

void PlayerData::SaveBirdStatus(int bird_id, bool isCompleted, bool instantSave) {
  SaveBoolAsInt(Key(birdStatusPrefix, bird_id), isCompleted);
  if (instantSave) Flush();
}

bool PlayerData::LoadBirdStatus(int bird_id) {
  return LoadIntAsBool(Key(birdStatusPrefix, bird_id), false);
}

void PlayerData::SaveVisit(int route_id, int progress, int object_id, int bird_id) {
  auto* store = PreferenceStore::Instance();
  if (!store) return;
  // All three values are set before the single Save; a save in between could leave a visit half
  // recorded.
  store->SetInt(Key(routeProgressPrefix, route_id), progress);
  store->SetInt(Key(objectStatusPrefix, object_id), 1);
  store->SetInt(Key(birdStatusPrefix, bird_id), 1);
  store->Save();
}

// Ends each call with a flush, so SaveVisit could not use it and still reach storage in one save.
void PlayerData::SaveBoolAsInt(const std::string& name, bool value) {
  if (auto* store = PreferenceStore::Instance()) store->SetInt(name, value ? 1 : 0);
  Flush();
}

bool PlayerData::LoadIntAsBool(const std::string& name, bool defaultValue) {
  auto* store = PreferenceStore::Instance();
  const int value = store ? store->GetInt(name, defaultValue ? 1 : 0) : (defaultValue ? 1 : 0);
  return value != 0;
}

}  // namespace glendrow::state
