#pragma once
// An error pop-up with a settable title and message and a close action. Showing it is the
// caller's business: set the texts, then make the pop-up's object active. Closing only hides it;
// the texts stay until they are set again.

#include <string>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class Text;
}

namespace glendrow::widgets {

class ErrorMessageControls : public platform::Component {
 public:
  // Scene settings.
  platform::Text* errorTitle = nullptr;
  platform::Text* errorMessage = nullptr;

  void Close();
  void SetErrorTitle(const std::string& text);
  void SetErrorMessage(const std::string& text);
};

}  // namespace glendrow::widgets
