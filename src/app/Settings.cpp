/*
 * Turns the command line, an optional TOML file and the process environment into one checked
 * Settings value, or into a message and exit code. The flags are parsed first, since they may name
 * the settings file; then the file is read. Both end up as text keyed by setting name, and the
 * table in Keys() supplies the flag, the help text and the check for each. The file's values are
 * applied before the flags', so a flag wins. The first problem found ends the reading.
 */
#include "app/Settings.h"

#include <toml++/toml.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "platform/engine/ui/Text.h"
#include "platform/services/http/AddressCheck.h"
#include "platform/services/location/GpxTrack.h"

namespace glendrow::app {
namespace {

namespace fs = std::filesystem;

// Every value is first gathered as text under its settings-file name, so that the file and the
// flags go through one set of checks and every message names the setting the same way.
using RawValues = std::map<std::string, std::string>;
using Apply = std::function<std::string(const std::string& value, Settings& settings)>;

// One row describes a setting for both sources. A switch is given as a bare flag, while the
// settings file still writes true or false for it.
struct Key {
  const char* name;  // in glendrow.toml; "http.x" is key x of the [http] table
  const char* flag;
  const char* help;
  Apply apply;  // returns why the value is bad, or empty text
  bool isSwitch = false;
};

// Written so that NaN fails the range test too: from_chars reads "nan" and "inf".
template <class T>
std::optional<T> ParseNumber(const std::string& text, T min, T max) {
  // The number must use up the whole text, so "12px" fails because the parser stops at the "p".
  // Empty text, a leading space and a leading "+" are refused too, as from_chars accepts none of
  // them.
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= min && value <= max)) return {};
  return value;
}

// The error_code form makes a missing or unreadable path answer false instead of throwing. A
// folder also gives false.
bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string ApplyScreenSize(const std::string& value, Settings& s) {
  // Splits at the first "x": "1080x2400" gives 1080 and 2400, while "1080x24x5" leaves "24x5" as
  // the height, which is no number. Nothing is stored unless both halves are good.
  auto x = value.find('x');
  if (x != std::string::npos) {
    auto width = ParseNumber<int>(value.substr(0, x), 1, 16384);
    auto height = ParseNumber<int>(value.substr(x + 1), 1, 16384);
    if (width && height) {
      s.screenWidth = *width, s.screenHeight = *height;
      s.screenSizeGiven = true;
      return {};
    }
  }
  return "expected WIDTHxHEIGHT in pixels (1-16384 each)";
}

std::string ApplyLocation(const std::string& value, Settings& s) {
  if (value == "none") {
    // Resetting matters when the settings file has already set a location: "none" as a flag must
    // clear it.
    s.location = {};
    return {};
  }
  if (value.starts_with("gpx:")) {
    std::string file = value.substr(4);
    if (!IsFile(file)) return "no such GPX file";
    std::string why;
    // The track is loaded here only to prove it usable, so a bad one is reported at start; the
    // settings keep just the file's path.
    if (!platform::GpxTrack::Load(file, why)) return "not a usable GPX track (" + why + ")";
    s.location = {LocationSource::Kind::Gpx, 0, 0, file};
    return {};
  }
  if (value.starts_with("fixed:")) {
    std::string rest = value.substr(6);
    // For "fixed:54.9,23.9" the rest is "54.9,23.9", giving latitude 54.9 and longitude 23.9. A
    // second comma would stay in the longitude part and make it fail.
    auto comma = rest.find(',');
    if (comma != std::string::npos) {
      auto lat = ParseNumber<double>(rest.substr(0, comma), -90, 90);
      auto lon = ParseNumber<double>(rest.substr(comma + 1), -180, 180);
      if (lat && lon) {
        s.location = {LocationSource::Kind::Fixed, *lat, *lon, {}};
        return {};
      }
    }
  }
  return "expected none, fixed:LAT,LON (degrees) or gpx:FILE";
}

