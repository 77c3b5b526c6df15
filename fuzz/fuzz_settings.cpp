// The settings file reader on any glendrow.toml.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/Settings.h"

// Puts each input on disk and passes its path as --config, so the bytes reach the reader through a
// file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one temporary folder serves the whole process and is removed at normal exit.
  static glendrow::fuzz::FuzzFolder folder;
  const std::string path = folder.Write("glendrow.toml", data, size);
  glendrow::app::SettingsEnvironment environment{"", "/nonexistent-home", "/nonexistent", "/nonexistent"};
  (void)glendrow::app::ReadSettings({"--config", path}, environment);
  return 0;
}
