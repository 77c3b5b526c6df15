#pragma once
// The photos of the persistent data folder: the name a new shot gets, the listing in the order the
// shots were taken (the camera's thumbnail and the gallery both read it), and the square of a
// photo the camera's thumbnail shows.
//
// A shot is named "Screenshot" + local "dd-MM-yyyy-HH-mm-ss" + ".png". That pattern does not sort
// by time as text and repeats within a second, so a later shot of the same second gets "-2", "-3"
// before ".png", and the listing is ordered by the time read back from the name (files of other
// names by their modification time), oldest first: the last entry is the newest photo.

#include <ctime>
#include <string>
#include <vector>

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

  // "Screenshot07-05-2021-14-03-09.png" for that local time, or the same with "-N" when the folder
  // holds that name already or this run has handed it out (a capture still on its way).
  static std::string NewShotName(const std::string& folder, const std::tm& localTime);
  // Full paths of the folder's "*.png" files, oldest shot first.
  static std::vector<std::string> List(const std::string& folder);
  // The middle square of a photo: 784 pixels a side, smaller when the photo is; y from the bottom.
  static PixelSquare ThumbnailSquare(int width, int height);
};

}  // namespace glendrow::state