std::string ApplyCamera(const std::string& value, Settings& s) {
  // Tested ahead of the general form so that a missing picture gets its own message.
  if (value.starts_with("image:") && !IsFile(value.substr(6))) return "no such image file";
  // The size tests demand something after the prefix: "qr:" alone is 3 characters long and is
  // refused. A v4l2 path is not looked up here.
  bool valid = value == "none" || value == "device" || value.starts_with("image:") ||
               (value.starts_with("qr:") && value.size() > 3) ||
               (value.starts_with("v4l2:") && value.size() > 5);
  if (!valid) return "expected none, device, v4l2:PATH, image:FILE or qr:TEXT";
  s.cameraSource = value;
  return {};
}

std::string ApplyBool(const std::string& value, bool& target) {
  // Only these two exact words pass; booleans from the settings file arrive in the same spelling
  // through AsText.
  if (value != "true" && value != "false") return "expected true or false";
  target = value == "true";
  return {};
}

std::string ApplyPath(const std::string& value, std::string& target) {
  if (value.empty()) return "must not be empty";
  target = value;
  return {};
}

template <class T>
Apply NumberSetting(T min, T max, std::function<void(Settings&, T)> set) {
  // Captures by value because the returned function lives on in the key table after the limits and
  // the setter passed in here are gone. The limits also appear in the message, as in "expected a
  // number from 1 to 64".
  return [=](const std::string& value, Settings& s) -> std::string {
    auto number = ParseNumber<T>(value, min, max);
    if (!number) {
      std::ostringstream range;
      range << "expected a number from " << min << " to " << max;
      return range.str();
    }
    set(s, *number);
    return {};
  };
}

