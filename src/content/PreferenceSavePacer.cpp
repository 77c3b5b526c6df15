#include "content/PreferenceSavePacer.h"

#include "content/DataCaching.h"
#include "platform/engine/Log.h"
#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::content {

void PreferenceSavePacer::SaveIfDue(bool idle) {
  Update();
  platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!dirty_ || !prefs) return;
  const auto lastSave = static_cast<std::int64_t>(prefs->savedBytes());
  const auto now = std::chrono::steady_clock::now();
  if (!idle && (storedSinceSave_ < kShare * lastSave || now - lastSave_ < kInterval)) return;
  lastSave_ = now;
  dirty_ = false;
  storedSinceSave_ = 0;
  saves_.push_back(Save{prefs->SaveInBackground(), std::move(removals_)});
  removals_.clear();
  Update();
}

// Saves end in the order they were asked for, so the oldest is looked at first. A failed one is
// asked for again with the next due save, its files kept until then.
void PreferenceSavePacer::Update() {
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

// The saves are waited for only when files wait on them; the app's own save at exit writes the rest.
void PreferenceSavePacer::Finish() {
  if (saves_.empty() && removals_.empty()) return;
  platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!prefs || !prefs->Save()) return;
  Update();
  // In the browser a save is durable only once its sync has completed, after the run.
  if (!saves_.empty()) return;
  for (const std::string& name : removals_) DataCaching::Instance().RemoveFromCache(name);
  removals_.clear();
  dirty_ = false;
}

}  // namespace glendrow::content
