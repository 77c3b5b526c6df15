/*
 * Finds Linux cameras and turns their frames into RGBA pictures. Opening one agrees a picture
 * format with the driver, maps and queues its buffers, and only then starts the stream. From there
 * each TakeFrame call takes at most one filled buffer from the driver, converts it and hands the
 * buffer back. A start that fails halfway leaves what it acquired to the source's destructor,
 * which copes with a partly built state.
 */
#include "platform/services/camera/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

namespace glendrow::platform {
namespace {

constexpr unsigned kBufferCount = 4;

// Repeats the call while a signal interrupts it, so callers see -1 only for other failures, with
// errno still set for them to read.
int Control(int fd, unsigned long request, void* argument) {
  int result;
  do result = ioctl(fd, request, argument);
  while (result == -1 && errno == EINTR);
  return result;
}

std::uint8_t Clamp(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// YUYV 4:2:2, two pixels in four bytes, to RGBA (BT.601, studio range).
void YuyvToRgba(const std::uint8_t* in, std::size_t bytesPerLine, PixelBuffer& out) {
  // out.width must be even: the loop writes whole pairs, so an odd width would leave each row a
  // pixel short and shift the rows after it.
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  std::uint8_t* o = out.rgba.data();
  for (int row = 0; row < out.height; ++row) {
    // Rows start bytesPerLine apart, which can be more than width * 2 when the driver pads them.
    const std::uint8_t* p = in + row * bytesPerLine;
    for (int x = 0; x + 1 < out.width; x += 2, p += 4) {
      const int u = p[1] - 128, v = p[3] - 128;
      for (int y : {p[0], p[2]}) {
        // Fixed point with 8 fraction bits; the + 128 rounds. For a grey pixel (u = v = 0), y =
        // 235 gives 298 * 219 + 128 = 65390, and >> 8 makes that 255, while y = 16 gives 0. Values
        // beyond that range overshoot and are clamped.
        const int c = 298 * (y - 16);
        *o++ = Clamp((c + 409 * v + 128) >> 8);
        *o++ = Clamp((c - 100 * u - 208 * v + 128) >> 8);
        *o++ = Clamp((c + 516 * u + 128) >> 8);
        *o++ = 0xff;
      }
    }
  }
}

bool MjpegToRgba(const std::uint8_t* in, std::size_t size, PixelBuffer& out) {
  tjhandle decoder = tjInitDecompress();
  if (!decoder) return false;
  int width = 0, height = 0, subsampling = 0, colours = 0;
  bool ok = tjDecompressHeader3(decoder, in, size, &width, &height, &subsampling, &colours) == 0 &&
            width > 0 && height > 0;
  if (ok) {
    // The size comes from the JPEG header, not from the negotiated format, so the buffer fits what
    // the decoder writes.
    out.width = width, out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Pitch 0 stands for tightly packed rows, which is how the buffer was sized.
    ok = tjDecompress2(decoder, in, size, out.rgba.data(), width, 0, height, TJPF_RGBA, 0) == 0;
  }
  tjDestroy(decoder);
  return ok;
}

class V4l2Source : public CameraSource {
 public:
  // Undoes Start in reverse: the stream stops before its buffers are unmapped, and the descriptor
  // closes last. Each step checks what was reached, so this also cleans up after a failed Start.
  ~V4l2Source() override {
    if (streaming_) {
      v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      Control(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (auto [start, length] : buffers_) munmap(start, length);
    if (fd_ >= 0) close(fd_);
  }

  // Empty text when the camera streams; else why not.
  std::string Start(const std::string& path, int width, int height) {
    path_ = path;
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return std::strerror(errno);
    if (!SetFormat(width, height)) return "neither YUYV nor MJPEG pictures are offered";
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_REQBUFS, &request) == -1 || request.count == 0) return "no capture buffers";
    // The driver may grant a different number of buffers than asked for, so the loop follows the
    // count it wrote back. All are queued before streaming begins, giving the driver somewhere to
    // put the first frames.
    for (unsigned i = 0; i < request.count; ++i)
      if (!MapAndQueue(i)) return "a capture buffer could not be mapped";
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(fd_, VIDIOC_STREAMON, &type) == -1) return std::strerror(errno);
    streaming_ = true;
    return {};
  }

  bool TakeFrame(PixelBuffer& frame) override {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_DQBUF, &buffer) == -1) {  // EAGAIN: no new frame yet
      if (errno != EAGAIN && !lost_) {
        // Unplugged (ENODEV) or broken: said once; the feed keeps its last picture.
        lost_ = true;
        Log::Warning("The camera " + path_ + " stopped giving pictures: " + std::strerror(errno));
      }
      return false;
    }
    bool taken = false;
    if (buffer.index < buffers_.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR)) {
      const auto* data = static_cast<const std::uint8_t*>(buffers_[buffer.index].first);
      // Limits the reported byte count to the mapped length, so the converters never read past the
      // mapping.
      const std::size_t size = std::min<std::size_t>(buffer.bytesused, buffers_[buffer.index].second);
      if (format_ == V4L2_PIX_FMT_MJPEG) {
        taken = MjpegToRgba(data, size, frame);
      } else if (size >= bytesPerLine_ * height_) {
        // Reached only with a full picture; a shorter one is dropped. An odd width loses its last
        // column, 641 becoming 640, because YuyvToRgba works in pairs.
        frame.width = width_ & ~1, frame.height = height_;
        YuyvToRgba(data, bytesPerLine_, frame);
        taken = true;
      }
    }
    // Goes back even when the picture was damaged or not decoded; buffers kept out of the queue
    // would soon leave the driver none to fill.
    Control(fd_, VIDIOC_QBUF, &buffer);
    return taken;
  }

 private:
  bool SetFormat(int width, int height) {
    for (std::uint32_t format : {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG}) {
      v4l2_format f{};
      f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      f.fmt.pix.width = static_cast<std::uint32_t>(width);
      f.fmt.pix.height = static_cast<std::uint32_t>(height);
      f.fmt.pix.pixelformat = format;
      f.fmt.pix.field = V4L2_FIELD_NONE;
      // A driver may answer success yet substitute another format or size, so the format is
      // compared and the size read back.
      if (Control(fd_, VIDIOC_S_FMT, &f) == 0 && f.fmt.pix.pixelformat == format) {
        format_ = format;
        width_ = static_cast<int>(f.fmt.pix.width);
        height_ = static_cast<int>(f.fmt.pix.height);
        // Guards against a reported line length too small for the width, such as 0.
        bytesPerLine_ = std::max<std::size_t>(f.fmt.pix.bytesperline, static_cast<std::size_t>(width_) * 2);
        return true;
      }
    }
    return false;
  }

  bool MapAndQueue(unsigned index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    if (Control(fd_, VIDIOC_QUERYBUF, &buffer) == -1) return false;
    void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
    if (start == MAP_FAILED) return false;
    // Recorded before it is queued, so the destructor unmaps it even if queueing fails.
    buffers_.emplace_back(start, buffer.length);
    return Control(fd_, VIDIOC_QBUF, &buffer) == 0;
  }

  std::string path_;
  int fd_ = -1;
  bool streaming_ = false;
  bool lost_ = false;
  std::uint32_t format_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::size_t bytesPerLine_ = 0;
  std::vector<std::pair<void*, std::size_t>> buffers_;
};

}  // namespace

