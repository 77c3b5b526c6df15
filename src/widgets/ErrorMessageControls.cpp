/*
 * Fills the pop-up's two text widgets and hides its object; a text widget left unset is skipped,
 * so either can be absent.
 */
#include "widgets/ErrorMessageControls.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace glendrow::widgets {

void ErrorMessageControls::Close() {
  gameObject().SetActive(false);
}

void ErrorMessageControls::SetErrorTitle(const std::string& text) {
  if (errorTitle) errorTitle->text = text;
}

void ErrorMessageControls::SetErrorMessage(const std::string& text) {
  if (errorMessage) errorMessage->text = text;
}

}  // namespace glendrow::widgets
