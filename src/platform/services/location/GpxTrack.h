#pragma once
// Reads the part of a GPX file that a replayed walk needs: its track points (<trkpt lat lon> with
// optional <ele> and <time>). A track must hold at least one point, either every point timed or
// none, with times that never go backwards; a track without times gets one second per point.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glendrow::platform {

class GpxTrack {
 public:
  struct Point {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    // Seconds since 1970-01-01 UTC; or the point's position in the track when it has no times.
    double time = 0;
  };

  // The points, or empty with `error` saying why the text is not a usable track.
  static std::optional<std::vector<Point>> Parse(std::string_view text, std::string& error);
  static std::optional<std::vector<Point>> Load(const std::string& path, std::string& error);
};

}  // namespace glendrow::platform
