// The location providers: a GPX track replayed against a hand-stepped real-time clock, malformed
// tracks, and the fixed position.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/location/FixedLocation.h"
#include "platform/services/location/ReplayedLocation.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

// GLENDROW_SOURCE_DIR has to expand to a string literal, because it is joined to the folder by
// literal concatenation. The trailing slash lets each test append a bare file name.
const std::string kGpxFolder = GLENDROW_SOURCE_DIR "/tests/fixtures/gpx/";
// 2024-05-01T09:00:00Z, the first point of walk.gpx.
constexpr double kWalkStart = 1714554000;

// One row of the replay table. The seconds are the clock's absolute reading, not the time since
// Start, so rows for a track started at 3 are written as 3 plus the elapsed time.
struct Expected {
  double realSeconds;
  double latitude;
  double longitude;
  double altitude;
};

class ReplayedLocationTest : public ::testing::Test {
 protected:
  // Real time is moved without frames: the provider reads the clock, not the frame time.
  void MoveClockTo(double seconds) { engine.clock.Advance(seconds - engine.clock.Now()); }

  test::EngineFixture engine;
};

TEST_F(ReplayedLocationTest, FollowsTheTrackByElapsedRealTime) {
  ReplayedLocation location(kGpxFolder + "walk.gpx");
  MoveClockTo(3);  // the track starts at the first Start, not at clock zero
  EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
  location.Start();
  ASSERT_EQ(location.status(), LocationServiceStatus::Running);

  // Point 1 carries a +02:00 zone and a fraction: 10.5 s after point 0; point 2 is 20 s later.
  const Expected table[] = {
      {3, 55.0, 21.0, 10},          {3 + 5.25, 55.005, 21.005, 15}, {3 + 10.5, 55.01, 21.01, 20},
      {3 + 20.5, 55.01, 21.02, 20}, {3 + 30.5, 55.01, 21.03, 20},   {3 + 500, 55.01, 21.03, 20},
  };
  // Positions are interpolated linearly between points. 5.25 s is half of the first 10.5 s leg,
  // giving latitude 55.005 and altitude 15; 20.5 s is 10 s into the 20 s second leg, giving
  // longitude 21.02. At 500 s the track is long over and the last point is held.
  for (const auto& row : table) {
    SCOPED_TRACE(row.realSeconds);
    MoveClockTo(row.realSeconds);
    LocationInfo reading = location.lastData();
    EXPECT_NEAR(reading.latitude, row.latitude, 1e-5);
    EXPECT_NEAR(reading.longitude, row.longitude, 1e-5);
    EXPECT_NEAR(reading.altitude, row.altitude, 1e-4);
    // The timestamp is the first point's time plus the elapsed time, and it is not clamped with
    // the position: the last row expects 500 s past the start although the track ends at 30.5 s.
    EXPECT_DOUBLE_EQ(reading.timestamp, kWalkStart + row.realSeconds - 3);
  }
}

TEST_F(ReplayedLocationTest, StoppingKeepsTheLastReadingAndTheTrackGoesOn) {
  ReplayedLocation location(kGpxFolder + "walk.gpx");
  location.Start();
  MoveClockTo(10.5);
  location.Stop();
  MoveClockTo(20.5);
  EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
  // Ten seconds have passed since Stop, yet the reading is still that of 10.5 s, the second point.
  EXPECT_NEAR(location.lastData().longitude, 21.01, 1e-5);
  // Starting again does not rewind. Elapsed time still counts from the first Start, so 20.5 s
  // gives 21.02, where a rewound track would give 21.0.
  location.Start();
  EXPECT_NEAR(location.lastData().longitude, 21.02, 1e-5);
}

TEST_F(ReplayedLocationTest, TrackWithoutTimesMovesOnePointPerSecond) {
  ReplayedLocation location(kGpxFolder + "untimed.gpx");
  location.Start();
  ASSERT_EQ(location.status(), LocationServiceStatus::Running);
  // Untimed points count as one second apart, so half a second lies midway between the first two.
  MoveClockTo(0.5);
  EXPECT_NEAR(location.lastData().latitude, 54.55, 1e-5);
  EXPECT_NEAR(location.lastData().longitude, 25.55, 1e-5);
  MoveClockTo(7);
  EXPECT_NEAR(location.lastData().latitude, 54.6, 1e-5);
}