// Built on first use and never changed afterwards, so the Key pointers that FindKey returns and
// ParseFlags collects stay valid. A row added here gives a setting its flag, help line and
// settings-file name at once.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"content_base_address", "--content-base-address", "content server base address, https ending in /",
       [](const std::string& v, Settings& s) {
         // An empty reason means the address passed, and only then is it stored.
         std::string why = platform::CheckContentBaseAddress(v);
         if (why.empty()) s.contentBaseAddress = v;
         return why;
       }},
      {"data_folder", "--data-folder", "folder for cached content, preferences and photos",
       [](const std::string& v, Settings& s) { return ApplyPath(v, s.dataFolder); }},
      {"asset_folder", "--asset-folder", "read-only asset folder",
       [](const std::string& v, Settings& s) { return ApplyPath(v, s.assetFolder); }},
      {"map_service_address", "--map-service-address", "web map service, without a trailing /",
       [](const std::string& v, Settings& s) {
         std::string why = platform::CheckMapServiceAddress(v);
         if (why.empty()) s.mapServiceAddress = v;
         return why;
       }},
      {"screen_size", "--screen-size", "logical screen, WIDTHxHEIGHT", ApplyScreenSize},
      {"window_scale", "--window-scale", "window size as a multiple of the screen (0 fits the desktop)",
       NumberSetting<float>(0, 16, [](Settings& s, float v) { s.windowScale = v; })},
      {"text_scale", "--text-scale", "larger text: every text's size times this (1.0-2.0), where it fits",
       NumberSetting<float>(platform::Text::kMinTextScale, platform::Text::kMaxTextScale,
                            [](Settings& s, float v) { s.textScale = v; })},
      {"max_fps", "--max-fps", "frames per second at most (0: the display's refresh rate)",
       NumberSetting<int>(0, 1000, [](Settings& s, int v) { s.maxFps = v; })},
      {"headless", "--headless", "run without a window",
       [](const std::string& v, Settings& s) { return ApplyBool(v, s.headless); }, true},
      {"pace", "--pace", "fast or realtime: the clock of a headless script run",
       [](const std::string& v, Settings& s) -> std::string {
         if (v != "fast" && v != "realtime") return "expected fast or realtime";
         s.pace = v == "fast" ? Settings::Pace::Fast : Settings::Pace::Realtime;
         return {};
       }},
      {"renderer", "--renderer", "auto, software or accelerated: what draws the window",
       [](const std::string& v, Settings& s) -> std::string {
         if (v == "auto")
           s.renderer = Settings::Renderer::Auto;
         else if (v == "software")
           s.renderer = Settings::Renderer::Software;
         else if (v == "accelerated")
           s.renderer = Settings::Renderer::Accelerated;
         else
           return "expected auto, software or accelerated";
         return {};
       }},
      {"frame_times", "--frame-times", "file to write each frame's main-thread milliseconds to at exit",
       [](const std::string& v, Settings& s) { return ApplyPath(v, s.frameTimesFile); }},
      {"language", "--language", "Lithuanian or English, for this run",
       [](const std::string& v, Settings& s) -> std::string {
         if (v != "Lithuanian" && v != "English") return "expected Lithuanian or English";
         s.language = v;
         return {};
       }},
      {"location", "--location", "none, fixed:LAT,LON or gpx:FILE", ApplyLocation},
      {"arrival_alerts", "--arrival-alerts", "true or false: vibrate on reaching an object of the route",
       [](const std::string& v, Settings& s) { return ApplyBool(v, s.arrivalAlerts); }},
      {"camera", "--camera", "none, device, v4l2:PATH, image:FILE or qr:TEXT", ApplyCamera},
      {"seed", "--seed", "random seed (0-4294967295)",
       NumberSetting<std::uint32_t>(0, UINT32_MAX, [](Settings& s, std::uint32_t v) { s.randomSeed = v; })},
      {"max_image_megapixels", "--max-image-megapixels", "largest picture decoded, in megapixels",
       NumberSetting<int>(1, 1000, [](Settings& s, int v) { s.maxImageMegapixels = v; })},
      {"http.connect_timeout", "--http-connect-timeout", "seconds to wait for a connection",
       NumberSetting<long>(1, 600, [](Settings& s, long v) { s.http.connectTimeoutSeconds = v; })},
      {"http.stall_limit", "--http-stall-limit", "seconds a transfer may stall before it fails",
       NumberSetting<long>(1, 3600, [](Settings& s, long v) { s.http.stallSeconds = v; })},
      {"http.fetch_ahead", "--http-fetch-ahead", "media files fetched at once per queue (1 is one by one)",
       NumberSetting<int>(1, 64, [](Settings& s, int v) { s.fetchAhead = v; })},
      {"http.max_connections", "--http-max-connections", "connections open at once to one server",
       NumberSetting<long>(1, 64, [](Settings& s, long v) { s.http.maxConnectionsPerHost = v; })},
      {"http.ca_file", "--ca-file", "extra certificate authority (PEM) to trust",
       [](const std::string& v, Settings& s) -> std::string {
         if (!IsFile(v)) return "no such file";
         s.http.caFile = v;
         return {};
       }},
  };
  return keys;
}

// Null means no such setting. ReadTable relies on this to refuse misspelt names before they reach
// the gathered values.
const Key* FindKey(const std::string& name) {
  for (const Key& key : Keys())
    if (name == key.name) return &key;
  return nullptr;
}

// A table is known when some setting's name starts with it and a dot: "http" matches through
// "http.connect_timeout", but "htt" does not.
bool IsTable(const std::string& name) {
  for (const Key& key : Keys())
    if (std::string_view(key.name).starts_with(name + ".")) return true;
  return false;
}

std::string Failure(const std::string& setting, const std::string& why) {
  return "glendrow: setting '" + setting + "': " + why;
}

