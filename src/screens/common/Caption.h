#pragma once
// A fixed text of a scene in its two versions; labels made from one follow the current language.

#include <string>

namespace glendrow::screens {

struct Caption {
  std::string lt;
  std::string en;

  // The same text in both languages ("LT", "EN", a name).
  static Caption Same(std::string text) { return {text, std::move(text)}; }
};

}  // namespace glendrow::screens
