#pragma once
// The system back input (Escape on a desktop, the back key on a phone). A screen that wants it
// gives one of its components this interface as well; the app hands each back press to the
// handler nearest the top of the active scene (the last one in hierarchy order, so an open
// pop-up with its own handler goes first). With no handler a back press does nothing.

namespace glendrow::widgets {

class BackHandler {
 public:
  virtual ~BackHandler() = default;
  virtual void OnBack() = 0;
};

}  // namespace glendrow::widgets
