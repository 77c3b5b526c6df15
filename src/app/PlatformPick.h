#pragma once
// The services whose implementation differs between the desktop and the browser. DesktopPlatform.cpp
// and WebPlatform.cpp each define these functions and the build compiles the one of its platform,
// so nothing else in the app, and nothing below it, asks which platform it runs on. What a
// headless run uses instead (recorders, a scripted camera) is the app's choice and stays there.

#include <memory>
#include <string>

#include "platform/services/http/Http.h"

namespace glendrow::platform {
class AssetArrival;
class CameraService;
class Location;
class PhotoGallerySaver;
class ShareSheet;
class UrlOpener;
class Vibration;
enum class RendererChoice;
}  // namespace glendrow::platform

namespace glendrow::app::platform_pick {

std::unique_ptr<platform::Http> OpenHttp(const platform::HttpSettings& settings);
// The device's own location service; null where there is none to ask (then readings are scripted).
std::unique_ptr<platform::Location> OpenDeviceLocation();
// The camera source "device" (every camera of the device) or "v4l2:PATH"; null where the platform
// has no such camera.
std::unique_ptr<platform::CameraService> OpenDeviceCamera(const std::string& source);
std::unique_ptr<platform::Vibration> OpenVibration();
std::unique_ptr<platform::UrlOpener> OpenUrlOpener();
std::unique_ptr<platform::ShareSheet> OpenShareSheet();
std::unique_ptr<platform::PhotoGallerySaver> OpenGallerySaver();
// What of the asset folder at `assetFolder` is still on its way; null where every file is there
// from the start.
const platform::AssetArrival* OpenAssetArrival(const std::string& assetFolder);
// The renderer a window takes when the run asks for `asked` (Auto: the platform's own rule).
platform::RendererChoice WindowRenderer(platform::RendererChoice asked);
// Takes the device's culture (number format) where the standard library cannot read it itself.
void ApplyDeviceCulture();

}  // namespace glendrow::app::platform_pick
