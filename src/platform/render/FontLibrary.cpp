/*
 * Looks up an open font by style and whole pixel size, opening it on a miss from a face file held
 * in memory. The map owns the open fonts while a list orders their keys by use; each entry stores
 * its place in that list, so the two must change together. A miss at the bound closes the font at
 * the list's back, so a pointer returned earlier must not be kept across later lookups.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/render/SdlContext.h"

namespace glendrow::platform {

FontLibrary::FontLibrary(FontSettings settings, std::shared_ptr<SdlContext> context)
    : settings_(std::move(settings)), context_(std::move(context)) {}

FontLibrary::~FontLibrary() {
  // Fonts close here, before the members go, while SDL_ttf still runs and the face bytes still
  // exist.
  for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
}

TTF_Font* FontLibrary::Font(FontStyle style, float fontSize) {
  if (!context_) return nullptr;
  // 15.6 and 16.4 share the font opened at 16, and 0.3 is opened at 1.
  Key key{style, std::max(1, static_cast<int>(std::lround(fontSize)))};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    // splice relinks the node without copying it, so the iterator stored in the entry stays valid.
    recent_.splice(recent_.begin(), recent_, it->second.age);
    return it->second.font;
  }
  const std::string& path = style == FontStyle::Bold ? settings_.boldPath : settings_.regularPath;
  const std::vector<char>& face = FaceBytes(style);
  TTF_Font* font = face.empty()
                       ? TTF_OpenFont(path.c_str(), key.second)  // it says why the file cannot be read
                       : TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), int(face.size())), 1, key.second);
  if (!font) {
    // One line per face: a missing font would otherwise log on every frame.
    bool& logged = failureLogged_[style == FontStyle::Bold ? 1 : 0];
    if (!logged) Log::Error("font could not be opened - " + path + ": " + TTF_GetError());
    logged = true;
    return nullptr;
  }
  // Room is made only once the new font is open, so a failed open evicts nothing.
  if (fonts_.size() >= kMaxOpenFonts) CloseOldest();
  recent_.push_front(key);
  fonts_.emplace(key, Entry{font, recent_.begin()});
  return font;
}

const std::vector<char>& FontLibrary::FaceBytes(FontStyle style) {
  std::vector<char>& face = faces_[style == FontStyle::Bold ? 1 : 0];
  if (face.empty()) {
    std::ifstream file(style == FontStyle::Bold ? settings_.boldPath : settings_.regularPath,
                       std::ios::binary);
    face.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return face;
}

void FontLibrary::CloseOldest() {
  auto it = fonts_.find(recent_.back());
  TTF_CloseFont(it->second.font);
  fonts_.erase(it);
  recent_.pop_back();
}

}  // namespace glendrow::platform
