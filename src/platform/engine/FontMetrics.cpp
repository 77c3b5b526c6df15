/*
 * Holds one process-wide FontMetrics pointer, which is not owned and starts out null.
 */
#include "platform/engine/DrawList.h"

namespace glendrow::platform {
namespace {
FontMetrics* current = nullptr;
}

FontMetrics* FontMetrics::Current() {
  return current;
}
void FontMetrics::SetCurrent(FontMetrics* metrics) {
  current = metrics;
}

}  // namespace glendrow::platform
