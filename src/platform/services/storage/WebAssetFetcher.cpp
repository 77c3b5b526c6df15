/*
 * Brings in the files listed as late through the page's script and reports each one to an
 * AssetArrival. Open has to run before Start, since it fills late_, and a file's index there is
 * the id that goes out with Fetch and comes back through glendrow_asset_fetched to OnFetched. A
 * failed fetch goes round again through a timer and Retry. Both outcomes end in NoteArrived, which
 * counts waiting_ down.
 */
#include "platform/services/storage/WebAssetFetcher.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_asset_fetch(int id, const char* url, const char* path);
void glendrow_js_assets_all_in();
}

namespace glendrow::platform {
namespace {

constexpr const char* kList = "late-assets.txt";
constexpr const char* kSiteFolder = "assets/";
constexpr int kTries = 4;
constexpr int kRetryMilliseconds = 3000;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glendrow_asset_fetched(int id, int ok) {
  WebAssetFetcher::OnFetched(id, ok != 0);
}

const AssetArrival* WebAssetFetcher::Open(const std::string& assetFolder) {
  folder_ = assetFolder;
  std::istringstream list(
      Files::ReadText((std::filesystem::path(assetFolder) / kList).string()).value_or(""));
  for (std::string line; std::getline(list, line);)
    if (!line.empty()) {
      arrival_.Expect(line);
      late_.push_back({line});
    }
  waiting_ = static_cast<int>(late_.size());
  return &arrival_;
}

void WebAssetFetcher::Start() {
  // With nothing listed NoteArrived never runs, so the page has to be told here.
  if (late_.empty()) glendrow_js_assets_all_in();
  for (int id = 0; id < static_cast<int>(late_.size()); ++id) Fetch(id);
}

void WebAssetFetcher::Fetch(int id) {
  Late& late = late_[id];
  ++late.tries;
  const std::string url = kSiteFolder + late.path;
  // Normal form: the page's file system makes no folder named "." ("./assets" is the default).
  const std::string path = (std::filesystem::path(folder_) / late.path).lexically_normal().string();
  glendrow_js_asset_fetch(id, url.c_str(), path.c_str());
}

void WebAssetFetcher::OnFetched(int id, bool ok) {
  if (ok) return NoteArrived(id);
  // Fetch has already counted this try, so with kTries at 4 a file gets its first fetch and three
  // more, and the fourth failure gives up.
  if (late_[id].tries < kTries) {
    // The id itself travels in the pointer, so the timer owns no memory.
    emscripten_set_timeout(Retry, kRetryMilliseconds,
                           reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    return;
  }
  Log::Warning("The asset " + late_[id].path + " could not be fetched; what shows it goes without it");
  // A lost file is counted too; otherwise waiting_ would never reach zero and the page would wait
  // forever.
  NoteArrived(id);
}

void WebAssetFetcher::Retry(void* id) {
  Fetch(static_cast<int>(reinterpret_cast<std::intptr_t>(id)));
}

void WebAssetFetcher::NoteArrived(int id) {
  arrival_.Arrive(late_[id].path);
  if (--waiting_ == 0) glendrow_js_assets_all_in();
}

}  // namespace glendrow::platform
