// A whole visit in English, headless, against the content server with the sample content, then
// a check-in without a camera: on every screen and pop-up the driver writes down every text
// shown, and none may be Lithuanian.
// The content's own English texts are taken out first: place names keep their letters
// ("Čepkeliai Marsh").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "state/PlayerData.h"
#include "support/ContentServerProcess.h"
#include "support/SampleContent.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;

// The bytes come back unchanged, so the UTF-8 letters can be searched for as they stand. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks arrays and objects to any depth and appends to `texts` in the order met, duplicates
// included. Plain values under other keys are passed over, as they are neither array nor object.
void CollectEnglish(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_array()) {
    for (const auto& item : node) CollectEnglish(item, texts);
  } else if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // The length test leaves out a key that is nothing but "_en"; "name_en" counts.
      const bool english = key.size() > 3 && key.ends_with("_en");
      // Empty values must stay out of the list: an empty string is found in every text and erasing
      // it removes nothing, so the loop in WithoutContent would never end.
      if (english && value.is_string() && !value.get<std::string>().empty())
        texts.push_back(value.get<std::string>());
      else
        CollectEnglish(value, texts);
    }
  }
}

// Every "…_en" value of the feeds.
std::vector<std::string> EnglishContentTexts(const fs::path& content) {
  std::vector<std::string> texts;
  // Only files directly in the feeds' folder are read; a missing folder throws and so fails the
  // test.
  for (const auto& entry : fs::directory_iterator(content / "api" / "v1")) {
    // With exceptions turned off, a file that is not JSON gives a discarded value, from which
    // CollectEnglish takes nothing.
    const auto feed = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
    CollectEnglish(feed, texts);
  }
  // Longest first, so a name inside a longer text does not leave pieces of it behind.
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return texts;
}

// What is left of a shown text without the content's English texts in it.
std::string WithoutContent(std::string text, const std::vector<std::string>& content) {
  // The search starts again from the front after each erase, so every occurrence goes. Each round
  // shortens the text, which ends the loop as long as no entry is empty.
  for (const std::string& english : content)
    for (std::size_t at; (at = text.find(english)) != std::string::npos;) text.erase(at, english.size());
  return text;
}

// Letters English never has, and Lithuanian words of the screens' own texts that need none.
const char* const kLithuanianLetters[] = {"ą", "č", "ę", "ė", "į", "š", "ų", "ū", "ž",
                                          "Ą", "Č", "Ę", "Ė", "Į", "Š", "Ų", "Ū", "Ž"};
// Compared whole and with their capitals: "Ar" is matched, "ar" is not. A new entry has to be
// spelled the way the screens show it.
const char* const kLithuanianWords[] = {"Gerai",      "Kamera",       "Netinkamas", "kodas", "Bandykite",
                                        "dar",        "Informacija",  "apie",       "ir",    "vietoves",
                                        "Nepavyko",   "Patikrinkite", "interneto",  "Bus",   "Skenuoti",
                                        "Sustabdyti", "Saugoma",      "Radai",      "Rask",  "Ar",
                                        "objekto",    "Priėję",       "toli",       "per",   "Trūksta"};

// Splits at every ASCII character that is not a letter, so digits, spaces and punctuation end a
// word: "kodas. Bandykite" gives "kodas" and "Bandykite".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // Every byte of a multi-byte UTF-8 letter has its top bit set and counts as a letter, which
    // keeps "Trūksta" in one piece. The cast is needed because isalpha is undefined for negative
    // values.
    const bool letter = (c & 0x80) || std::isalpha(static_cast<unsigned char>(c));
    if (letter) {
      word += c;
    } else if (!word.empty()) {
      // A moved-from string has no promised content, so it is cleared before the next word is
      // gathered.
      words.push_back(std::move(word));
      word.clear();
    }
  }
  // A word that ends the text has no separator after it to push it out of the loop.
  if (!word.empty()) words.push_back(word);
  return words;
}

