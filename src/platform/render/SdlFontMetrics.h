#pragma once
// FontMetrics from the renderer's own fonts and line breaking. Layout asks for the same sizes
// every frame, so answers are remembered (a bounded set, forgotten all at once when full).

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

namespace glendrow::platform {

class SdlFontMetrics : public FontMetrics {
 public:
  explicit SdlFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  // Standalone metrics (no renderer), for tools and tests.
  static std::unique_ptr<SdlFontMetrics> Create(FontSettings settings = {});

  Vector2 Measure(const std::string& text, const TextStyle& style, float wrapWidth) override;
  TextLayout Layout(const std::string& text, const TextStyle& style, float wrapWidth);

  static constexpr std::size_t kMaxRemembered = 4096;

 private:
  std::shared_ptr<FontLibrary> fonts_;
  std::unordered_map<std::string, Vector2> remembered_;
};

// One text key for the caches: everything that changes how the text is broken and shaped.
std::string TextKey(const std::string& text, const TextStyle& style, float wrapWidth);

}  // namespace glendrow::platform
