/*
 * Checks the preference store from the outside: values go in through its setters, Save or
 * SaveInBackground writes them, and a second store opened on the same path shows what really
 * reached the disk. Loading happens in the constructor, so a LogCapture must exist before the
 * store whose load warnings it should see. The tests cover exact file bytes, the order of
 * overlapping saves, and files that cannot be used. Recorded file system calls supply held syncs
 * and disk errors, and raw reads of the file show whether it was touched at all.
 */
#include "platform/services/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <tuple>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/services/storage/DurableWriter.h"
#include "support/HeldSync.h"
#include "support/RecordedFileSystemCalls.h"
#include "support/TempDir.h"
#include "support/WritesDone.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that cannot be opened reads as an empty string, so callers that care check for existence
// separately.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes at the end of the statement, so a store opened on the next line sees all the
// bytes. Parent folders are not created.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting lets tests compare whole lists. Unlike
  // readdir, it leaves out "." and "..".
  std::sort(names.begin(), names.end());
  return names;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Declared after dir because its initializer uses dir, and members are initialized in
  // declaration order. No file exists at this path until a test or a store writes one.
  fs::path file = dir.path() / "preferences.json";
};

using Stored = std::variant<int, std::string>;
struct Entry {
  std::string key;
  Stored value;
};

// Keys and values that strain escaping or number ranges: both int limits, an empty key, an empty
// value, quotes, line ends and text outside ASCII. The s suffix on the last value keeps its
// embedded nul; a plain literal would be cut to "a".
const std::vector<Entry> kEntries = {
    {"route_progress_12", 3},
    {"int_min", INT_MIN},
    {"int_max", INT_MAX},
    {"zero", 0},
    {"CACHED_IMAGE_BIRD_7", "/httpsexample.orgstorage7a.jpg"},
    {"lt", "Ąžuolas, čiurlys, ėglė, įlanka, šarka, ųsas, ūbas, žvirblis"},
    {"🐦 paukštis", "🦉🪶 emoji"},
    {"\"quoted\" \\ key", "value with \"quotes\" and \\ backslash"},
    {"multi\nline", "line1\nline2\r\n\tend"},
    {"", "empty key"},
    {"empty value", ""},
    {"nul inside", "a\0b"s},
};

void Put(PreferenceStore& store, const Entry& entry) {
  if (auto* n = std::get_if<int>(&entry.value))
    store.SetInt(entry.key, *n);
  else
    store.SetString(entry.key, std::get<std::string>(entry.value));
}

// Reads each entry as its own type and as the other one, which must give the default. The
// defaults, -5 and "default", occur nowhere among the stored values, so a returned default cannot
// be mistaken for a hit.
void ExpectHolds(const PreferenceStore& store, const Entry& entry) {
  SCOPED_TRACE("key: " + entry.key);
  EXPECT_TRUE(store.HasKey(entry.key));
  if (auto* n = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.GetInt(entry.key, -5), *n);
    EXPECT_EQ(store.GetString(entry.key, "default"), "default");
  } else {
    EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
    EXPECT_EQ(store.GetInt(entry.key, -5), -5);
  }
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReload) {
  // Neither "not" nor "yet" exists, so the save has to create both folders before it can write.
  fs::path nested = dir.path() / "not" / "yet" / "preferences.json";
  {
    PreferenceStore store(nested);
    for (const auto& entry : kEntries) Put(store, entry);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reloaded(nested);
  for (const auto& entry : kEntries) ExpectHolds(reloaded, entry);
  EXPECT_FALSE(reloaded.HasKey("never set"));
  EXPECT_EQ(Names(nested.parent_path()), std::vector<std::string>{"preferences.json"});
}

// The file is the tab-indented JSON object a JSON library writes for the same values, byte for
// byte: files from earlier versions and later ones read alike.
TEST_F(PreferenceStoreTest, SavedFileIsTheLibrarysIndentedJsonOfTheValues) {
  // All 32 control characters, then DEL, a slash and U+2028, which JSON writers differ on
  // escaping. The text serves once as a value and once as a key, as both need the same escaping.
  std::string everyControl;
  for (int c = 0; c < 0x20; ++c) everyControl += static_cast<char>(c);
  everyControl += "\x7f/\xe2\x80\xa8";
  std::vector<Entry> entries = kEntries;
  entries.push_back({"controls", everyControl});
  entries.push_back({everyControl, -1});

  PreferenceStore store(file);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file), "{}\n");

  // This object keeps its keys sorted, while the store receives them in table order. Equal bytes
  // therefore also show that the store writes its keys sorted.
  nlohmann::json expected = nlohmann::json::object();
  for (const auto& entry : entries) {
    Put(store, entry);
    std::visit([&](const auto& v) { expected[entry.key] = v; }, entry.value);
  }
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file), expected.dump(1, '\t') + "\n");
}

