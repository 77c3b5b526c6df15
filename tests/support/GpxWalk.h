#pragma once
// A GPX track written as a visitor's phone would record it: points with their times, seconds
// from 09:00:00 on a fixed day, for the replayed location service to follow.

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace glendrow::test {

struct GpxPoint {
  double seconds;
  double latitude;
  double longitude;
};

inline std::string Gpx(const std::vector<GpxPoint>& points) {
  std::ostringstream gpx;
  gpx << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n" << std::setfill('0');
  for (const GpxPoint& point : points) {
    const long centiseconds = std::lround(point.seconds * 100);
    gpx << std::fixed << std::setprecision(9) << "<trkpt lat=\"" << point.latitude << "\" lon=\""
        << point.longitude << "\"><time>2024-05-01T09:" << std::setw(2) << centiseconds / 6000 << ':'
        << std::setw(2) << centiseconds / 100 % 60 << '.' << std::setw(2) << centiseconds % 100
        << "Z</time></trkpt>\n";
  }
  gpx << "</trkseg></trk></gpx>\n";
  return gpx.str();
}

}  // namespace glendrow::test
