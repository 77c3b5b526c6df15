#pragma once
// The photos of the persistent data folder: the name a new shot gets, the listing in the order the
// shots were taken (the camera's thumbnail and the gallery both read it), and the square of a
// photo the camera's thumbnail shows.
//
// The one home of photo files for the camera screen and the gallery: the folder, the names, the
// listing, opening a photo (one decoder, one set of log lines), waiting for a file and the
// thumbnail's square.
//
// A shot is named "Screenshot" + local "dd-MM-yyyy-HH-mm-ss" + ".png". That pattern does not sort
// by time as text and repeats within a second, so a later shot of the same second gets "-2", "-3"
// before ".png", and the listing is ordered by the time read back from the name (files of other
// names by their modification time), oldest first: the last entry is the newest photo.

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Task.h"

namespace glendrow::platform {
class Texture;
}

namespace glendrow::state {

struct PixelSquare {
  int left = 0;
  int bottom = 0;
  int size = 0;
};

class PhotoFiles {
 public:
  static constexpr const char* kPattern = "*.png";
  static constexpr int kThumbnailSize = 784;
  static constexpr int kWaitForFileSeconds = 5;
  // What earlier writers of photos left of a shot they did not finish; swept at start with the
  // durable write's own temp files.
  static constexpr std::array<std::string_view, 2> kEarlierTempNames = {"Screenshot*.png.tmp",
                                                                        "Screenshot*.png.part"};

  // The persistent data folder, "." when no file service is set up.
  static std::string Folder();
  // A name's full path in Folder().
  static std::string PathOf(const std::string& name);
  // "Screenshot07-05-2021-14-03-09.png" for that local time.
  static std::string PhotoName(const std::tm& localTime);
  // "Screenshot07-05-2021-14-03-09.png" for that local time, or the same with "-N" when the folder
  // holds that name already or this run has handed it out (a capture still on its way).
  static std::string NewShotName(const std::string& folder, const std::tm& localTime);
  // Full paths of the folder's "*.png" files, oldest shot first.
  static std::vector<std::string> List(const std::string& folder);
  static bool Exists(const std::string& path);
  // A missing photo counts as deleted.
  static bool Delete(const std::string& path);

  // The photo as a texture that knows its size at once and decodes when drawn; null, with
  // "File Doesnt Exist" or "photo could not be decoded - PATH" and then "texture is null" logged,
  // when the file is missing or not a picture.
  static std::shared_ptr<platform::Texture> Open(const std::string& path);
  // Checks for the file at path() (asked anew at each check) up to five times, a second apart,
  // logging "0 second", "1 second", ... after each wait; ends once it was found.
  static platform::Task WaitForFile(std::function<std::string()> path);

  // The middle square of a photo: 784 pixels a side, smaller when the photo is; y from the bottom.
  static PixelSquare ThumbnailSquare(int width, int height);
  // That square as fractions of the photo (a raw image's uvRect); none for an empty photo.
  static std::optional<platform::Rect> ThumbnailUv(int width, int height);
};

}  // namespace glendrow::state