TEST_F(PreferenceStoreTest, WritesAreVisibleAtOnceButReachTheDiskOnlyOnSave) {
  {
    PreferenceStore store(file);
    store.SetInt("route_progress_1", 2);
    EXPECT_EQ(store.GetInt("route_progress_1"), 2);
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_FALSE(fs::exists(file)) << "destroying the store must not write";
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("route_progress_1"));
    store.SetInt("route_progress_1", 2);
    ASSERT_TRUE(store.Save());
    store.SetInt("route_progress_1", 3);
    store.SetString("unsaved", "x");
    // A second store reads only the file, so it sees the saved 2 while the first one already holds
    // 3 in memory.
    EXPECT_EQ(PreferenceStore(file).GetInt("route_progress_1"), 2);
  }
  PreferenceStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("route_progress_1"), 2);
  EXPECT_FALSE(reloaded.HasKey("unsaved"));
}

// Saves that follow no change write nothing (a clean exit after a warm start costs no sync), but
// a store that has no file yet is written, and any change is.
TEST_F(PreferenceStoreTest, ASaveWithNothingChangedWritesNothing) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::exists(file)) << "the first save writes even an empty store";
  store.SetInt("route_progress_1", 2);
  ASSERT_TRUE(store.Save());
  std::ofstream(file) << "{\"marker\": 1}";  // shows whether the next saves write
  ASSERT_TRUE(store.Save());
  // The same holds for a store that has just loaded the file: loading does not count as a change.
  ASSERT_TRUE(PreferenceStore(file).Save());
  EXPECT_EQ(ReadFile(file), "{\"marker\": 1}");
  store.DeleteKey("absent");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file), "{\"marker\": 1}") << "deleting a missing key changes nothing";
  // Memory already holds 2, yet setting it again counts as a change. The save must replace the
  // marker file, or the read below would give 0.
  store.SetInt("route_progress_1", 2);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("route_progress_1"), 2);
}

// A background save writes the values as they were when it was asked for; values set after it
// wait for the next save.
TEST_F(PreferenceStoreTest, ABackgroundSaveWritesTheValuesOfTheMomentItWasAskedFor) {
  PreferenceStore store(file);
  store.SetInt("route_progress_1", 1);
  const auto save = store.SaveInBackground();
  // These changes may run while the background write is still going on, so the write has to work
  // from values captured when it was requested.
  store.SetInt("route_progress_1", 2);
  store.SetString("later", "x");
  // The result and error text are read only after the write is known to have finished.
  ASSERT_TRUE(test::WritesDone({save}));
  EXPECT_TRUE(save->succeeded()) << save->error();
  PreferenceStore saved(file);
  EXPECT_EQ(saved.GetInt("route_progress_1"), 1);
  EXPECT_FALSE(saved.HasKey("later"));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetString("later"), "x");
}

// Saves asked for while one is being written: the one in flight lands first, then the newest once,
// so no older state lands over a newer one; a Save() behind them answers once the newest is durable.
TEST_F(PreferenceStoreTest, SavesAskedWhileOneIsWrittenLandOnceMoreWithTheNewestValues) {
  test::RecordedFileSystemCalls calls;
  test::HeldSync held(calls, dir.path());
  PreferenceStore store(file);
  store.SetInt("n", 1);
  const auto first = store.SaveInBackground();
  // The first save must already be stopped inside its sync. If the loop ran earlier, the first
  // save could be merged with the later ones and only one rename would happen.
  ASSERT_TRUE(held.WaitUntilHeld());
  std::vector<std::shared_ptr<const PendingWrite>> later;
  for (int n = 2; n <= 5; ++n) {
    store.SetInt("n", n);
    later.push_back(store.SaveInBackground());
  }
  EXPECT_FALSE(first->isDone());
  // The rename comes after the held sync, so nothing may show under the final name yet.
  EXPECT_FALSE(fs::exists(file));
  held.Release();
  // There is no change since the last background save, so this call waits for the queued one
  // rather than adding a write of its own.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("n"), 5);
  // The requests for 2, 3 and 4 never get a write of their own, but they count as succeeded
  // because the write of 5 covers them.
  for (const auto& save : later) EXPECT_TRUE(save->isDone() && save->succeeded());
  int renames = 0;
  for (const auto& call : calls.calls())
    renames += call.kind == test::RecordedFileSystemCalls::Kind::Rename && call.path == file.string();
  // One rename for n = 1, which was in flight, and one for n = 5. Five would mean that each
  // request was written separately.
  EXPECT_EQ(renames, 2);
}

