#include "platform/services/system/AppServices.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace glendrow::platform {
namespace {

bool OlderThan(const SDL_version& linked, const SDL_version& built) {
  if (linked.major != built.major) return linked.major < built.major;
  if (linked.minor != built.minor) return linked.minor < built.minor;
  return linked.patch < built.patch;
}

// Whether every SDL library in the process is at least the version the app was built against.
bool LibrariesUpToDate() {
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

}  // namespace

std::string_view AppServicesStatusName(AppServicesStatus status) {
  switch (status) {
    case AppServicesStatus::Available:
      return "Available";
    case AppServicesStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case AppServicesStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case AppServicesStatus::UnavailableMissing:
      return "UnavailableMissing";
    case AppServicesStatus::UnavailablePermission:
      return "UnavailablePermission";
    case AppServicesStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case AppServicesStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case AppServicesStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

std::vector<std::filesystem::path> AppServices::DefaultRequiredFiles() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

AppServices::AppServices(std::vector<std::filesystem::path> requiredFiles)
    : requiredFiles_(std::move(requiredFiles)) {}

AppServices::~AppServices() {
  Join();
  AppServices* self = this;
  installed_.compare_exchange_strong(self, nullptr);
}

AppServices& AppServices::Instance() {
  if (AppServices* services = installed_.load()) return *services;
  static AppServices desktop;
  return desktop;
}

void AppServices::SetInstance(AppServices* services) {
  installed_.store(services);
}

AppServicesStatus AppServices::CheckDependencies() const {
  for (const auto& file : requiredFiles_) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return AppServicesStatus::UnavailableMissing;
  }
  return LibrariesUpToDate() ? AppServicesStatus::Available : AppServicesStatus::UnavailableUpdateRequired;
}

const AppServicesApp& AppServices::DefaultInstance() {
  std::call_once(startOnce_, [this] {
    app_.name = "[DEFAULT]";
    started_.store(true);
  });
  return app_;
}

}  // namespace glendrow::platform
