#pragma once
// The key-value preference store: integer and text values under text keys, kept in one JSON file.
//
// Writes are visible at once and reach the disk only on a save, which replaces the file atomically
// and durably (and writes nothing when nothing changed since the load or the last save). A save
// takes a snapshot of the values in the call (PreferenceEntries: a list of shared chunks, so its
// cost does not grow with the keys) and makes, writes and syncs the text on a worker thread:
// Save() waits for it, SaveInBackground() does not, so a frame never waits for the disk. Saves are
// written in the order asked, and those asked while one is being written come to one more write
// of the newest snapshot, so an older state never lands over a newer one. Destroying the store
// finishes the saves asked for and writes nothing more. A value of another kind (a float, a list, an object,
// ...) is skipped with a warning and every other value kept; a file that cannot be read or parsed, or holds
// nothing but such values, is moved aside (never overwritten) and the store starts empty. A special
// file (a FIFO, a device, a folder) in the file's place is neither read nor replaced: fileRefused()
// tells the app, which cannot keep progress then. Keys and values are UTF-8; any byte that
// is not part of a valid UTF-8 sequence is replaced by U+FFFD when it is stored or looked up, so the
// store in memory and on disk always agree (two keys that differ only in such bytes are one key).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/storage/PreferenceEntries.h"

namespace glendrow::platform {

class DurableWriter;
class PendingWrite;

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

  // Durable when it answers true; false (with a warning in the log) when the file could not be
  // replaced, and the old file stays. Waits for the saves asked before it.
  bool Save();
  // The same save, not waited for: done once this snapshot, or a newer one, is durable (or has
  // failed, with the reason and nothing logged). With nothing changed, the last save's answer.
  std::shared_ptr<const PendingWrite> SaveInBackground();

  const std::filesystem::path& file() const { return file_; }
  bool fileRefused() const { return fileRefused_; }
  // Bytes the last save wrote (0 before the first), for callers that pace their saves.
  std::size_t savedBytes() const { return savedBytes_; }

 private:
  using Value = PreferenceEntries::Value;

  // Keys are kept as valid UTF-8; a key that already is one is looked up without a copy.
  const Value* Find(std::string_view key) const;

  void Load();
  // Whether the file on disk (or on its way there) lacks the values in memory.
  bool Unsaved() const;
  // Empty text, or why the file could not be moved aside.
  std::string MoveUnreadableFileAside(std::string_view reason);
  void SetAsideOnLoad(std::string_view reason);

  std::filesystem::path file_;
  PreferenceEntries values_;
  std::size_t savedBytes_ = 0;
  // Made with the first save.
  std::unique_ptr<DurableWriter> writer_;
  std::shared_ptr<const PendingWrite> lastSave_;
  // Set by every change; a save with nothing changed and the file in place writes nothing.
  bool changed_ = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool unreadableFileInPlace_ = false;
  bool fileRefused_ = false;
};

}  // namespace glendrow::platform