// Converts one settings-file value to the text a flag would carry; empty optional for other types.
std::optional<std::string> AsText(const toml::node& node) {
  if (auto s = node.as_string()) return s->get();
  if (auto i = node.as_integer()) return std::to_string(i->get());
  if (auto b = node.as_boolean()) return b->get() ? "true" : "false";
  if (auto f = node.as_floating_point()) {
    // to_chars writes the shortest text that reads back as the same number, so nothing is lost on
    // the way through text. A whole value such as 60.0 becomes "60", which an integer setting
    // accepts, while 1.5 is refused by that setting's own check.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f->get());
    if (error == std::errc{}) return std::string(buffer, end);
  }
  return {};
}

// Gathers the values under their full names: connect_timeout inside [http] becomes
// "http.connect_timeout". Returns the first problem, or empty text when the whole table was read.
std::string ReadTable(const toml::table& table, const std::string& prefix, RawValues& raw) {
  for (const auto& [name, node] : table) {
    std::string key = prefix + std::string(name.str());
    // Tables are entered only from the top level. One nested inside [http] falls through to the
    // name lookup below and is reported as an unknown setting.
    if (auto sub = node.as_table(); sub && prefix.empty()) {
      if (!IsTable(key)) return "glendrow: unknown table '" + key + "' in the settings file";
      if (std::string why = ReadTable(*sub, key + ".", raw); !why.empty()) return why;
      continue;
    }
    if (!FindKey(key)) return "glendrow: unknown setting '" + key + "' in the settings file";
    auto text = AsText(node);
    if (!text) return Failure(key, "unsupported kind of value");
    raw[key] = *text;
  }
  return {};
}

// Syntax errors come out of the TOML library as exceptions and are turned into text here, with the
// line number, so the caller handles them like any other bad setting.
std::string ReadFile(const std::string& path, RawValues& raw) {
  try {
    toml::table table = toml::parse_file(path);
    return ReadTable(table, "", raw);
  } catch (const toml::parse_error& error) {
    std::ostringstream line;
    line << "glendrow: settings file '" << path << "' line " << error.source().begin.line << ": "
         << error.description();
    return line.str();
  }
}

// A relative XDG_DATA_HOME is passed over in favour of HOME. Empty text means neither can be used,
// which ReadSettings reports only if no data_folder was given.
std::string DefaultDataFolder(const SettingsEnvironment& environment) {
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/')
    return environment.xdgDataHome + "/glendrow";
  if (!environment.home.empty()) return environment.home + "/.local/share/glendrow";
  return {};
}

// `raw` holds just the settings whose flags were given; the other members can be set on the
// command line only.
struct CommandLine {
  std::string config, script, scene = "Start";
  bool sceneTest = false;
  RawValues raw;
};

// Parses the flags; on a help request or a bad flag, fills `result` and returns false.
bool ParseFlags(const std::vector<std::string>& args, CommandLine& line, SettingsResult& result) {
  CLI::App cli{"Glendrow, a bilingual nature-route bird guide", "glendrow"};
  cli.add_option("--config", line.config, "settings file (default ./glendrow.toml when present)");
  cli.add_option("--script", line.script, "automation script to run, then quit");
  cli.add_option("--scene", line.scene, "scene to open first (default Start)");
  cli.add_flag("--scene-test", line.sceneTest, "add the automation driver's test scene \"Test\"");
  // The parser keeps references to these slots until it runs. Map entries stay put while more are
  // added, whereas strings in a growing vector would move and leave the earlier options writing to
  // dead memory.
  std::map<std::string, std::string> values;
  std::map<std::string, bool> switches;
  std::vector<std::pair<const Key*, CLI::Option*>> options;
  for (const Key& key : Keys()) {
    CLI::Option* option = key.isSwitch ? cli.add_flag(key.flag, switches[key.name], key.help)
                                       : cli.add_option(key.flag, values[key.name], key.help);
    options.emplace_back(&key, option);
  }
  // The parser takes the first entry as the program's name, so `args` must not include it. The
  // pointers borrow from `args`, which outlives the parse.
  std::vector<const char*> argv{"glendrow"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // A help request leaves the exit code as it was. It must be caught first, because CallForHelp
    // is itself a kind of ParseError and would otherwise end with code 2.
    result.message = cli.help();
    return false;
  } catch (const CLI::ParseError& error) {
    result.exitCode = 2;
    result.message = std::string("glendrow: ") + error.what();
    return false;
  }
  // Only options that occurred are copied. An absent flag would otherwise put empty text over the
  // value from the settings file.
  for (auto [key, option] : options)
    if (option->count() > 0) line.raw[key->name] = key->isSwitch ? "true" : values[key->name];
  return true;
}

}  // namespace

