/*
 * Checks that the required font files and the SDL libraries are there, and holds the service
 * instance that the app reaches. The check only reads requiredFiles_, which is set at
 * construction. The default app is filled once under startOnce_, and installed_ is atomic, so
 * neither needs the mutex.
 */
#include "platform/services/system/AppServices.h"

#include "platform/services/system/SdlLibraries.h"

namespace glendrow::platform {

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
  // Also reached by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new status is not handled.
  return "UnavailableOther";
}

std::vector<std::filesystem::path> AppServices::DefaultRequiredFiles() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

AppServices::AppServices(std::vector<std::filesystem::path> requiredFiles)
    : requiredFiles_(std::move(requiredFiles)) {}

AppServices::~AppServices() {
  // Check threads use this object's members, so they must end before those are destroyed.
  Join();
  AppServices* self = this;
  // Clears the installed pointer only if it is still this object; another service installed since
  // then stays.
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
    // The error_code form does not throw: a path that cannot be examined counts as missing. Files
    // come first, so a missing font hides outdated libraries.
    if (!std::filesystem::is_regular_file(file, error)) return AppServicesStatus::UnavailableMissing;
  }
  return SdlLibraries::UpToDate() ? AppServicesStatus::Available
                                  : AppServicesStatus::UnavailableUpdateRequired;
}

const AppServicesApp& AppServices::DefaultInstance() {
  std::call_once(startOnce_, [this] {
    app_.name = "[DEFAULT]";
    started_.store(true);
  });
  return app_;
}

}  // namespace glendrow::platform
