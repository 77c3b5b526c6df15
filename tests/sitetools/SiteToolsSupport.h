#pragma once
// Shared by the site tool tests: running a built tool with its output captured, the generated
// sample content (made once per run), and a hostile content folder with one planted fault of each
// kind the checker knows.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Texture.h"
#include "platform/services/images/ImageCodec.h"
#include "support/ContentTestSupport.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

extern char** environ;

namespace glendrow::test {

struct ToolOutput {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ToolPath(const std::string& tool) {
  return std::string(GLENDROW_BINARY_DIR) + "/tools/" + tool.substr(tool.find('-') + 1) + "/" + tool;
}

// Runs a program by path with an argument vector (no shell); stdout and stderr are kept.
inline ToolOutput RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
  TempDir scratch;
  const std::string out = scratch.str() + "/out", err = scratch.str() + "/err";
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t child = 0;
  ToolOutput result;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

inline ToolOutput RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
  return RunProgram(ToolPath(tool), arguments);
}

// The real sample content, generated once for the whole test run.
inline const std::filesystem::path& SampleContent() {
  static TempDir folder;
  static const bool made = RunTool("glendrow-sample-content", {"--out", folder.str()}).status == 0;
  if (!made) throw std::runtime_error("glendrow-sample-content failed");
  return folder.path();
}

using Bytes = std::vector<std::uint8_t>;

inline Bytes Png(int width, int height) {
  TempDir scratch;
  platform::PixelBuffer pixels{width, height, Bytes(std::size_t(width) * height * 4, 0xC0)};
  const std::string path = scratch.str() + "/p.png";
  platform::ImageCodec::EncodePng(pixels, path);
  const std::string bytes = ReadFile(path);
  return Bytes(bytes.begin(), bytes.end());
}

inline Bytes Jpeg(int width, int height) {
  return EncodeJpeg(Bytes(std::size_t(width) * height * 3, 0x70), width, height);
}

// A tenth of a second of 16-bit mono silence at 8 kHz.
inline Bytes Wav() {
  const std::uint32_t data = 1600;
  Bytes wav;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(std::uint8_t(value >> (8 * i)));
  };
  auto tag = [&](const char(&name)[5]) {
    for (int i = 0; i < 4; ++i) wav.push_back(std::uint8_t(name[i]));
  };
  tag("RIFF");
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(8000, 4);
  put(16000, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  wav.resize(wav.size() + data, 0);
  return wav;
}

// Writes content folders: feeds as JSON and media files on the storage, with the records' sizes.
class ContentFolder {
 public:
  explicit ContentFolder(const std::filesystem::path& root) : root_(root) {}

  // A media record for bytes stored under id/name (nothing stored when `stored` is false); `size`
  // overrides the record's size.
  nlohmann::json Media(int id, const std::string& name, const Bytes& bytes, bool stored = true,
                       int size = -1) {
    if (stored)
      WriteFile(root_ / "storage" / std::to_string(id) / name, std::string(bytes.begin(), bytes.end()));
    return {{"id", id},
            {"file_name", name},
            {"size", size < 0 ? int(bytes.size()) : size},
            {"updated_at", "2026-05-01T10:00:00.000000Z"}};
  }
  void Feed(const std::string& endpoint, const nlohmann::json& records) const {
    WriteFile(root_ / "api/v1" / (endpoint + ".json"), nlohmann::json{{"data", records}}.dump());
  }
  void RawFeed(const std::string& endpoint, const std::string& body) const {
    WriteFile(root_ / "api/v1" / (endpoint + ".json"), body);
  }

