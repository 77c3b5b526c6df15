#include "app/PlatformPick.h"

#include "platform/render/SdlRenderer.h"
#include "platform/services/camera/V4l2Camera.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/location/Location.h"
#include "platform/services/system/DesktopPhotoGallerySaver.h"
#include "platform/services/system/DesktopShareSheet.h"
#include "platform/services/system/DesktopUrlOpener.h"
#include "platform/services/system/SdlVibration.h"

namespace glendrow::app::platform_pick {

using namespace platform;

const AssetArrival* OpenAssetArrival(const std::string&) {
  return nullptr;  // installed with the app
}

std::unique_ptr<Http> OpenHttp(const HttpSettings& settings) {
  return std::make_unique<CurlHttp>(settings);
}

std::unique_ptr<Location> OpenDeviceLocation() {
  return nullptr;  // a desktop has no location service; readings come from settings or a script
}

std::unique_ptr<CameraService> OpenDeviceCamera(const std::string& source) {
  if (source == "device") return std::make_unique<V4l2Camera>(V4l2Camera::AllDevicePaths());
  if (source.starts_with("v4l2:"))
    return std::make_unique<V4l2Camera>(std::vector<std::string>{source.substr(5)});
  return nullptr;
}

std::unique_ptr<Vibration> OpenVibration() {
  return SdlVibration::Open();
}

std::unique_ptr<UrlOpener> OpenUrlOpener() {
  return std::make_unique<DesktopUrlOpener>();
}

std::unique_ptr<ShareSheet> OpenShareSheet() {
  return std::make_unique<DesktopShareSheet>();
}

std::unique_ptr<PhotoGallerySaver> OpenGallerySaver() {
  return std::make_unique<DesktopPhotoGallerySaver>(DesktopPhotoGallerySaver::UserPicturesFolder());
}

RendererChoice WindowRenderer(RendererChoice asked) {
  return asked;  // Auto: the renderer drops a GL driver that draws on the CPU itself
}

void ApplyDeviceCulture() {}  // the environment's locale is read by Culture itself

}  // namespace glendrow::app::platform_pick
