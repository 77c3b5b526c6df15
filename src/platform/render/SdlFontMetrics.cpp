/*
 * Measures text by laying it out with the library's font and keeps the sizes under a string key
 * built from the text and its style. Only Measure uses that store; Layout breaks the text anew at
 * each call.
 */
#include "platform/render/SdlFontMetrics.h"

#include <cmath>

#include "platform/render/SdlContext.h"

namespace glendrow::platform {

std::string TextKey(const std::string& text, const TextStyle& style, float wrapWidth) {
  // Sizes and spacing are keyed at 1/100 pixel; anything finer cannot change the raster.
  auto hundredths = [](float v) { return std::to_string(std::lround(v * 100)); };
  // Without wrapping the width is keyed as 0, so a label measured at widths 200 and 300 shares one
  // entry. The text goes last, so a '|' inside it cannot be taken for a separator.
  std::string key = hundredths(style.fontSize) + '|' + std::to_string(static_cast<int>(style.fontStyle)) +
                    '|' + std::to_string(static_cast<int>(style.alignH)) + '|' + (style.wrap ? "w" : "n") +
                    '|' + hundredths(style.lineSpacing) + '|' + hundredths(style.wrap ? wrapWidth : 0) + '|';
  return key + text;
}

std::unique_ptr<SdlFontMetrics> SdlFontMetrics::Create(FontSettings settings) {
  return std::make_unique<SdlFontMetrics>(
      std::make_shared<FontLibrary>(std::move(settings), SdlContext::Acquire(false)));
}

TextLayout SdlFontMetrics::Layout(const std::string& text, const TextStyle& style, float wrapWidth) {
  return TextLayout::Make(fonts_->Font(style.fontStyle, style.fontSize), text, style, wrapWidth);
}

Vector2 SdlFontMetrics::Measure(const std::string& text, const TextStyle& style, float wrapWidth) {
  std::string key = TextKey(text, style, wrapWidth);
  if (auto it = remembered_.find(key); it != remembered_.end()) return it->second;
  // Emptied before the new size is added, so the store never holds more than the bound.
  if (remembered_.size() >= kMaxRemembered) remembered_.clear();
  Vector2 size = Layout(text, style, wrapWidth).size;
  remembered_.emplace(std::move(key), size);
  return size;
}

}  // namespace glendrow::platform
