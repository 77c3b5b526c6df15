/*
 * Asks the page for its decimal separator and installs a classic locale whose number punctuation
 * is replaced by one using that character.
 */
#include "platform/services/locale/WebCulture.h"

#include <emscripten.h>

#include <locale>

#include "platform/services/locale/Culture.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_decimal_separator();
}

namespace glendrow::platform {
namespace {

class DecimalSeparator : public std::numpunct<char> {
 public:
  explicit DecimalSeparator(char separator) : separator_(separator) {}

 protected:
  char do_decimal_point() const override { return separator_; }
  std::string do_grouping() const override { return ""; }

 private:
  char separator_;
};

}  // namespace

void WebCulture::Apply() {
  const int code = glendrow_js_decimal_separator();
  // Any answer but a comma falls back to a point.
  const char separator = code == ',' ? ',' : '.';
  // The locale counts references to the facet and deletes it with its last user, so there is no
  // delete here.
  Culture::SetCurrent(std::locale(std::locale::classic(), new DecimalSeparator(separator)));
}

}  // namespace glendrow::platform
