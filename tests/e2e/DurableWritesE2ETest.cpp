// Every file a whole run of the app writes is written durably: a first download (feed caches,
// media files, preferences), then a shot on the camera screen and a save of it into the album.
// The file layer's calls are recorded: each rename into a final name must follow a sync of the
// very file renamed and be followed by a sync of its folder, or (a new media file, placed before
// its sync) be followed by a sync of the file under its name that either synced its whole file
// system or came before a sync of its folder; and every file the run left must have come through
// such a rename.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/App.h"
#include "app/Settings.h"
#include "platform/engine/Texture.h"
#include "platform/services/images/ImageCodec.h"
#include "state/PlayerData.h"
#include "support/ContentServerProcess.h"
#include "support/RecordedFileSystemCalls.h"
#include "support/SampleContent.h"
#include "support/TempDir.h"

namespace glendrow {
namespace {

namespace fs = std::filesystem;
using Call = test::RecordedFileSystemCalls::Call;
using Kind = test::RecordedFileSystemCalls::Kind;

class DurableWritesE2ETest : public ::testing::Test {
 protected:
  int RunApp(const std::string& scene, const std::string& script) {
    state::PlayerData::ResetForNewRun();  // as a new process of the app would start
    app::Settings settings;
    settings.headless = true;
    settings.contentBaseAddress = server->baseUrl();
    settings.dataFolder = data.string();
    settings.assetFolder = (dir.path() / "assets").string();
    settings.scene = scene;
    settings.screenWidth = 540;
    settings.screenHeight = 960;
    // The first download takes real time; the wall clock's pace lets it finish. The camera's run
    // needs no network and takes the same frames every time at the fixed pace.
    settings.pace = scene == "Start" ? app::Settings::Pace::Realtime : app::Settings::Pace::Fast;
    settings.scriptFile = (dir.path() / "run.script").string();
    std::ofstream(settings.scriptFile) << script;
    app::App app(settings);
    const int code = app.Run();
    failure = app.failure();
    return code;
  }

  test::TempDir dir;
  fs::path data = dir.path() / "data";
  std::unique_ptr<test::ContentServerProcess> server;
  std::string failure;
};

bool IsFolderSync(const Call& call, const Call& rename) {
  return call.kind == Kind::SyncFolder && fs::path(call.path) == fs::path(rename.path).parent_path();
}

// What a rename into `target` at position i of the calls was made under: the sync of its temp
// file before it and a sync of its folder after it, or a sync of the placed file after it that
// covered its name as well (allowed only where `placedFirst`: a new download, which nothing
// trusts before its keys are saved).
std::string Unsynced(const std::vector<Call>& calls, std::size_t i, bool placedFirst) {
  const Call& rename = calls[i];
  bool fileSynced = false, folderSynced = false, placedSynced = false;
  for (std::size_t j = 0; j < i; ++j)
    fileSynced |= calls[j].kind == Kind::SyncFile && calls[j].path == rename.from;
  std::size_t placedSyncAt = calls.size();
  for (std::size_t j = i + 1; j < calls.size(); ++j) {
    folderSynced |= IsFolderSync(calls[j], rename);
    if (calls[j].kind == Kind::SyncFile && calls[j].path == rename.path && placedSyncAt == calls.size()) {
      placedSyncAt = j;
      placedSynced = calls[j].fileSystem;
    }
    placedSynced |= j > placedSyncAt && IsFolderSync(calls[j], rename);
  }
  if (fileSynced && folderSynced) return {};
  if (placedSynced && placedFirst) return {};
  if (placedSyncAt < calls.size())
    return placedFirst ? "placed before its sync, which left its name unsynced" : "placed before its sync";
  if (!fileSynced) return "renamed without syncing the file first";
  return "renamed without syncing its folder afterwards";
}

std::string KindOf(const fs::path& file, const fs::path& data) {
  const std::string name = file.filename().string();
  if (file == data / "preferences.json") return "preferences";
  if (file.parent_path() == data / "files" && name.starts_with("caching")) return "feed cache";
  if (file.parent_path() == data / "files" / "caching") return "media cache";
  if (file.parent_path() == data / "files" && name.starts_with("Screenshot")) return "photo";
  if (file.parent_path() == data / "Pictures" / "Glendrow") return "saved copy";
  return "other";
}

TEST_F(DurableWritesE2ETest, EveryFileARunWritesIsSyncedRenamedAndItsFolderSynced) {
  const fs::path content = dir.path() / "content";
  ASSERT_TRUE(test::GenerateSampleContent(content.string())) << "build glendrow-sample-content";
  server = std::make_unique<test::ContentServerProcess>(std::vector<std::string>{"--root", content.string()});
  const fs::path picture = dir.path() / "meadow.png";
  ASSERT_TRUE(platform::ImageCodec::EncodePng(*platform::MemoryTexture::Solid(96, 54, 0x55aa44ff)->Pixels(),
                                              picture.string()));

  test::RecordedFileSystemCalls calls;
  ASSERT_EQ(RunApp("Start",
                   "wait-until text Canvas/DownloadingPopUp/Card/Message \"Informacija parsiųsta.\" 120\n"
                   "set-pref bird_status_1 1\n"
                   "quit\n"),
            0)
      << failure;
  ASSERT_EQ(RunApp("ARMode", "camera-image " + picture.string() +
                                 "\n"
                                 "frames 3\n"
                                 "tap Canvas/ShutterButton\n"
                                 "wait-until active Canvas/Gallery 6\n"
                                 "tap Canvas/Gallery\n"
                                 "wait-until scene Gallery 3\n"
                                 "tap Canvas/SaveButton\n"
                                 "wait 1.5\n"
                                 "quit\n"),
            0)
      << failure;

  const std::vector<Call> seen = calls.calls();
  std::map<std::string, int> renamedByKind;
  std::set<fs::path> renamed;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].kind != Kind::Rename) continue;
    const std::string kind = KindOf(seen[i].path, data);
    EXPECT_EQ(Unsynced(seen, i, kind == "media cache"), "") << seen[i].path;
    ++renamedByKind[kind];
    renamed.insert(seen[i].path);
  }
  for (const char* kind : {"preferences", "feed cache", "media cache", "photo", "saved copy"})
    EXPECT_GT(renamedByKind[kind], 0) << "no " << kind << " was written durably";
  EXPECT_EQ(renamedByKind["other"], 0);
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_TRUE(renamed.contains(entry.path())) << entry.path() << " was written some other way";
    EXPECT_FALSE(entry.path().filename().string().starts_with(".gw-saving-")) << entry.path();
  }
}

}  // namespace
}  // namespace glendrow
