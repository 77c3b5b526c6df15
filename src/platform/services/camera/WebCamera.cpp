/*
 * Passes camera requests to JavaScript functions of the page and copies their pictures into pixel
 * buffers. Each source holds one id from the page for its whole life, polls it for new pictures
 * and closes it when destroyed.
 */
#include "platform/services/camera/WebCamera.h"

#include <emscripten.h>

#include "platform/engine/Texture.h"
#include "platform/services/camera/CameraSource.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_camera_open(int front, int width, int height);
void glendrow_js_camera_close(int id);
int glendrow_js_camera_new_picture(int id);
void glendrow_js_camera_copy(int id, std::uint8_t* rgba, int width, int height);
}

namespace glendrow::platform {
namespace {

class WebCameraSource : public CameraSource {
 public:
  WebCameraSource(bool front, int width, int height) : id_(glendrow_js_camera_open(front, width, height)) {}
  ~WebCameraSource() override { glendrow_js_camera_close(id_); }
  // A copy would close the same id a second time.
  WebCameraSource(const WebCameraSource&) = delete;
  WebCameraSource& operator=(const WebCameraSource&) = delete;

  bool TakeFrame(PixelBuffer& frame) override {
    const int size = glendrow_js_camera_new_picture(id_);
    if (size == 0) return false;
    // Width and height arrive packed in one int: 640 x 480 comes as 640 * 65536 + 480 = 41943520,
    // and 0 means no new picture.
    frame.width = size / 65536;
    frame.height = size % 65536;
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    glendrow_js_camera_copy(id_, frame.rgba.data(), frame.width, frame.height);
    return true;
  }

 private:
  int id_;
};

}  // namespace

std::unique_ptr<CameraSource> WebCamera::Open(const std::string& name, int width, int height) {
  // An empty name opens the back camera, since only kFront sets the front flag.
  if (!name.empty() && name != kBack && name != kFront) return nullptr;
  return std::make_unique<WebCameraSource>(name == kFront, width, height);
}

}  // namespace glendrow::platform
