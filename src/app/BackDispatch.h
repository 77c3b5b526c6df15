#pragma once
// Hands one back press to the active scene's top-most BackHandler (see widgets/BackHandler.h).

namespace glendrow::app {

// True when a handler took the press.
bool DispatchBack();

}  // namespace glendrow::app
