// The preference file reader on any file found in place of preferences.json. Whatever it keeps
// must survive a save and a second load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/services/storage/PreferenceStore.h"

using glendrow::platform::PreferenceStore;

namespace {

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static glendrow::fuzz::SilentLog log;
  static glendrow::fuzz::FuzzFolder folder;
  const std::string path = folder.Write("preferences.json", data, size);
  std::string saved;
  {
    PreferenceStore store(path);
    if (!store.Save()) return 0;
    saved = Contents(path);
  }
  PreferenceStore reloaded(path);
  reloaded.Save();
  if (Contents(path) != saved) std::abort();  // a value was lost or changed on the way round
  return 0;
}