// "what is wrong" for a shown text, empty when it is English.
std::string LithuanianIn(const std::string& text) {
  // Letters are tried before words, and in the order of the table, so the letter reported need not
  // be the first one in the text.
  for (const char* letter : kLithuanianLetters)
    if (text.find(letter) != std::string::npos) return std::string("the letter ") + letter;
  for (const std::string& word : Words(text))
    for (const char* lithuanian : kLithuanianWords)
      if (word == lithuanian) return "the word " + word;
  return {};
}

// Checks the helpers by themselves, without the app: if they found nothing in any text, the
// visit's test below would pass whatever the screens showed.
TEST(LithuanianTextCheck, FindsLettersAndWordsButNotEnglish) {
  EXPECT_EQ(LithuanianIn("You are too far from the object. Still to go: 4 KM"), "");
  // "dark" contains the listed "dar", so a plain substring search would report this English text.
  EXPECT_EQ(LithuanianIn("Parked in the dark"), "") << "words are whole words";
  // "per" is a listed word as well, but the letter is reported since letters are tried first.
  EXPECT_EQ(LithuanianIn("Jūs per toli"), "the letter ū");
  EXPECT_EQ(LithuanianIn("ŽUVIS"), "the letter Ž");
  EXPECT_EQ(LithuanianIn("Netinkamas kodas. Bandykite dar karta"), "the word Netinkamas");
  EXPECT_EQ(WithoutContent("Čepkeliai Marsh (1/4)", {"Čepkeliai Marsh"}), " (1/4)");
}

// The visit: each `texts` step leaves one file named after the screen and its state.
std::string VisitScript(const std::string& texts, const std::string& base) {
  // The path is joined on directly, so `base` has to end in a slash. The script adds 202 for the
  // wrong poster and 201 for the right one.
  const std::string qr = base + "admin/lankytini-objektais/QR/";
  std::ostringstream s;
  // The steps run in this order, each from the screen the one before it left. The first location
  // lies 0.0364 degrees of latitude from the second, about 4 km, which brings up the too-far
  // message; the second brings up the Reached block. File names must differ across both scripts,
  // as they share a folder and a repeated name would lower the count of screens.
  s << "expect-scene Start\nframes 2\n"
    << "texts " << texts << "/start-downloading.txt\n"
    << "wait-until active Canvas/DownloadConfirmationPopup 60\nframes 1\n"
    << "texts " << texts << "/start-confirmation.txt\n"
    << "tap Canvas/DownloadConfirmationPopup/Card/Buttons/OkButton\n"
    << "wait-until text Canvas/DownloadingPopUp/Card/Message \"Information downloaded.\" 120\n"
    << "texts " << texts << "/start-downloaded.txt\n"
    << "frames 3\ntexts " << texts << "/start.txt\n"
    << "tap Canvas/RoutesButton\nwait-until scene Routes 30\nwait 1\n"
    << "texts " << texts << "/routes.txt\n"
    << "tap Canvas/Panel/RoutesList/Viewport/Content/RouteRow1\nwait-until scene Objects 30\nwait 1\n"
    << "texts " << texts << "/objects.txt\n"
    << "tap Canvas/Panel/ObjectsList/Viewport/Content/ObjectRow0\nwait-until scene Object 30\n"
    << "set-location 54.0964 24.4\nwait 1\n"
    << "texts " << texts << "/object.txt\n"
    << "tap Canvas/Panel/DistanceBlock\nexpect-active Canvas/Error true\n"
    << "texts " << texts << "/object-too-far.txt\n"
    << "tap Canvas/Error/Card/Buttons/OkButton\n"
    << "tap Canvas/Panel/PhotoFrame\nexpect-active Canvas/ZoomedPhotoDisplay true\n"
    << "texts " << texts << "/object-zoomed.txt\n"
    << "tap Canvas/ZoomedPhotoDisplay/CloseButton\n"
    << "set-location 54.06 24.4\nwait-until active Canvas/Panel/DistanceBlock/Reached 5\n"
    << "texts " << texts << "/object-reached.txt\n"
    << "tap Canvas/Panel/Buttons/FoundButton\nwait-until scene QRScan 30\nframes 2\n"
    << "texts " << texts << "/qrscan.txt\n"
    << "camera-qr \"" << qr << "202\"\n"
    << "wait-until text Canvas/Panel/Title \"Wrong QR code. Try again\" 5\n"
    << "texts " << texts << "/qrscan-wrong-code.txt\n"
    << "wait 3\ntap Canvas/Panel/ScanButton\n"
    << "wait-until text Canvas/Panel/Title \"Wrong code. Try again\" 5\n"
    << "texts " << texts << "/qrscan-wrong-code-manual.txt\n"
    << "camera-qr \"" << qr << "201\"\nwait-until scene MiniGame_Forest 10\nframes 2\n"
    << "texts " << texts << "/minigame.txt\n"
    << "tap Habitat/Spot2\nwait 2\nexpect-active Canvas/Panel/InterestingFact true\n"
    << "texts " << texts << "/minigame-found.txt\n"
    << "tap Canvas/Panel/ContinueButton\nwait-until scene ObjectFound 10\nwait 1\n"
    << "texts " << texts << "/found.txt\n"
    << "tap Canvas/Panel/CameraButton\nwait-until scene ARMode 30\nwait 1\n"
    << "texts " << texts << "/camera.txt\n"
    << "tap Canvas/ShutterButton\nwait-until active Canvas/Gallery 60\n"
    << "tap Canvas/Gallery\nwait-until scene Gallery 30\nframes 2\n"
    << "texts " << texts << "/gallery.txt\n"
    << "tap Canvas/DeleteButton\nexpect-active Canvas/Warning true\n"
    << "texts " << texts << "/gallery-delete-warning.txt\n"
    << "tap Canvas/Warning/Card/Buttons/ConfirmDelete\nwait-until scene ARMode 30\nwait 1\n"
    << "back\nwait-until scene ObjectFound 30\nwait 1\n"
    << "tap Canvas/Panel/BackButton\nwait-until scene Object 30\nwait 1\n"
    << "texts " << texts << "/object-visited.txt\n"
    << "back\nwait-until scene Objects 30\nwait 1\n"
    << "tap Canvas/Panel/BackButton\nwait-until scene Routes 30\nwait 1\n"
    << "tap Canvas/Panel/BackButton\nwait-until scene Start 30\nwait 1\n"
    << "tap Canvas/CollectionButton\nwait-until scene Collection 30\nwait 1\n"
    << "texts " << texts << "/collection.txt\n"
    << "tap Canvas/Panel/BirdsList/Viewport/Content/BirdTile1\nwait-until scene Bird 30\nwait 1\n"
    << "texts " << texts << "/bird.txt\n"
    << "quit\n";
  return s.str();
}

