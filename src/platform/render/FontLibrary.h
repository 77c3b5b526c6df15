#pragma once
// Opens the two text faces at the pixel sizes asked for and keeps them open, so that measuring
// and drawing share one font object per size. The set of sizes is bounded; the least recently
// used one is closed first. Each face's file is read once and its sizes are opened from that copy:
// opened from the file, every glyph the text needs was a seek and a read of it.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace glendrow::platform {

class SdlContext;

struct FontSettings {
  std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontLibrary {
 public:
  explicit FontLibrary(FontSettings settings, std::shared_ptr<SdlContext> context);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face for `style` at `fontSize` pixels (rounded, at least 1); null when the file cannot be opened.
  TTF_Font* Font(FontStyle style, float fontSize);

  static constexpr std::size_t kMaxOpenFonts = 48;

 private:
  using Key = std::pair<FontStyle, int>;
  struct Entry {
    TTF_Font* font;
    std::list<Key>::iterator age;
  };
  void CloseOldest();
  // The face's file, read on first use; empty when it cannot be read.
  const std::vector<char>& FaceBytes(FontStyle style);

  FontSettings settings_;
  std::shared_ptr<SdlContext> context_;  // keeps SDL_ttf running while fonts are open
  std::map<Key, Entry> fonts_;
  std::list<Key> recent_;  // most recent first
  bool failureLogged_[2] = {false, false};
  std::vector<char> faces_[2];  // regular and bold, outliving every font opened from them
};

}  // namespace glendrow::platform
