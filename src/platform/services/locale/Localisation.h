#pragma once
// The localisation layer: the current language name ("Lithuanian" or "English") that screens read
// to choose between the two versions of a text, and that fixed scene texts follow. The choice is
// remembered in the preference store, so the next run starts in the language the visitor picked;
// a language given for one run (a command-line flag) is used without being remembered.
// Other language names are held as given: screens define what they do with them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glendrow::platform {

class PreferenceStore;

class Localisation {
 public:
  static constexpr std::string_view kLithuanian = "Lithuanian";
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kLanguageKey = "language";

  using Listener = std::function<void(const std::string& language)>;
  using ListenerId = std::uint64_t;

  // Starts in `runLanguage` when given, else in the remembered language, else Lithuanian.
  // `store` may be null (nothing is remembered then); it must outlive this object.
  explicit Localisation(PreferenceStore* store, std::optional<std::string> runLanguage = std::nullopt);
  ~Localisation();
  Localisation(const Localisation&) = delete;
  Localisation& operator=(const Localisation&) = delete;

  static Localisation* Instance() { return instance_; }
  static void SetInstance(Localisation* localisation) { instance_ = localisation; }

  const std::string& currentLanguage() const { return language_; }
  // The current instance's language, Lithuanian when there is none.
  static std::string Current() { return instance_ ? instance_->language_ : std::string(kLithuanian); }
  // Remembers the language and tells the listeners when it differs from the current one.
  void SetLanguage(std::string_view language);

  // Listeners may add or remove listeners while being called; a removed one is not called again.
  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  // Expires when this object is destroyed, so a subscriber can tell whether it may still unsubscribe.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

  // "English" takes the English text, every other language the Lithuanian one.
  static const std::string& Choose(std::string_view language, const std::string& lt, const std::string& en) {
    return language == kEnglish ? en : lt;
  }
  // The same choice by the current instance's language (Lithuanian when there is none).
  static const std::string& ChooseCurrent(const std::string& lt, const std::string& en);
  // The same choice between two fixed texts, copied out.
  static std::string ChooseCurrent(const char* lt, const char* en) {
    return instance_ ? Choose(instance_->language_, lt, en) : lt;
  }
  static std::string Choose(std::string_view language, const char* lt, const char* en) {
    return language == kEnglish ? en : lt;
  }

 private:
  inline static Localisation* instance_ = nullptr;
  PreferenceStore* store_;
  std::string language_;
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextId_ = 1;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace glendrow::platform
