#include "app/PlatformPick.h"

#include "platform/engine/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/camera/WebCamera.h"
#include "platform/services/http/WebHttp.h"
#include "platform/services/locale/WebCulture.h"
#include "platform/services/location/WebLocation.h"
#include "platform/services/storage/WebAssetFetcher.h"
#include "platform/services/system/WebPhotoGallerySaver.h"
#include "platform/services/system/WebShareSheet.h"
#include "platform/services/system/WebUrlOpener.h"
#include "platform/services/system/WebVibration.h"

// The page's verdict on its WebGL, in web/glendrow-library.js.
extern "C" int glendrow_js_webgl_on_gpu();

namespace glendrow::app::platform_pick {

using namespace platform;

const AssetArrival* OpenAssetArrival(const std::string& assetFolder) {
  return WebAssetFetcher::Open(assetFolder);
}

std::unique_ptr<Http> OpenHttp(const HttpSettings& settings) {
  return std::make_unique<WebHttp>(settings);
}

std::unique_ptr<Location> OpenDeviceLocation() {
  return std::make_unique<WebLocation>();
}

std::unique_ptr<CameraService> OpenDeviceCamera(const std::string& source) {
  if (source == "device") return std::make_unique<WebCamera>();
  Log::Warning("A browser has no camera " + source + "; the device's cameras are used");
  return std::make_unique<WebCamera>();
}

std::unique_ptr<Vibration> OpenVibration() {
  return std::make_unique<WebVibration>();
}

std::unique_ptr<UrlOpener> OpenUrlOpener() {
  return std::make_unique<WebUrlOpener>();
}

std::unique_ptr<ShareSheet> OpenShareSheet() {
  return std::make_unique<WebShareSheet>();
}

std::unique_ptr<PhotoGallerySaver> OpenGallerySaver() {
  return std::make_unique<WebPhotoGallerySaver>();
}

// WebGL drawn on the CPU (SwiftShader, llvmpipe) costs more than the 2D canvas SDL's software
// renderer fills, and making its context alone takes longer than drawing the first frames: the
// page takes WebGL only once it has found it on a GPU (it looks once the first visit has started
// and remembers the answer), as the desktop drops a GL driver that draws on the CPU.
RendererChoice WindowRenderer(RendererChoice asked) {
  if (asked != RendererChoice::Auto) return asked;
  return glendrow_js_webgl_on_gpu() != 0 ? RendererChoice::Accelerated : RendererChoice::Software;
}

void ApplyDeviceCulture() {
  WebCulture::Apply();
}

}  // namespace glendrow::app::platform_pick
