/*
 * Keeps preferences in memory and carries them to and from one JSON file. The constructor loads
 * the file; setters change only memory and set changed_; a save hands a snapshot to the writer,
 * which is made when first needed. Keys from callers are repaired to valid UTF-8 in the same way
 * for storing and for lookup, so both meet at one entry. Two flags guard the file on disk:
 * unreadableFileInPlace_ makes a save move the old file away first, and fileRefused_ stops every
 * save.
 */
#include "platform/services/storage/PreferenceStore.h"

#include <climits>
#include <ctime>
#include <vector>

#include <simdjson.h>

#include "platform/engine/Log.h"
#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/JsonDocument.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

PreferenceStore* currentInstance = nullptr;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence starting at `text[0]`, or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Needs a non-empty text; both callers loop only while some is left.
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF cannot start a sequence, 0xC0 and 0xC1 would be overlong, and leads above 0xF4
  // lie past U+10FFFF.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  unsigned char second = byte(1);
  // Limits the lead byte alone cannot set: E0 80 80 and F0 80 80 80 are overlong, ED A0 80 is a
  // surrogate, F4 90 80 80 is above U+10FFFF.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// Each bad byte becomes a U+FFFD of its own and reading resumes at the next byte: 61 FF 62 gives
// "a", U+FFFD, "b". Valid text comes out unchanged.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = SequenceLength(text);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      length = 1;
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string LocalTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path UnusedAsideName(const fs::path& file) {
  std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
  fs::path candidate = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. The
  // second try ends in "-2", the third in "-3".
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

std::optional<int> StorableInt(simdjson::dom::element value) {
  std::int64_t number = 0;
  // 1.0 is refused although it is whole, because it is written as a DOUBLE. 3000000000 passes
  // get_int64 but exceeds INT_MAX, so it is refused rather than cut down.
  if (value.type() == simdjson::dom::element_type::DOUBLE || value.get_int64().get(number) ||
      number < INT_MIN || number > INT_MAX)
    return std::nullopt;
  return static_cast<int>(number);
}

// Enough of a skipped value to recognise it in the log.
std::string Shortened(std::string text) {
  constexpr std::size_t kMost = 120;
  // The cut may fall inside a multi-byte character; ValidUtf8 replaces the torn bytes.
  if (text.size() > kMost) text = ValidUtf8(std::string_view(text).substr(0, kMost)) + "...";
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

PreferenceStore::~PreferenceStore() {
  if (currentInstance == this) currentInstance = nullptr;
}

PreferenceStore* PreferenceStore::Instance() {
  return currentInstance;
}

void PreferenceStore::SetInstance(PreferenceStore* store) {
  currentInstance = store;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  return IsValidUtf8(key) ? values_.Find(key) : values_.Find(ValidUtf8(key));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* found = Find(key);
  const int* value = found ? std::get_if<int>(found) : nullptr;
  return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  values_.Put(ValidUtf8(key), value);
  changed_ = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* found = Find(key);
  const std::string* value = found ? std::get_if<std::string>(found) : nullptr;
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.Put(ValidUtf8(key), ValidUtf8(value));
  changed_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  // An absent key leaves changed_ alone, so deleting it causes no write.
  if (!Find(key)) return;
  values_.Erase(IsValidUtf8(key) ? std::string(key) : ValidUtf8(key));
  changed_ = true;
}

bool PreferenceStore::Save() {
  const std::shared_ptr<const PendingWrite> save = SaveInBackground();
  // writer_ stays null until a write is first asked for, for instance when the file is refused;
  // the answer's own result counts then.
  if (writer_ ? writer_->Settle(*save) : save->succeeded()) return true;
  Log::Warning("Preferences not saved: " + save->error());
  return false;
}

std::shared_ptr<const PendingWrite> PreferenceStore::SaveInBackground() {
  if (fileRefused_) return DurableWriter::Finished(file_.string() + " is not a regular file");
  if (!Unsaved()) return lastSave_ ? lastSave_ : DurableWriter::Finished({});
  std::error_code ec;
  // A file that could not be moved aside at load gets another try before anything is written in
  // its place. On failure changed_ and the flag stay set, so the next save tries again.
  if (unreadableFileInPlace_ && fs::exists(fs::symlink_status(file_, ec)))
    if (std::string error = MoveUnreadableFileAside("it could not be loaded"); !error.empty())
      return DurableWriter::Finished(std::move(error));
  unreadableFileInPlace_ = false;
  if (fs::path folder = file_.parent_path(); !folder.empty()) fs::create_directories(folder, ec);
  if (!writer_) writer_ = std::make_unique<DurableWriter>();
  savedBytes_ = values_.textBytes();
  // The lambda owns its snapshot, so later changes to values_ do not reach the text being made.
  lastSave_ = writer_->ReplaceLatest(
      file_.string(), [snapshot = values_.Take()] { return snapshot.Text(); }, savedBytes_);
  writer_->Flush();
  // Cleared as soon as the snapshot is handed over; if that write fails, Unsaved learns it from
  // lastSave_.
  changed_ = false;
  return lastSave_;
}

// The order of the tests matters: new changes count even while a save is under way, a failed save
// counts without new changes, and a file that has since disappeared is written again.
bool PreferenceStore::Unsaved() const {
  if (changed_ || unreadableFileInPlace_) return true;
  if (lastSave_ && !lastSave_->isDone()) return false;  // the file is on its way
  if (lastSave_ && !lastSave_->succeeded()) return true;
  std::error_code ec;
  return !fs::is_regular_file(file_, ec);
}

// A value of a kind the store does not use is skipped with a warning, so that one odd value never
// costs the visitor's progress; only a file with nothing readable in it is moved aside.
void PreferenceStore::Load() {
  std::error_code ec;
  // Looks at the link itself, so a dangling one does not pass for a missing file; the next test
  // follows the link to learn what it leads to.
  if (!fs::exists(fs::symlink_status(file_, ec))) return;
  if (auto target = fs::status(file_, ec); fs::exists(target) && !fs::is_regular_file(target)) {
    // Reading a FIFO or a device would block or never end.
    fileRefused_ = true;
    Log::Warning("Preferences file " + file_.string() +
                 " is not a regular file; it is neither read nor replaced");
    return;
  }
  std::optional<std::string> text = Files::ReadText(file_.string());
  if (!text) {
    SetAsideOnLoad("it cannot be read");
    return;
  }
  std::string problem;
  std::vector<std::string> skipped;
  try {
    // Must outlive root and the views read from it; what goes into loaded is copied.
    JsonDocument document;
    simdjson::dom::object root;
    if (!document.Parse(*text) || document.element().get_object().get(root)) {
      problem = "it is not a JSON object";
    } else {
      // Filled apart from values_, so an exception halfway leaves the store empty, not half
      // loaded. Of a key that occurs twice the last usable value stays, since Put replaces.
      PreferenceEntries loaded;
      for (const auto [key, value] : root) {
        std::string_view textValue;
        if (auto number = StorableInt(value))
          loaded.Put(std::string(key), *number);
        else if (!value.get_string().get(textValue))
          loaded.Put(std::string(key), std::string(textValue));
        else
          skipped.push_back("\"" + std::string(key) + "\": " + Shortened(simdjson::to_string(value)));
      }
      // {} loads as an empty store, while {"a": 1.5} holds only a skipped value and is set aside.
      if (loaded.empty() && !skipped.empty())
        problem = "no value in it is an integer or a text";
      else
        values_ = std::move(loaded);
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    SetAsideOnLoad(problem);
    return;
  }
  for (const std::string& entry : skipped)
    Log::Warning("Preferences value skipped, neither an integer nor a text: " + entry);
}

void PreferenceStore::SetAsideOnLoad(std::string_view reason) {
  if (std::string error = MoveUnreadableFileAside(reason); !error.empty())
    Log::Warning(error + "; preferences are not saved");
}

std::string PreferenceStore::MoveUnreadableFileAside(std::string_view reason) {
  fs::path aside = UnusedAsideName(file_);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  unreadableFileInPlace_ = static_cast<bool>(ec);
  if (ec)
    return "Preferences file " + file_.string() + " is unusable (" + std::string(reason) +
           ") and could not be moved aside: " + ec.message();
  Log::Warning("Preferences file " + file_.string() + " is unusable (" + std::string(reason) +
               "); moved it to " + aside.string() + " and started empty");
  return {};
}

}  // namespace glendrow::platform