// The end of a run waits for the last save: Save() with nothing new waits for the one in flight,
// and a store destroyed with a save in flight finishes it.
TEST_F(PreferenceStoreTest, TheLastSaveIsWaitedForAtTheEnd) {
  {
    PreferenceStore store(file);
    store.SetInt("n", 1);
    const auto save = store.SaveInBackground();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(save->isDone());
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 1);
    store.SetInt("n", 2);
    // The handle is dropped on purpose: the store's destructor must finish a write that was asked
    // for, even when nobody is waiting on it. Changes that were never asked to be saved are still
    // not written on destruction.
    std::ignore = store.SaveInBackground();
  }
  EXPECT_EQ(PreferenceStore(file).GetInt("n"), 2);
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 1), 1);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");

  // Types are not converted in either direction: the text "42" read as an int gives the default 7,
  // and the number 42 read as text gives "d".
  store.SetString("number as text", "42");
  store.SetInt("text as number", 42);
  EXPECT_EQ(store.GetInt("number as text", 7), 7);
  EXPECT_EQ(store.GetString("text as number", "d"), "d");

  // Setting the other type replaces the value, not just adds beside it.
  store.SetInt("number as text", 5);
  EXPECT_EQ(store.GetInt("number as text"), 5);
  EXPECT_EQ(store.GetString("number as text", "gone"), "gone");
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesTheKeyAndTheDeletionIsSaved) {
  {
    PreferenceStore store(file);
    store.SetInt("keep", 1);
    store.SetString("drop", "x");
    ASSERT_TRUE(store.Save());
    // The key is already in the file at this point, so the second save has to remove it from disk
    // and not just leave it out of memory.
    store.DeleteKey("drop");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetString("drop", "d"), "d");
    EXPECT_TRUE(store.HasKey("keep"));
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reloaded(file);
  EXPECT_FALSE(reloaded.HasKey("drop"));
  EXPECT_EQ(reloaded.GetInt("keep"), 1);
}

TEST_F(PreferenceStoreTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string input, stored;
  };
  // Each byte outside a valid sequence becomes one replacement character: E2 82 cut off by a space
  // gives two, the surrogate's three bytes give three, and F4 90 80 80 gives four. F4 8F BF BF is
  // U+10FFFF, the last valid code point, and stays as it is. The differing words in front keep the
  // converted keys distinct, so no row overwrites another.
  const std::vector<Case> cases = {
      {"stray\xFF", "stray" + r},
      {"lone continuation \x80", "lone continuation " + r},
      {"cut \xC5", "cut " + r},
      {"cut in the middle \xE2\x82 x", "cut in the middle " + r + r + " x"},
      {"overlong \xC0\xAF", "overlong " + r + r},
      {"surrogate \xED\xA0\x80", "surrogate " + r + r + r},
      {"beyond U+10FFFF \xF4\x90\x80\x80", "beyond U+10FFFF " + r + r + r + r},
      {"valid ą 🐦 \xF4\x8F\xBF\xBF", "valid ą 🐦 \xF4\x8F\xBF\xBF"},
  };
  {
    PreferenceStore store(file);
    for (const auto& c : cases) store.SetString(c.input, c.input);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reloaded(file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(reloaded.GetString(c.stored), c.stored);
    // Lookups have to convert the key just as SetString did, or a caller could not find a value
    // under the very key it used to store it.
    EXPECT_EQ(reloaded.GetString(c.input), c.stored) << "the raw key finds the same entry";
  }
}