SettingsEnvironment SettingsEnvironment::OfProcess(const char* argv0) {
  SettingsEnvironment environment;
  if (const char* xdg = getenv("XDG_DATA_HOME")) environment.xdgDataHome = xdg;
  if (const char* home = getenv("HOME")) environment.home = home;
  std::error_code error;
  environment.workingFolder = fs::current_path(error).string();
  // The link names the running program itself, even when the shell found it through PATH. Where it
  // cannot be read, argv0 is taken relative to the working folder. A program at
  // /opt/glendrow/bin/glendrow gives the folder /opt/glendrow/bin.
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error && argv0) program = fs::absolute(argv0, error);
  environment.programFolder = program.parent_path().string();
  return environment;
}

SettingsResult ReadSettings(const std::vector<std::string>& args, const SettingsEnvironment& environment) {
  SettingsResult result;
  CommandLine line;
  if (!ParseFlags(args, line, result)) return result;
  // Every failure from here on leaves through this: exit code 2, the message set and `settings`
  // never filled in.
  auto fail = [&](std::string message) {
    result.exitCode = 2;
    result.message = std::move(message);
    return result;
  };

  RawValues fromFile;
  std::string config = line.config;
  // glendrow.toml in the working folder is optional and silently skipped when absent, but a file
  // named with --config must exist.
  if (config.empty() && IsFile(environment.workingFolder + "/glendrow.toml"))
    config = environment.workingFolder + "/glendrow.toml";
  else if (!config.empty() && !IsFile(config))
    return fail(Failure("config", "no such file: '" + config + "'"));
  if (!config.empty())
    if (std::string why = ReadFile(config, fromFile); !why.empty()) return fail(why);

  Settings settings;
  // Defaults go in before the two layers so that either can replace them.
  settings.dataFolder = DefaultDataFolder(environment);
  settings.assetFolder = environment.programFolder + "/assets";
  // The file's values are checked even where a flag replaces them: a bad file is reported, not hidden.
  for (const RawValues* layer : {&fromFile, &line.raw}) {
    const char* where = layer == &fromFile ? " in the settings file" : "";
    // With camera "none" in the file and "device" as the flag, both are checked and "device"
    // remains. FindKey cannot return null here, since the names in both layers were taken from the
    // key table.
    for (const auto& [name, value] : *layer)
      if (std::string why = FindKey(name)->apply(value, settings); !why.empty())
        return fail(Failure(name, why + ", got '" + value + "'" + where));
  }
  // Has to wait until both layers are applied, because either may supply the folder the
  // environment could not.
  if (settings.dataFolder.empty())
    return fail(Failure("data_folder", "no default: neither XDG_DATA_HOME nor HOME is set"));
  // Only the file's presence is checked; its steps are not parsed at this point.
  if (!line.script.empty() && !IsFile(line.script))
    return fail(Failure("script", "no such file: '" + line.script + "'"));
  if (line.scene.empty()) return fail(Failure("scene", "must not be empty"));
  settings.scriptFile = line.script;
  settings.scene = line.scene;
  settings.sceneTest = line.sceneTest;
  // Set last, after every check has passed, so a caller never receives half-checked settings.
  result.settings = std::move(settings);
  return result;
}

}  // namespace glendrow::app