// A second run without a camera (everything downloaded by the first): the check-in by the
// poster's number, a wrong one first.
std::string NoCameraScript(const std::string& texts) {
  const std::string pad = "Canvas/Panel/NumberEntry/";
  std::ostringstream s;
  // The digits tapped make 202, the wrong code of the first script, and expect-scene makes sure
  // that it did not lead on to the next screen.
  s << "wait-until text Canvas/DownloadingPopUp/Card/Message \"Information downloaded.\" 120\nframes 3\n"
    << "tap Canvas/RoutesButton\nwait-until scene Routes 30\nwait 1\n"
    << "tap Canvas/Panel/RoutesList/Viewport/Content/RouteRow1\nwait-until scene Objects 30\nwait 1\n"
    << "tap Canvas/Panel/ObjectsList/Viewport/Content/ObjectRow0\nwait-until scene Object 30\n"
    << "set-location 54.06 24.4\nwait-until active Canvas/Panel/DistanceBlock/Reached 5\n"
    << "tap Canvas/Panel/Buttons/FoundButton\nwait-until scene QRScan 30\nframes 2\n"
    << "expect-active " << pad << "Notice true\n"
    << "texts " << texts << "/qrscan-no-camera.txt\n"
    << "tap " << pad << "Digit2\ntap " << pad << "Digit0\ntap " << pad << "Digit2\n"
    << "tap " << pad << "CheckInButton\nexpect-scene QRScan\n"
    << "texts " << texts << "/qrscan-wrong-number.txt\n"
    << "quit\n";
  return s.str();
}

