#pragma once
// The SDL libraries the desktop app links (SDL, SDL_ttf, SDL_image, SDL_mixer): the one place the
// app-services check learns their versions, so that check itself stays free of SDL.

namespace glendrow::platform {

class SdlLibraries {
 public:
  // Whether every SDL library in the process is at least the version the app was built against.
  static bool UpToDate();
};

}  // namespace glendrow::platform
