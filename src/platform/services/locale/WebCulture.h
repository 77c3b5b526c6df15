#pragma once
// The culture of the browser (navigator.language) for numbers: the standard library of the web
// build knows only the classic locale, so the page is asked for its decimal separator and the
// culture gets a locale with that separator.

namespace glendrow::platform {

class WebCulture {
 public:
  static void Apply();
};

}  // namespace glendrow::platform
