#include "content/PreferenceSavePacer.h"

#include "content/DataCaching.h"
#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::content {

void PreferenceSavePacer::SaveIfDue(bool idle) {
  platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  if (!dirty_ || !prefs) return;
  const auto lastSave = static_cast<std::int64_t>(prefs->savedBytes());
  const auto now = std::chrono::steady_clock::now();
  if (!idle && (storedSinceSave_ < kShare * lastSave || now - lastSave_ < kInterval)) return;
  lastSave_ = now;
  if (!prefs->Save()) return;
  dirty_ = false;
  storedSinceSave_ = 0;
  for (const std::string& name : removals_) DataCaching::Instance().RemoveFromCache(name);
  removals_.clear();
}

}  // namespace glendrow::content
