#pragma once
// A GPX track written as a visitor's phone would record it: points with their times, seconds
// from 09:00:00 on a fixed day, for the replayed location service to follow.

#include <cstdio>
#include <string>
#include <vector>

namespace glendrow::test {

struct GpxPoint {
  double seconds;
  double latitude;
  double longitude;
};

inline std::string GpxTime(double seconds) {
  char text[32];
  const int whole = static_cast<int>(seconds);
  std::snprintf(text, sizeof text, "2024-05-01T09:%02d:%02d.%02dZ", whole / 60, whole % 60,
                static_cast<int>((seconds - whole) * 100 + 0.5));
  return text;
}

inline std::string Gpx(const std::vector<GpxPoint>& points) {
  std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
  for (const GpxPoint& point : points) {
    char line[160];
    std::snprintf(line, sizeof line, "<trkpt lat=\"%.9f\" lon=\"%.9f\"><time>%s</time></trkpt>\n",
                  point.latitude, point.longitude, GpxTime(point.seconds).c_str());
    gpx += line;
  }
  return gpx + "</trkseg></trk></gpx>\n";
}

}  // namespace glendrow::test
