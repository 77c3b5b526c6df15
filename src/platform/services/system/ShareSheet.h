#pragma once
// The system's share sheet: hands a message with attached files to whatever the device shares
// with (a mail program on a desktop). Share answers false when the device offers no way to
// share, so the screen can say so; it never blocks the frame and learns nothing of what the
// visitor does next. The app reaches the one share sheet of the run through Instance().

#include <string>
#include <vector>

namespace glendrow::platform {

struct ShareRequest {
  std::string title;
  std::string subject;
  std::string text;
  std::vector<std::string> files;  // full paths
  bool operator==(const ShareRequest&) const = default;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual bool Share(const ShareRequest& request) = 0;

  static ShareSheet* Instance() { return instance_; }
  static void SetInstance(ShareSheet* sheet) { instance_ = sheet; }

 private:
  inline static ShareSheet* instance_ = nullptr;
};

}  // namespace glendrow::platform
