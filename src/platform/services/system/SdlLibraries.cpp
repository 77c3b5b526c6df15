/*
 * Compares the version of each SDL library the process runs with against the version in the
 * headers it was compiled with, stopping at the first library that is older.
 */
#include "platform/services/system/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace glendrow::platform {
namespace {

bool OlderThan(const SDL_version& linked, const SDL_version& built) {
  // The first differing part decides: linked 2.30.0 against built 2.28.5 is not older, although
  // its patch number is lower.
  if (linked.major != built.major) return linked.major < built.major;
  if (linked.minor != built.minor) return linked.minor < built.minor;
  return linked.patch < built.patch;
}

}  // namespace

bool SdlLibraries::UpToDate() {
  SDL_version built, linked;
  SDL_VERSION(&built);
  SDL_GetVersion(&linked);
  if (OlderThan(linked, built)) return false;
  SDL_TTF_VERSION(&built);
  if (OlderThan(*TTF_Linked_Version(), built)) return false;
  SDL_IMAGE_VERSION(&built);
  if (OlderThan(*IMG_Linked_Version(), built)) return false;
  SDL_MIXER_VERSION(&built);
  return !OlderThan(*Mix_Linked_Version(), built);
}

}  // namespace glendrow::platform