// Two runs of the app share one data folder and one texts folder, and only then are all the
// written files checked together.
TEST(EnglishTextsE2ETest, EveryScreenOfAVisitShowsOnlyEnglish) {
  TempDir dir;
  const fs::path content = dir.path() / "content", texts = dir.path() / "texts";
  // The content has to exist before the server starts on its folder; EnglishContentTexts reads the
  // same folder afterwards.
  ASSERT_TRUE(GenerateSampleContent(content)) << "build glendrow-sample-content";
  // Every answer takes 100 ms, so media are surely still missing when the feeds are in and the
  // confirmation pop-up comes up.
  ContentServerProcess server(
      {"--root", content.string(), "--host", "127.0.0.1", "--port", "0", "--delay-ms", "100"});

  // Both runs happen in this one process, so the player's state in memory has to be reset before
  // each, as a fresh start would.
  state::PlayerData::ResetForNewRun();
  app::Settings settings;
  settings.headless = true;
  // The server is started with port 0, meaning any free port, so its address can only be asked of
  // the server itself.
  settings.contentBaseAddress = server.baseUrl();
  settings.dataFolder = (dir.path() / "data").string();
  settings.assetFolder = GLENDROW_BINARY_DIR "/assets";
  // The scripts depend on this too: they wait for English messages such as "Information
  // downloaded."
  settings.language = "English";
  // The script taps Habitat/Spot2, so a seed that puts the bird elsewhere makes the visit fail
  // there.
  settings.randomSeed = 5;  // the forest's bird on its second spot
  // The wall clock: the feed phase's 30 s of the fast clock can pass before the feeds' answers.
  settings.pace = app::Settings::Pace::Realtime;
  settings.scriptFile = (dir.path() / "visit.script").string();
  // The temporary stream is closed at the end of the statement, so the script is complete on disk
  // before the app runs.
  std::ofstream(settings.scriptFile) << VisitScript(texts.string(), server.baseUrl());
  {
    // The inner block ends this app before the second one starts on the same data folder. A failed
    // visit stops the test, as the next run needs its downloads.
    app::App app(settings);
    ASSERT_EQ(app.Run(), 0) << app.failure();
  }
  state::PlayerData::ResetForNewRun();
  // The other settings carry over, above all the data folder with what the first run downloaded.
  settings.cameraSource = "none";
  settings.scriptFile = (dir.path() / "no-camera.script").string();
  std::ofstream(settings.scriptFile) << NoCameraScript(texts.string());
  {
    app::App app(settings);
    ASSERT_EQ(app.Run(), 0) << app.failure();
  }

  const std::vector<std::string> english = EnglishContentTexts(content);
  // Without the content's texts, a place name such as "Čepkeliai Marsh" would be reported for its
  // letter Č.
  ASSERT_FALSE(english.empty());
  std::set<std::string> screens;
  int lines = 0;
  for (const auto& entry : fs::directory_iterator(texts)) {
    screens.insert(entry.path().stem().string());
    std::istringstream in(ReadAll(entry.path()));
    for (std::string line; std::getline(in, line);) {
      ++lines;
      // Only what follows the first tab is checked. In a line without a tab, find gives npos and
      // adding 1 wraps to 0, so the whole line is checked.
      const std::string shown = line.substr(line.find('\t') + 1);
      const std::string wrong = LithuanianIn(WithoutContent(shown, english));
      // An expectation, not an assertion, so one run lists every wrong text with its screen.
      EXPECT_EQ(wrong, "") << entry.path().filename().string() << ": " << line;
    }
  }
  // The visit writes 22 files and the run without a camera 2; a `texts` step added or removed
  // changes this number.
  EXPECT_EQ(screens.size(), 24u) << "a texts file for every step";
  // Empty files would pass the language check unnoticed; this makes sure that texts were really
  // written down.
  EXPECT_GT(lines, 100);
}

}  // namespace
}  // namespace glendrow::test
