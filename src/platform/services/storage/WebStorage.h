#pragma once
// The persistent data folder of the browser build: the page's in-memory file system mounted on the
// browser's IndexedDB (IDBFS). Files are written into memory at once and reach IndexedDB only when
// a sync completes, so a write counts as durable only from then on: each sync copies everything
// changed so far in one IndexedDB transaction, so a file and a later key vouching for it never
// arrive apart. Syncs run one at a time; one asked for while another runs starts when that ends.

#include <functional>
#include <string>
#include <vector>

namespace glendrow::platform {

class WebStorage {
 public:
  // Mounts IndexedDB at `folder` and reads what it holds; `ready(true)` once that is done,
  // `ready(false)` when the browser keeps nothing (the run then starts from an empty folder).
  static void Mount(const std::string& folder, std::function<void(bool)> ready);
  // `done(true)` once a sync begun after this call has put every change into IndexedDB.
  static void Sync(std::function<void(bool)> done = {});
  static bool syncing() { return running_; }

  // The page's answers (called from its script).
  static void OnMounted(bool ok);
  static void OnSynced(bool ok);

 private:
  static void StartSync();

  inline static std::function<void(bool)> ready_;
  inline static bool running_ = false;
  inline static std::vector<std::function<void(bool)>> current_;
  inline static std::vector<std::function<void(bool)>> next_;
};

}  // namespace glendrow::platform