std::vector<std::string> V4l2Camera::AllDevicePaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < 64; ++i) paths.push_back("/dev/video" + std::to_string(i));
  return paths;
}

bool V4l2Camera::Captures(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  v4l2_capability capability{};
  bool captures = Control(fd, VIDIOC_QUERYCAP, &capability) == 0;
  if (captures) {
    // capabilities describes the whole physical device, device_caps just this node. Where the
    // driver fills the latter it decides, which keeps out a camera's extra nodes that deliver no
    // video.
    const std::uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    captures = (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
  }
  close(fd);
  return captures;
}

// Opens and closes every configured path on each call, so the list follows cameras being plugged
// in or removed.
std::vector<CameraDevice> V4l2Camera::devices() {
  std::vector<CameraDevice> found;
  for (const std::string& path : paths_)
    if (Captures(path)) found.push_back({path, false});
  return found;
}

std::unique_ptr<CameraSource> V4l2Camera::Open(const std::string& name, int width, int height) {
  std::string path = name;
  // An empty name picks the first path that captures now; any other name must be one of the
  // configured paths.
  if (path.empty()) {
    auto listed = devices();
    if (listed.empty()) return nullptr;
    path = listed.front().name;
  } else if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
    return nullptr;
  }
  auto source = std::make_unique<V4l2Source>();
  if (std::string why =
          source->Start(path, width > 0 ? width : kDefaultWidth, height > 0 ? height : kDefaultHeight);
      !why.empty()) {
    Log::Warning("The camera " + path + " could not be started: " + why);
    return nullptr;
  }
  return source;
}

}  // namespace glendrow::platform