TEST_F(ReplayedLocationTest, MalformedTrackFailsWithAnErrorLine) {
  // A valid point, so that the rows using it fail because of what follows it.
  const std::string point = R"(<trkpt lat="54" lon="25"><time>2024-05-01T09:00:00Z</time></trkpt>)";
  const struct {
    const char* name;
    std::string text;
  } table[] = {
      {"empty file", ""},
      {"not gpx", "just some words"},
      {"no track points", "<gpx><trk><trkseg></trkseg></trk></gpx>"},
      {"lon missing", R"(<gpx><trkpt lat="54"></trkpt></gpx>)"},
      {"lat out of range", R"(<gpx><trkpt lat="91" lon="25"></trkpt></gpx>)"},
      {"lat not a number", R"(<gpx><trkpt lat="54,5" lon="25"></trkpt></gpx>)"},
      {"unquoted attribute", R"(<gpx><trkpt lat=54 lon="25"></trkpt></gpx>)"},
      {"tag never closed", R"(<gpx><trkpt lat="54" lon="25")"},
      {"no end tag", R"(<gpx><trkpt lat="54" lon="25"><time>2024-05-01T09:00:00Z</time></gpx>)"},
      {"bad time", R"(<gpx><trkpt lat="54" lon="25"><time>yesterday</time></trkpt></gpx>)"},
      {"impossible date", R"(<gpx><trkpt lat="54" lon="25"><time>2024-02-30T09:00:00Z</time></trkpt></gpx>)"},
      {"bad zone", R"(<gpx><trkpt lat="54" lon="25"><time>2024-05-01T09:00:00+2</time></trkpt></gpx>)"},
      {"bad elevation", R"(<gpx><trkpt lat="54" lon="25"><ele>high</ele></trkpt></gpx>)"},
      {"times go backwards",
       "<gpx>" + point + R"(<trkpt lat="54" lon="25"><time>2024-05-01T08:00:00Z</time></trkpt></gpx>)"},
      {"timed and untimed points", "<gpx>" + point + R"(<trkpt lat="54" lon="25"/></gpx>)"},
      {"unterminated comment", "<gpx>" + point + "<!-- "},
  };
  test::TempDir dir;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    std::string path = dir.str() + "/track.gpx";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // Start reads it. Truncating removes what the previous row wrote to the same path.
    std::ofstream(path, std::ios::trunc) << row.text;
    // A new capture for each row, so the count of one error below covers this row alone.
    LogCapture log;
    ReplayedLocation location(path);
    location.Start();
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
    // A track that fails part-way gives no partial reading: even rows whose first point is valid
    // leave the default one.
    EXPECT_EQ(location.lastData(), LocationInfo{});
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("cannot be replayed"), std::string::npos);
  }
}

TEST_F(ReplayedLocationTest, MissingFileFails) {
  LogCapture log;
  ReplayedLocation location(kGpxFolder + "no-such-track.gpx");
  location.Start();
  EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
  EXPECT_TRUE(log.Contains("no-such-track.gpx cannot be replayed"));
}

TEST(FixedLocationTest, RunsAtItsPositionOnceStartedUnlessRefused) {
  FixedLocation fixed(54.6872, 25.2797, 112);
  EXPECT_EQ(fixed.status(), LocationServiceStatus::Stopped);
  EXPECT_EQ(fixed.lastData().latitude, 0.0f);
  fixed.Start(1, 0.5f);
  EXPECT_EQ(fixed.status(), LocationServiceStatus::Running);
  // The reading is held to float precision: the double 54.6872 passed in differs from 54.6872f, so
  // only a value rounded to float compares equal.
  EXPECT_EQ(fixed.lastData().latitude, 54.6872f);
  EXPECT_EQ(fixed.lastData().longitude, 25.2797f);
  EXPECT_EQ(fixed.lastData().altitude, 112.0f);
  EXPECT_GT(fixed.lastData().timestamp, kWalkStart);
  fixed.Stop();
  EXPECT_EQ(fixed.status(), LocationServiceStatus::Stopped);

  // With false as the last argument, Start leads to Failed instead of Running.
  FixedLocation refused(54.6872, 25.2797, 0, 5, false);
  refused.Start();
  EXPECT_FALSE(refused.isEnabledByUser());
  EXPECT_EQ(refused.status(), LocationServiceStatus::Failed);
}

}  // namespace
}  // namespace glendrow::platform