TEST_F(PreferenceStoreTest, UnusableFileIsMovedAsideKeptAndNeverOverwritten) {
  // None of these yields a single usable entry. An object that holds at least one good value is
  // treated differently: its odd members are skipped and the file stays in place. 4294967296 is 2
  // to the power of 32 and would become 0 if cut to 32 bits, so the check that "a" is absent also
  // rules out silent truncation.
  const std::vector<std::string> contents = {
      "{\"route_progress_1\": 2",      // cut short
      "",                              // empty
      "[1, 2]",                        // not an object
      "{\"a\": 1.5}",                  // not an integer
      "{\"a\": true}",                 // neither integer nor text
      "{\"a\": 4294967296}",           // beyond 32 bits
      "{\"a\": \"\xFF\"}",             // not UTF-8
      "\x00\x01\x02 binary garbage"s,  // not text at all
  };
  for (const auto& bytes : contents) {
    SCOPED_TRACE(bytes);
    // A folder for each case, so that exactly one moved-aside file can be expected in it.
    test::TempDir folder;
    fs::path path = folder.path() / "preferences.json";
    WriteFile(path, bytes);
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("route_progress_1"));
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("preferences.json.corrupt-"));

    auto names = Names(folder.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("preferences.json.corrupt-", 0), 0u) << names[0];
    fs::path aside = folder.path() / names[0];
    EXPECT_EQ(ReadFile(aside), bytes);

    // The bad file has left the path, so saving works again and creates a new file beside the kept
    // one.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(aside), bytes);
    EXPECT_EQ(PreferenceStore(path).GetInt("fresh"), 1);
  }
}

// A file an editor saved with a byte-order mark in front is still the visitor's progress and
// language choice: read as it is, nothing moved aside, and kept by the next save.
TEST_F(PreferenceStoreTest, AFileStartingWithAByteOrderMarkIsRead) {
  const std::string bom = "\xEF\xBB\xBF";
  // The second round overwrites the file saved by the first, so each line ending starts from the
  // same content.
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CRLF");
    WriteFile(file, bom + "{" + lineEnd + "\t\"route_progress_3\": 2," + lineEnd +
                        "\t\"language\": \"English\"," + lineEnd + "\t\"lt\": \"Ąžuolas\"" + lineEnd + "}" +
                        lineEnd);
    LogCapture log;
    {
      PreferenceStore store(file);
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
      EXPECT_EQ(store.GetInt("route_progress_3"), 2);
      EXPECT_EQ(store.GetString("language"), "English");
      EXPECT_EQ(store.GetString("lt"), "Ąžuolas");
      EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"preferences.json"}) << "nothing is moved aside";
      // A change is needed for the save to write at all; the values loaded from behind the mark
      // must then appear in the new file as well.
      store.SetInt("bird_status_1", 1);
      ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("route_progress_3"), 2);
    EXPECT_EQ(reloaded.GetString("language"), "English");
    EXPECT_EQ(reloaded.GetInt("bird_status_1"), 1);
  }
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsAreSkippedAndEveryOtherValueKept) {
  // The nested object has an "a" and a "b" of its own and the array has several elements, so
  // skipping must pass over the whole value to reach the members after it. The last two numbers
  // lie outside the int range; -2147483649 is one below INT_MIN and would wrap to INT_MAX.
  const std::vector<std::string> odd = {"1.5",  "{\"a\": {\"b\": 1}}", "[1, 2]",     "true",
                                        "null", "4294967296",          "-2147483649"};
  for (const auto& value : odd) {
    SCOPED_TRACE(value);
    WriteFile(file, "{\"route_progress_3\": 2, \"odd\": " + value +
                        ", \"CACHED_IMAGE_7\": \"/caching/7.png\", \"bird_status_9\": 1}");
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("route_progress_3"), 2);
    EXPECT_EQ(store.GetInt("bird_status_9"), 1);
    EXPECT_EQ(store.GetString("CACHED_IMAGE_7"), "/caching/7.png");
    EXPECT_FALSE(store.HasKey("odd"));
    auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"odd\""), std::string::npos) << warnings[0];
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"preferences.json"}) << "nothing is moved aside";
  }
}

