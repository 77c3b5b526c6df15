#pragma once
// The key-value preference store: integer and text values under text keys, kept in one JSON file.
//
// Writes are visible at once and reach the disk only on Save(), which replaces the file atomically
// and durably (and writes nothing when nothing changed since the load or the last save);
// destroying the store writes nothing. A value of another kind (a float, a list, an object, ...) is
// skipped with a warning and every other value kept; a file that cannot be read or parsed, or holds
// nothing but such values, is moved aside (never overwritten) and the store starts empty. A special
// file (a FIFO, a device, a folder) in the file's place is neither read nor replaced: fileRefused()
// tells the app, which cannot keep progress then. Keys and values are UTF-8; any byte that
// is not part of a valid UTF-8 sequence is replaced by U+FFFD when it is stored or looked up, so the
// store in memory and on disk always agree (two keys that differ only in such bytes are one key).

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace glendrow::platform {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static PreferenceStore* Instance();
  static void SetInstance(PreferenceStore* store);

  // A key that is missing or holds text reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  // A key that is missing or holds an integer reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // False (with a warning in the log) when the file could not be replaced; the old file stays.
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  bool fileRefused() const { return fileRefused_; }
  // Bytes the last Save() wrote (0 before the first), for callers that pace their saves.
  std::size_t savedBytes() const { return text_.size(); }

 private:
  using Value = std::variant<int, std::string>;
  // A value with its line in the file ("\t\"key\": value"), made by the first save after it is
  // set, so that later saves only join lines and a start that changes nothing makes none.
  struct Entry {
    Value value;
    std::string line;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  static void Put(Entries& entries, std::string key, Value value);
  // Keys are kept as valid UTF-8; a key that already is one is looked up without a copy.
  Entries::const_iterator Find(std::string_view key) const;

  void Load();
  // Fills text_ with the file's contents for the current values.
  void WriteText();
  bool MoveUnreadableFileAside(std::string_view reason);

  std::filesystem::path file_;
  Entries values_;
  std::string text_;  // kept between saves so its buffer is reused
  // Set by every change; a Save() with nothing changed and the file in place writes nothing.
  bool changed_ = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool unreadableFileInPlace_ = false;
  bool fileRefused_ = false;
};

}  // namespace glendrow::platform
