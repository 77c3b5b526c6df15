#include "platform/services/system/WebShareSheet.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/system/WebDownload.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_share(const char* title, const char* text, const char* path, const char* name);
}

namespace glendrow::platform {
namespace {

// 1 when the browser's share sheet took the request (it opens asynchronously), else 0.
}  // namespace

bool WebShareSheet::Share(const ShareRequest& request) {
  if (request.files.empty()) return false;
  const std::string& path = request.files.front();
  const std::string name = std::filesystem::path(path).filename().string();
  if (glendrow_js_share(request.title.c_str(), request.text.c_str(), path.c_str(), name.c_str())) return true;
  Log::Information("This browser shares no files; the photo is offered as a download");
  return WebDownload::Offer(path, name);
}

}  // namespace glendrow::platform
