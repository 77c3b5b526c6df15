/*
 * Holds the current language and passes changes on. SetLanguage writes the store, then the member,
 * then calls the listeners, so a listener that reads the current language already sees the new
 * one. Static text choices go through instance_, which the destructor clears only if it still
 * points to this object.
 */
#include "platform/services/locale/Localisation.h"

#include <vector>

#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::platform {

Localisation::Localisation(PreferenceStore* store, std::optional<std::string> runLanguage)
    : store_(store), language_(kLithuanian) {
  if (runLanguage)
    language_ = std::move(*runLanguage);
  else if (store_ && store_->HasKey(kLanguageKey))
    language_ = store_->GetString(kLanguageKey, kLithuanian);
}

Localisation::~Localisation() {
  if (instance_ == this) instance_ = nullptr;
}

void Localisation::SetLanguage(std::string_view language) {
  // Stored before the equality check, so picking the language that was given just for this run
  // still makes it the remembered one.
  if (store_) store_->SetString(kLanguageKey, language);
  if (language == language_) return;
  language_ = language;
  // The ids are collected first because listeners may change the map during the calls; one added
  // meanwhile waits for the next change.
  std::vector<ListenerId> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  const std::string current = language_;
  for (ListenerId id : ids) {
    // Copied: a listener may remove itself (and so destroy the stored function) while running.
    auto found = listeners_.find(id);
    if (found == listeners_.end()) continue;
    Listener listener = found->second;
    listener(current);
  }
}

Localisation::ListenerId Localisation::AddListener(Listener listener) {
  ListenerId id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Localisation::RemoveListener(ListenerId id) {
  listeners_.erase(id);
}

const std::string& Localisation::ChooseCurrent(const std::string& lt, const std::string& en) {
  return instance_ ? Choose(instance_->language_, lt, en) : lt;
}

}  // namespace glendrow::platform