// Opening a FIFO for reading blocks until a writer comes; the store must not even try.
TEST_F(PreferenceStoreTest, SpecialFileInPlaceIsNeitherReadNorReplaced) {
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  // Runs on another thread so that a blocked open shows up as a timeout instead of hanging the
  // test. The results are returned and checked on the test's own thread.
  auto opened = std::async(std::launch::async, [&] {
    LogCapture log;
    PreferenceStore store(file);
    bool saved = store.Save();
    return std::tuple{store.fileRefused(), log.Messages(LogLevel::Warning).size(), saved};
  });
  if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Leaving the test without this would hang: the future from std::async waits for its thread on
    // destruction, and that thread would still sit in the open. A writer that comes and goes lets
    // the open return and the read reach its end.
    int writer = open(file.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked reader see the end
    close(writer);
    FAIL() << "reading the preferences blocked on a FIFO";
  }
  auto [refused, warnings, saved] = opened.get();
  EXPECT_TRUE(refused);
  EXPECT_EQ(warnings, 2u) << "one when loading, one when saving";
  EXPECT_FALSE(saved);
  EXPECT_TRUE(fs::is_fifo(file));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferenceStoreTest, FilesMovedAsideInTheSameSecondGetTheirOwnNames) {
  const std::vector<std::string> bad = {"first {", "second {", "third {"};
  LogCapture log;
  for (const auto& bytes : bad) {
    WriteFile(file, bytes);
    // The store lives for this one line; its constructor moves the bad file aside, which frees the
    // path for the next round.
    PreferenceStore store(file);
  }
  std::vector<std::string> kept;
  for (const auto& name : Names(dir.path())) kept.push_back(ReadFile(dir.path() / name));
  // The three texts are already in alphabetical order, so sorting makes the contents comparable
  // whatever the file names are. If two files had been given one name, the later would have
  // replaced the earlier and a text would be missing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, bad);
}

TEST_F(PreferenceStoreTest, FailedSaveWarnsAndLeavesTheOldFileIntact) {
  {
    PreferenceStore store(file);
    store.SetInt("route_progress_1", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadFile(file);
  // The disk full when the new file is synced, even for a privileged user.
  test::RecordedFileSystemCalls calls;
  // Only the sync of file content fails, which comes before the rename, so the old file must still
  // be under its name afterwards.
  calls.fault = [](const auto& call) {
    return call.kind == test::RecordedFileSystemCalls::Kind::SyncFile ? ENOSPC : 0;
  };

  PreferenceStore store(file);
  store.SetInt("route_progress_1", 2);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("No space left on device"), std::string::npos)
      << log.Messages(LogLevel::Warning)[0];
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "the temp file is gone";
  EXPECT_EQ(store.GetInt("route_progress_1"), 2) << "the store in memory keeps the new value";

  calls.fault = nullptr;
  // Nothing was set since the failure, so this write happens only if a failed save leaves the
  // store marked as changed. Otherwise it would count as a save with nothing new and the file
  // would keep the 1.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("route_progress_1"), 2);
}

TEST_F(PreferenceStoreTest, SaveFailsWhenTheFolderCannotBeMade) {
  // A regular file stands where the parent folder should be, so the folder cannot be created,
  // whatever rights the user has.
  WriteFile(dir.path() / "plain file", "x");
  PreferenceStore store(dir.path() / "plain file" / "preferences.json");
  store.SetInt("a", 1);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(PreferenceStoreTest, UnusableFileThatCannotBeMovedAsideIsNotOverwritten) {
  // The longest name a folder entry may have is 255 bytes: the store's own name and its temp
  // name fit, the name with the moved-aside suffix does not, so moving it aside fails.
  fs::path longName = dir.path() / (std::string(235, 'p') + ".json");
  WriteFile(longName, "{ broken");
  LogCapture log;
  PreferenceStore store(longName);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);

  store.SetInt("a", 1);
  // The broken file still occupies the path, and a save would destroy the only copy of it. The
  // store therefore refuses to write but goes on serving values from memory.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadFile(longName), "{ broken");
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, InstanceIsTheStoreSetAndClearedWhenItDies) {
  {
    PreferenceStore store(file);
    PreferenceStore::SetInstance(&store);
    EXPECT_EQ(PreferenceStore::Instance(), &store);
  }
  // The store registered above is gone with its scope, so the pointer has to be null rather than
  // point at a dead object.
  EXPECT_EQ(PreferenceStore::Instance(), nullptr);
}

}  // namespace
}  // namespace glendrow::platform
