#pragma once
// Paces the preference saves that follow media downloads. Saving the whole store after every file
// makes the bytes written grow with the square of the file count; here a save waits until the
// content stored since the last one is kShare times the size of a save and kInterval has passed,
// or until both queues have gone idle; the saves then add no more than a two-hundredth to the
// bytes a first download writes. A save is written and synced off the main thread, so a frame only
// pays for its snapshot. A crash in between costs re-downloads, never a key naming a missing file:
// keys are set only for files that are already durable, and a file the new keys no longer name is
// deleted only once a save holding those keys is durable.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace glendrow::platform {
class PendingWrite;
}

namespace glendrow::content {

class PreferenceSavePacer {
 public:
  static constexpr std::int64_t kShare = 200;
  static constexpr std::chrono::milliseconds kInterval{1000};

  void Changed() { dirty_ = true; }
  void Stored(std::int64_t bytes) { storedSinceSave_ += bytes; }
  // A cache file (byte-form name) to delete once the keys that replaced it are on disk.
  void RemoveAfterSave(std::string name) { removals_.push_back(std::move(name)); }
  // A save is due when keys changed and it is paid for, or at once when `idle`. It begins at the
  // next Update: the snapshot is the one cost a save has in a frame, and the frame that asks is
  // one that has just delivered a batch of files.
  void SaveIfDue(bool idle);
  // Once a frame: begins the save that is due, and deletes the files that the saves made durable
  // since the last call leave unnamed.
  void Update();
  // At the end of the run: saves what changed and waits for every save, so the files they leave
  // unnamed go too.
  void Finish();

 private:
  struct Save {
    std::shared_ptr<const platform::PendingWrite> write;
    std::vector<std::string> removals;  // to delete once the write is durable
  };

  void StartSave();
  void FinishSaves();

  bool dirty_ = false;
  bool due_ = false;
  std::int64_t storedSinceSave_ = 0;
  std::chrono::steady_clock::time_point lastSave_ = std::chrono::steady_clock::now();
  std::vector<std::string> removals_;  // for the next save
  std::deque<Save> saves_;             // begun, oldest first
};

}  // namespace glendrow::content
