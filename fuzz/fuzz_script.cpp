// The automation script parser on any script file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)glendrow::app::AutomationScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