 private:
  std::filesystem::path root_;
};

inline nlohmann::json Named(int id, const std::string& lt, const std::string& en) {
  return {{"id", id},
          {"name_lt", lt},
          {"name_en", en},
          {"description_lt", "Aprašas"},
          {"description_en", "About"}};
}

inline nlohmann::json Object(int id, int bird, int habitat, std::vector<int> seasons, double latitude,
                             double longitude, nlohmann::json photos = nlohmann::json::array()) {
  nlohmann::json object = Named(id, "Objektas " + std::to_string(id), "Object " + std::to_string(id));
  object.update({{"paukstis_id", bird},
                 {"enviroment_id", habitat},
                 {"latitude", latitude},
                 {"longitude", longitude},
                 {"nuotraukos", photos},
                 {"sutartiniai_zenklais", nlohmann::json::array()}});
  for (int season : seasons) object["sutartiniai_zenklais"].push_back({{"id", season}});
  return object;
}

// Birds 1 and 2, seasons 1 and 2, habitats 1 and 2 and a route of objects 101 to 108 near
// Nida, with exactly one fault of each kind planted; the tests list which record carries which.
inline void WriteHostileContent(const std::filesystem::path& root) {
  ContentFolder c(root);
  nlohmann::json stork = Named(1, "Baltasis gandras", "White Stork");
  stork["visual"] = c.Media(11, "stork.png", Png(64, 64));
  nlohmann::json crane = Named(2, "Pilkoji gervė", "");               // missing English name
  crane["visual"] = c.Media(12, "crane.png", Png(64, 64), true, 99);  // the feed's size is wrong
  c.Feed("birds", {stork, crane, stork});                             // bird 1 twice

  nlohmann::json spring = Named(1, "Pavasaris", "Spring"), summer = Named(2, "Vasara", "Summer");
  spring["icon"] = c.Media(21, "spring.png", Png(32, 32));
  summer["icon"] = c.Media(22, "summer.png", Png(32, 32), false);  // not on the storage
  c.Feed("conventional-signs", {spring, summer});
  c.Feed("gamemaps", {{{"id", 1}, {"name_lt", "Miškas"}, {"name_en", "Forest"}},
                      {{"id", 2}, {"name_lt", "Kopos"}, {"name_en", "Dunes"}}});

  nlohmann::json guided = Object(101, 1, 1, {1}, 55.30, 21.00, {c.Media(31, "a.jpg", Jpeg(80, 60))});
  guided["lt_audio"] = c.Media(41, "guide-lt.wav", Wav());
  const std::string notAudio = "<html>gone</html>";
  guided["en_audio"] = c.Media(42, "guide-en.wav", Bytes(notAudio.begin(), notAudio.end()));
  const std::string notImage = "not a picture at all";
  nlohmann::json objects = {
      guided,
      Object(102, 99, 1, {1}, 55.31, 21.01, {c.Media(32, "big.jpg", Jpeg(4000, 3000))}),
      Object(103, 1, 7, {1}, 55.32, 21.02, {c.Media(33, "b.jpg", Bytes(notImage.begin(), notImage.end()))}),
      Object(104, 1, 2, {1, 9}, 55.33, 21.03),
      Object(105, 1, 1, {1}, 48.85, 2.35),
      Object(106, 1, 1, {1}, 21.05, 55.34),
      // Stored and served, but the cache name it gets is longer than a file name may be.
      Object(107, 1, 1, {1}, 55.35, 21.05, {c.Media(34, std::string(240, 'n') + ".jpg", Jpeg(40, 30))}),
      // storage/5/12.jpg and storage/51/2.jpg lose their "/" in the cache and share a name.
      Object(108, 1, 1, {2}, 55.36, 21.06,
             {c.Media(5, "12.jpg", Jpeg(40, 30)), c.Media(51, "2.jpg", Jpeg(30, 40))}),
  };
  c.Feed(
      "routes",
      {{{"id", 10}, {"name_lt", "Nerija"}, {"name_en", "Spit"}, {"routeobjs", objects}},
       {{"id", 20}, {"name_lt", "Tuščias"}, {"name_en", "Empty"}, {"routeobjs", nlohmann::json::array()}}});
}

}  // namespace glendrow::test
