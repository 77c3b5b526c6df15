#include "content/PreferenceSavePacer.h"

#include "content/DataCaching.h"
#include "platform/engine/Log.h"
#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::content {

void PreferenceSavePacer::SaveIfDue(bool idle) {
  const platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!dirty_ || due_ || !prefs) return;
  const auto lastSave = static_cast<std::int64_t>(prefs->savedBytes());
  if (!idle &&
      (storedSinceSave_ < kShare * lastSave || std::chrono::steady_clock::now() - lastSave_ < kInterval))
    return;
  due_ = true;
}

void PreferenceSavePacer::Update() {
  if (due_) StartSave();
  FinishSaves();
}

void PreferenceSavePacer::StartSave() {
  due_ = false;
  platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!prefs) return;
  lastSave_ = std::chrono::steady_clock::now();
  dirty_ = false;
  storedSinceSave_ = 0;
  saves_.push_back(Save{prefs->SaveInBackground(), std::move(removals_)});
  removals_.clear();
}

// Saves end in the order they were asked for, so the oldest is looked at first. A failed one is
// asked for again with the next due save, its files kept until then.
void PreferenceSavePacer::FinishSaves() {
  while (!saves_.empty() && saves_.front().write->isDone()) {
    Save save = std::move(saves_.front());
    saves_.pop_front();
    if (save.write->succeeded()) {
      for (const std::string& name : save.removals) DataCaching::Instance().RemoveFromCache(name);
      continue;
    }
    platform::Log::Warning("Preferences not saved: " + save.write->error());
    dirty_ = true;
    removals_.insert(removals_.end(), save.removals.begin(), save.removals.end());
  }
}

void PreferenceSavePacer::Finish() {
  if (!dirty_ && saves_.empty() && removals_.empty()) return;
  platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!prefs || !prefs->Save()) return;
  FinishSaves();
  // In the browser a save is durable only once its sync has completed, after the run.
  if (!saves_.empty()) return;
  for (const std::string& name : removals_) DataCaching::Instance().RemoveFromCache(name);
  removals_.clear();
  dirty_ = false;
  due_ = false;
}

}  // namespace glendrow::content
