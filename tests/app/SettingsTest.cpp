/*
 * Runs ReadSettings on given arguments and a made-up environment, and checks the settings, the
 * exit code or the message that comes back. The fixture's temp folder is also the working folder,
 * so a glendrow.toml written there becomes the default settings file. Good and bad values are
 * tables of cases that go through Read, which fills in the temp folder's path. The last test
 * stands apart and asks IsLoopbackHost directly which hosts count as this machine.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/services/http/AddressCheck.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // The home and program folders are mere strings from which default paths are built. The working
  // folder is the real temp folder, because tests write files that are looked up there.
  void SetUp() override {
    environment.home = "/home/visitor";
    environment.workingFolder = dir.str();
    environment.programFolder = "/opt/glendrow/bin";
    // One track point inside the valid ranges, which is enough for a track to be accepted. The
    // three files after the binary and empty ones differ from it in just the point or its absence.
    Write("track.gpx", "<gpx><trk><trkseg><trkpt lat=\"55.3\" lon=\"21.05\"/></trkseg></trk></gpx>");
    Write("empty.gpx", "");
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 8 bytes of signature, 4 up to the carriage return and 4 letters make 16.
    Write("binary.gpx", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    Write("pointless.gpx", "<gpx><trk><trkseg></trkseg></trk></gpx>");
    // Well formed, but a latitude of 95 is beyond the limit of 90.
    Write("badpoint.gpx", "<gpx><trkpt lat=\"95\" lon=\"21\"/></gpx>");
    // Not a real certificate, yet it is accepted below: reading the settings does not check what
    // the file holds.
    Write("ca.pem", "pem");
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir.str() + "/" + name;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }
  // Replaces "$DIR" in the arguments by the temp folder.
  SettingsResult Read(std::vector<std::string> args) {
    // The arguments are a copy, so the tables of cases keep their $DIR. Only the first one in each
    // argument is replaced.
    for (auto& arg : args)
      if (auto at = arg.find("$DIR"); at != std::string::npos) arg.replace(at, 4, dir.str());
    return ReadSettings(args, environment);
  }

  test::TempDir dir;
  SettingsEnvironment environment;
};

TEST_F(SettingsTest, DefaultsWithoutFileOrFlags) {
  // No settings file lies in the working folder here, and that is no error; a file named by
  // --config must exist, as the bad cases show.
  SettingsResult result = Read({});
  // A failed read has no settings, so this must stop the test before they are used, and it prints
  // the reason.
  ASSERT_TRUE(result.settings) << result.message;
  const Settings& s = *result.settings;
  EXPECT_EQ(s.contentBaseAddress, Settings::kDefaultContentBaseAddress);
  EXPECT_EQ(s.dataFolder, "/home/visitor/.local/share/glendrow");
  EXPECT_EQ(s.assetFolder, "/opt/glendrow/bin/assets");
  EXPECT_EQ(s.screenWidth, 1080);
  EXPECT_EQ(s.screenHeight, 1920);
  EXPECT_FALSE(s.headless);
  // Left unset instead of filled with a default name, so it can be told that no language was asked
  // for.
  EXPECT_FALSE(s.language);
  EXPECT_EQ(s.location.kind, LocationSource::Kind::None);
  EXPECT_TRUE(s.arrivalAlerts);
  EXPECT_EQ(s.scene, "Start");

  // The fixture's environment may be changed between reads, since each Read passes it on anew. A
  // set data home wins over the path below the home folder.
  environment.xdgDataHome = "/xdg/data";
  EXPECT_EQ(Read({}).settings->dataFolder, "/xdg/data/glendrow");
  environment.xdgDataHome = "relative/ignored";  // XDG paths must be absolute
  EXPECT_EQ(Read({}).settings->dataFolder, "/home/visitor/.local/share/glendrow");
}

TEST_F(SettingsTest, GoodFlagsAreApplied) {
  struct Case {
    std::vector<std::string> args;
    // Called only once the settings are known to exist.
    std::function<void(const Settings&)> check;
  };
  // Plain http is accepted for the loopback hosts, with or without a port, while the public host
  // uses https. Limits that still pass stand here too, such as a text scale of 2 and the seed
  // 4294967295, the largest 32-bit unsigned value. The cases with no arguments pin defaults.
  const std::vector<Case> cases = {
      {{"--content-base-address", "https://birds.example.org/app/"},
       [](const Settings& s) { EXPECT_EQ(s.contentBaseAddress, "https://birds.example.org/app/"); }},
      {{"--content-base-address", "http://127.0.0.1:43127/"},
       [](const Settings& s) { EXPECT_EQ(s.contentBaseAddress, "http://127.0.0.1:43127/"); }},
      {{"--content-base-address", "http://localhost/"},
       [](const Settings& s) { EXPECT_EQ(s.contentBaseAddress, "http://localhost/"); }},
      {{"--content-base-address", "http://[::1]:8080/"},
       [](const Settings& s) { EXPECT_EQ(s.contentBaseAddress, "http://[::1]:8080/"); }},
      {{"--screen-size", "720x1280", "--headless"},
       [](const Settings& s) {
         // Two flags in one run: --screen-size takes the next word as its value, --headless takes
         // none.
         EXPECT_EQ(s.screenWidth, 720);
         EXPECT_EQ(s.screenHeight, 1280);
         EXPECT_TRUE(s.headless);
       }},
      {{"--window-scale", "0.5"}, [](const Settings& s) { EXPECT_FLOAT_EQ(s.windowScale, 0.5f); }},
      {{"--text-scale", "1.5"}, [](const Settings& s) { EXPECT_FLOAT_EQ(s.textScale, 1.5f); }},
      {{"--text-scale", "2"}, [](const Settings& s) { EXPECT_FLOAT_EQ(s.textScale, 2); }},
      {{}, [](const Settings& s) { EXPECT_FLOAT_EQ(s.textScale, 1); }},
      {{"--pace", "realtime"}, [](const Settings& s) { EXPECT_EQ(s.pace, Settings::Pace::Realtime); }},
      {{"--max-fps", "30"}, [](const Settings& s) { EXPECT_EQ(s.maxFps, 30); }},
      {{"--renderer", "software"},
       [](const Settings& s) { EXPECT_EQ(s.renderer, Settings::Renderer::Software); }},
      {{"--renderer", "accelerated"},
       [](const Settings& s) { EXPECT_EQ(s.renderer, Settings::Renderer::Accelerated); }},
      {{}, [](const Settings& s) { EXPECT_EQ(s.renderer, Settings::Renderer::Auto); }},
      {{"--frame-times", "frames.txt"}, [](const Settings& s) { EXPECT_EQ(s.frameTimesFile, "frames.txt"); }},
      {{"--language", "English"}, [](const Settings& s) { EXPECT_EQ(s.language, "English"); }},
      {{"--location", "fixed:55.5,-21.25"},
       [](const Settings& s) {
         // The numbers are split at the comma as latitude, then longitude, and either may carry a
         // sign.
         EXPECT_EQ(s.location.kind, LocationSource::Kind::Fixed);
         EXPECT_DOUBLE_EQ(s.location.latitude, 55.5);
         EXPECT_DOUBLE_EQ(s.location.longitude, -21.25);
       }},
      {{"--location", "gpx:$DIR/track.gpx"},
       [this](const Settings& s) {
         // The expected path needs the fixture's folder, hence the captured this.
         EXPECT_EQ(s.location.kind, LocationSource::Kind::Gpx);
         EXPECT_EQ(s.location.gpxFile, dir.str() + "/track.gpx");
       }},
      {{"--arrival-alerts", "false"}, [](const Settings& s) { EXPECT_FALSE(s.arrivalAlerts); }},
      {{"--arrival-alerts", "true"}, [](const Settings& s) { EXPECT_TRUE(s.arrivalAlerts); }},
      {{"--camera", "qr:https://x/"}, [](const Settings& s) { EXPECT_EQ(s.cameraSource, "qr:https://x/"); }},
      {{"--seed", "4294967295"}, [](const Settings& s) { EXPECT_EQ(s.randomSeed, 4294967295u); }},
      {{"--http-connect-timeout", "3", "--http-stall-limit", "7", "--ca-file", "$DIR/ca.pem",
        "--http-fetch-ahead", "1", "--http-max-connections", "2"},
       [this](const Settings& s) {
         // Five flags are read together, each with a different value so that a mix-up would show.
         // Fetch-ahead lands in the settings themselves, the other four in their http part.
         EXPECT_EQ(s.http.maxConnectionsPerHost, 2);
         EXPECT_EQ(s.http.connectTimeoutSeconds, 3);
         EXPECT_EQ(s.http.stallSeconds, 7);
         EXPECT_EQ(s.fetchAhead, 1);
         EXPECT_EQ(s.http.caFile, dir.str() + "/ca.pem");
       }},
      {{"--data-folder", "/tmp/gd", "--scene", "Routes", "--scene-test"},
       [](const Settings& s) {
         EXPECT_EQ(s.dataFolder, "/tmp/gd");
         EXPECT_EQ(s.scene, "Routes");
         EXPECT_TRUE(s.sceneTest);
       }},
  };
  for (const Case& c : cases) {
    // Names the failing case by its arguments, with $DIR still unreplaced.
    SCOPED_TRACE(testing::PrintToString(c.args));
    SettingsResult result = Read(c.args);
    ASSERT_TRUE(result.settings) << result.message;
    EXPECT_EQ(result.exitCode, 0);
    c.check(*result.settings);
  }
}

TEST_F(SettingsTest, BadValuesStopWithOneLineNamingTheSetting) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // text the message must contain
  };
  const std::vector<Case> cases = {
      {{"--content-base-address", "http://birds.example.org/"}, "'content_base_address'"},
      {{"--content-base-address", "https://birds.example.org"}, "'content_base_address'"},
      {{"--content-base-address", "ftp://birds.example.org/"}, "'content_base_address'"},
      {{"--content-base-address", "https:///"}, "'content_base_address'"},
      {{"--content-base-address", "https://user:pw@birds.example.org/"}, "'content_base_address'"},
      {{"--content-base-address", "http://127.0.0.1.evil.example/"}, "'content_base_address'"},
      {{"--content-base-address", "https://birds.example.org:99999/"}, "'content_base_address'"},
      {{"--content-base-address", "https://birds example/"}, "'content_base_address'"},
      {{"--map-service-address", "https://maps.example/"}, "'map_service_address'"},
      {{"--screen-size", "1080"}, "'screen_size'"},
      {{"--screen-size", "0x1920"}, "'screen_size'"},
      {{"--screen-size", "1080x1920x3"}, "'screen_size'"},
      {{"--window-scale", "-1"}, "'window_scale'"},
      {{"--text-scale", "0.9"}, "'text_scale'"},
      {{"--text-scale", "2.5"}, "'text_scale'"},
      {{"--text-scale", "nan"}, "'text_scale'"},
      {{"--window-scale", "big"}, "'window_scale'"},
      {{"--window-scale", "nan"}, "'window_scale'"},
      {{"--window-scale", "inf"}, "'window_scale'"},
      {{"--max-image-megapixels", "0"}, "'max_image_megapixels'"},
      {{"--max-fps", "-1"}, "'max_fps'"},
      {{"--language", "Latvian"}, "'language'"},
      {{"--pace", "slow"}, "'pace'"},
      {{"--renderer", "opengl"}, "'renderer'"},
      {{"--frame-times", ""}, "'frame_times'"},
      {{"--location", "fixed:91,0"}, "'location'"},
      {{"--location", "fixed:54.1"}, "'location'"},
      {{"--location", "fixed:nan,nan"}, "'location'"},
      {{"--location", "fixed:0,-inf"}, "'location'"},
      {{"--location", "gpx:$DIR/missing.gpx"}, "'location'"},
      {{"--location", "gpx:$DIR/empty.gpx"}, "'location'"},
      {{"--location", "gpx:$DIR/binary.gpx"}, "'location'"},
      {{"--location", "gpx:$DIR/pointless.gpx"}, "'location'"},
      {{"--location", "gpx:$DIR/badpoint.gpx"}, "'location'"},
      {{"--location", "gps"}, "'location'"},
      {{"--arrival-alerts", "off"}, "'arrival_alerts'"},
      {{"--arrival-alerts"}, "--arrival-alerts"},
      {{"--camera", "webcam"}, "'camera'"},
      {{"--camera", "image:$DIR/missing.png"}, "'camera'"},
      {{"--seed", "-1"}, "'seed'"},
      {{"--seed", "4294967296"}, "'seed'"},
      {{"--http-connect-timeout", "0"}, "'http.connect_timeout'"},
      {{"--http-stall-limit", "1.5"}, "'http.stall_limit'"},
      {{"--http-fetch-ahead", "0"}, "'http.fetch_ahead'"},
      {{"--http-max-connections", "0"}, "'http.max_connections'"},
      {{"--ca-file", "$DIR/missing.pem"}, "'http.ca_file'"},
      {{"--data-folder", ""}, "'data_folder'"},
      {{"--script", "$DIR/missing.script"}, "'script'"},
      {{"--config", "$DIR/missing.toml"}, "'config'"},
      {{"--no-such-flag"}, "--no-such-flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    SettingsResult result = Read(c.args);
    // A bad value is never replaced by the default: there are no settings at all, only a message
    // and an exit code other than 0.
    EXPECT_FALSE(result.settings);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.message.find(c.named), std::string::npos) << result.message;
    // A file's path or a parser's own text may not bring a line break into the message.
    EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
  }
  // With neither a home folder nor an XDG data home, no default data folder can be built, so even
  // a run without flags fails.
  environment.home.clear();
  EXPECT_NE(Read({}).message.find("'data_folder'"), std::string::npos);
}

TEST_F(SettingsTest, SettingsFileIsReadAndFlagsOverrideIt) {
  // Each value differs from its default, so a setting that was not taken from the file would show.
  // The [http] table holds the keys that messages write with a dot, such as http.connect_timeout.
  Write("glendrow.toml",
        "content_base_address = \"https://file.example/\"\n"
        "screen_size = \"600x800\"\n"
        "window_scale = 2\n"
        "text_scale = 1.25\n"
        "headless = true\n"
        "seed = 7\n"
        "arrival_alerts = false\n"
        "[http]\n"
        "connect_timeout = 4\n");
  SettingsResult fromFile = Read({});  // ./glendrow.toml of the working folder
  ASSERT_TRUE(fromFile.settings) << fromFile.message;
  EXPECT_EQ(fromFile.settings->contentBaseAddress, "https://file.example/");
  EXPECT_EQ(fromFile.settings->screenWidth, 600);
  // Written in the file as the whole number 2, which is accepted where a fraction is possible.
  EXPECT_FLOAT_EQ(fromFile.settings->windowScale, 2);
  EXPECT_FLOAT_EQ(fromFile.settings->textScale, 1.25f);
  EXPECT_TRUE(fromFile.settings->headless);
  EXPECT_EQ(fromFile.settings->randomSeed, 7u);
  EXPECT_FALSE(fromFile.settings->arrivalAlerts);
  EXPECT_EQ(fromFile.settings->http.connectTimeoutSeconds, 4);

  // Only these two settings change; the address still comes from the file, so flags override one
  // setting at a time.
  SettingsResult overridden = Read({"--screen-size", "300x400", "--seed", "9"});
  ASSERT_TRUE(overridden.settings) << overridden.message;
  EXPECT_EQ(overridden.settings->screenWidth, 300);
  EXPECT_EQ(overridden.settings->randomSeed, 9u);
  EXPECT_EQ(overridden.settings->contentBaseAddress, "https://file.example/");

  // The first file stays in the working folder. If it were read as well, the width below would be
  // 600.
  std::string other = Write("other.toml", "language = \"English\"\n");
  SettingsResult chosen = Read({"--config", other});
  ASSERT_TRUE(chosen.settings) << chosen.message;
  EXPECT_EQ(chosen.settings->language, "English");
  EXPECT_EQ(chosen.settings->screenWidth, 1080);  // ./glendrow.toml is not read then
}

TEST_F(SettingsTest, BadSettingsFileNamesTheProblem) {
  // Covers text that is no size, a wrong type, an unknown key, an unknown key in a known table, an
  // unknown table and a number that is not finite. The last one is not valid TOML, so the message
  // can only give the line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"screen_size = \"wide\"\n", "'screen_size'"},
      {"headless = \"yes\"\n", "'headless'"},
      {"seed = [1, 2]\n", "'seed'"},
      {"colour = \"green\"\n", "'colour'"},
      {"[http]\nretries = 3\n", "'http.retries'"},
      {"[colour]\n", "'colour'"},
      {"window_scale = nan\n", "'window_scale'"},
      {"screen_size = \n", "line 1"},
  };
  for (const auto& [text, named] : cases) {
    SCOPED_TRACE(text);
    // The same file is overwritten for each case, which works because an output stream empties the
    // file it opens.
    std::string path = Write("bad.toml", text);
    // A flag for the same setting must not hide the file's bad value.
    for (const auto& flags :
         {std::vector<std::string>{}, std::vector<std::string>{"--screen-size", "300x400"}}) {
      // The file's flag comes first and the extra ones follow; the second round gives a good
      // screen size while the first case's file holds a bad one.
      std::vector<std::string> args = {"--config", path};
      args.insert(args.end(), flags.begin(), flags.end());
      SettingsResult result = Read(args);
      EXPECT_FALSE(result.settings);
      // Pins the exact code for a bad file, where the flag cases ask only for one other than 0.
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_NE(result.message.find(named), std::string::npos) << result.message;
      EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    }
  }
}

TEST_F(SettingsTest, HelpExitsCleanlyWithTheFlags) {
  // Asking for help yields no settings although nothing failed. A caller must therefore take the
  // exit code from the result and not treat missing settings as an error.
  SettingsResult result = Read({"--help"});
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.exitCode, 0);
  // A sample of the flags, not the full list.
  for (const char* flag : {"--content-base-address", "--headless", "--script", "--location", "--ca-file"})
    EXPECT_NE(result.message.find(flag), std::string::npos) << flag;
}

// The answer decides whether a plain http address is accepted, so a host that only looks local
// must be refused.
TEST(LoopbackHostTest, OnlyThisMachine) {
  for (const char* host : {"localhost", "127.0.0.1", "127.255.0.9", "[::1]"})
    EXPECT_TRUE(platform::IsLoopbackHost(host)) << host;
  // Near misses: three parts instead of four, a loopback name or number followed by another
  // domain, the next block, a part above 255, a neighbouring IPv6 address and no host.
  for (const char* host :
       {"127.0.0", "127.0.0.1.example", "128.0.0.1", "127.0.0.256", "localhost.example", "[::2]", ""})
    EXPECT_FALSE(platform::IsLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace glendrow::app
