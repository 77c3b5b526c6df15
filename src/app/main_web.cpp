// The browser's entry: the page passes the flags (Module.arguments, from its address), the data
// folder is loaded from IndexedDB, and then the browser runs the frames (one App::Step per
// animation frame; nothing may block the page's thread). A page is never told that it closes, so
// the preferences are saved and synced whenever it is hidden; the exit code of a finished run
// (the end of a script) goes to the page's Module.onGlendrowExit. The asset files the first
// screens do not draw are fetched once the first frame is out.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Settings.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/storage/WebAssetFetcher.h"
#include "platform/services/storage/WebStorage.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_report_exit(int code);
void glendrow_js_watch_page_hiding();
}

namespace {

using namespace glendrow;
using namespace glendrow::app;

constexpr int kSafetySyncMilliseconds = 10'000;

std::unique_ptr<App> app;
bool firstFrameDrawn = false;

void Finish(int code) {
  platform::WebStorage::Sync([code](bool) { glendrow_js_report_exit(code); });
}

void Frame() {
  const bool goesOn = app->Step();
  if (!std::exchange(firstFrameDrawn, true)) platform::WebAssetFetcher::Start();
  if (goesOn) return;
  emscripten_cancel_main_loop();
  Finish(app->Close(app->Outcome()));
}

// Preference writes that no durable write carried along reach IndexedDB at least this often.
void SafetySync(void*) {
  if (!platform::WebStorage::syncing()) platform::WebStorage::Sync();
}

void Start(Settings settings) {
  app = std::make_unique<App>(std::move(settings));
  if (int code = app->Open(); code != 0) return Finish(code);
  glendrow_js_watch_page_hiding();
  emscripten_set_interval(SafetySync, kSafetySyncMilliseconds, nullptr);
  emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glendrow_page_hidden() {
  if (platform::PreferenceStore* preferences = platform::PreferenceStore::Instance()) preferences->Save();
  platform::WebStorage::Sync();
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  SettingsResult read = ReadSettings(args, SettingsEnvironment::OfProcess(argv[0]));
  if (!read.settings) {
    (read.exitCode == 0 ? std::cout : std::cerr) << read.message << std::endl;
    glendrow_js_report_exit(read.exitCode);
    return read.exitCode;
  }
  Settings settings = std::move(*read.settings);
  const std::string folder = settings.dataFolder;
  platform::WebStorage::Mount(folder,
                              [settings = std::move(settings)](bool) mutable { Start(std::move(settings)); });
  return 0;
}
