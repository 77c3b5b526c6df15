/*
 * Passes mount and sync requests to the page's script and hands its answers back to the callers'
 * callbacks. Sync collects callbacks in next_, StartSync moves them to current_ as the batch of
 * the sync it starts, and OnSynced answers that batch.
 */
#include "platform/services/storage/WebStorage.h"

#include <emscripten.h>

#include <utility>

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_storage_mount(const char* folder);
void glendrow_js_storage_sync();
}

namespace glendrow::platform {

extern "C" {
EMSCRIPTEN_KEEPALIVE void glendrow_storage_mounted(int ok) {
  WebStorage::OnMounted(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void glendrow_storage_synced(int ok) {
  WebStorage::OnSynced(ok != 0);
}
}

void WebStorage::Mount(const std::string& folder, std::function<void(bool)> ready) {
  ready_ = std::move(ready);
  glendrow_js_storage_mount(folder.c_str());
}

void WebStorage::OnMounted(bool ok) {
  // Emptied before the call, so a second answer finds nothing to run.
  if (auto ready = std::exchange(ready_, nullptr)) ready(ok);
}

void WebStorage::Sync(std::function<void(bool)> done) {
  next_.push_back(std::move(done));
  // A running sync may have begun before this caller's change, so the callback waits in next_.
  if (!running_) StartSync();
}

void WebStorage::StartSync() {
  running_ = true;
  current_ = std::exchange(next_, {});
  glendrow_js_storage_sync();
}

void WebStorage::OnSynced(bool ok) {
  running_ = false;
  for (auto& done : std::exchange(current_, {}))
    if (done) done(ok);
  if (!next_.empty()) StartSync();
}

}  // namespace glendrow::platform
