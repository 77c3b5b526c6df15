/*
 * Keeps sorted entries in chunks of parallel vectors, where index i means the same entry in keys,
 * values and lines. Find, Put and Erase pick a chunk by its last key, then search inside it. Put
 * and Erase call OwnLines before they touch the lines, so that a snapshot sharing them stays as it
 * was. The running totals count_ and lineBytes_ give the size of the whole text without building
 * it.
 */
#include "platform/services/storage/PreferenceEntries.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <iterator>

namespace glendrow::platform {
namespace {

bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\';
}

// A JSON string as json::dump writes it without ASCII escaping: quote, backslash and control
// characters escaped, every other byte as it is (stored text is always valid UTF-8).
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A run of plain bytes goes out in one append; the byte at i is then escaped, and the loop's
    // ++i steps past it.
    std::size_t plain = i;
    while (i < text.size() && !NeedsEscape(static_cast<unsigned char>(text[i]))) ++i;
    out.append(text, plain, i - plain);
    if (i == text.size()) break;
    switch (const auto c = static_cast<unsigned char>(text[i])) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out += '"';
}

void AppendValue(std::string& out, int value) {
  // Large enough that to_chars cannot fail: the longest int, -2147483648, takes 11 characters.
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendValue(std::string& out, const std::string& value) {
  AppendQuoted(out, value);
}

std::string Line(std::string_view key, const PreferenceEntries::Value& value) {
  std::string line = "\t";
  AppendQuoted(line, key);
  line += ": ";
  std::visit([&](const auto& v) { AppendValue(line, v); }, value);
  return line;
}

constexpr std::string_view kSeparator = ",\n";

}  // namespace

std::size_t PreferenceEntries::ChunkFor(std::string_view key) const {
  // Finds the first chunk whose last key is not below the key. With chunks ending in "f" and "m",
  // "g" picks the second, and so does "z" through the line below. keys.back() needs every chunk to
  // be non-empty, which Erase upholds.
  const auto at =
      std::lower_bound(chunks_.begin(), chunks_.end(), key,
                       [](const Chunk& chunk, std::string_view k) { return chunk.keys.back() < k; });
  if (at == chunks_.end() && !chunks_.empty()) return chunks_.size() - 1;  // after every key: the last
  return static_cast<std::size_t>(at - chunks_.begin());
}

const PreferenceEntries::Value* PreferenceEntries::Find(std::string_view key) const {
  const std::size_t c = ChunkFor(key);
  if (c == chunks_.size()) return nullptr;
  const Chunk& chunk = chunks_[c];
  const auto at = std::lower_bound(chunk.keys.begin(), chunk.keys.end(), key);
  if (at == chunk.keys.end() || *at != key) return nullptr;
  return &chunk.values[static_cast<std::size_t>(at - chunk.keys.begin())];
}

// Must run before a chunk's lines are edited. While a snapshot shares them the chunk moves on to a
// copy. use_count() by itself orders no memory, hence the fence on the unshared path.
std::vector<std::string>& PreferenceEntries::OwnLines(Chunk& chunk) {
  // Held by a snapshot: the snapshot keeps the old lines.
  if (chunk.lines.use_count() > 1)
    chunk.lines = std::make_shared<std::vector<std::string>>(*chunk.lines);
  else
    std::atomic_thread_fence(std::memory_order_acquire);  // after the reads of a snapshot just let go
  return *chunk.lines;
}

void PreferenceEntries::Put(std::string key, Value value) {
  std::string line = Line(key, value);
  // Counted up front; the replacing branch below takes the old line off again, so 25 bytes in
  // place of 20 add 5.
  lineBytes_ += line.size();
  if (chunks_.empty()) {
    chunks_.push_back({{std::move(key)},
                       {std::move(value)},
                       std::make_shared<std::vector<std::string>>(1, std::move(line))});
    count_ = 1;
    return;
  }
  const std::size_t c = ChunkFor(key);
  Chunk& chunk = chunks_[c];
  const auto at = std::lower_bound(chunk.keys.begin(), chunk.keys.end(), key);
  const auto i = static_cast<std::size_t>(at - chunk.keys.begin());
  std::vector<std::string>& lines = OwnLines(chunk);
  if (at != chunk.keys.end() && *at == key) {
    chunk.values[i] = std::move(value);
    lineBytes_ -= lines[i].size();
    lines[i] = std::move(line);
    return;
  }
  chunk.keys.insert(at, std::move(key));
  chunk.values.insert(chunk.values.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(line));
  ++count_;
  // Comes last: a split inserts into chunks_ and may move its elements, which leaves the
  // references chunk and lines unusable.
  SplitIfFull(c);
}

// Two halves of kChunk each, so that keys set in order fill chunks without moving much.
void PreferenceEntries::SplitIfFull(std::size_t at) {
  // Put adds one key at a time, so a split happens at exactly 256 keys and leaves 128 in each
  // half.
  if (chunks_[at].keys.size() < 2 * kChunk) return;
  Chunk upper{{}, {}, std::make_shared<std::vector<std::string>>()};
  {
    Chunk& lower = chunks_[at];
    std::vector<std::string>& lines = OwnLines(lower);
    const auto half = static_cast<std::ptrdiff_t>(kChunk);
    upper.keys.assign(std::make_move_iterator(lower.keys.begin() + half),
                      std::make_move_iterator(lower.keys.end()));
    upper.values.assign(std::make_move_iterator(lower.values.begin() + half),
                        std::make_move_iterator(lower.values.end()));
    upper.lines->assign(std::make_move_iterator(lines.begin() + half), std::make_move_iterator(lines.end()));
    lower.keys.resize(kChunk);
    lower.values.resize(kChunk);
    lines.resize(kChunk);
  }
  // Done outside the scope above, since the insertion may invalidate lower. Position at + 1 keeps
  // the chunks in key order.
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(upper));
}

void PreferenceEntries::Erase(std::string_view key) {
  const std::size_t c = ChunkFor(key);
  if (c == chunks_.size()) return;
  Chunk& chunk = chunks_[c];
  const auto at = std::lower_bound(chunk.keys.begin(), chunk.keys.end(), key);
  if (at == chunk.keys.end() || *at != key) return;
  const auto i = at - chunk.keys.begin();
  // Asked for only once the key is found, so a miss copies nothing.
  std::vector<std::string>& lines = OwnLines(chunk);
  lineBytes_ -= lines[static_cast<std::size_t>(i)].size();
  lines.erase(lines.begin() + i);
  chunk.values.erase(chunk.values.begin() + i);
  chunk.keys.erase(at);
  --count_;
  // An empty chunk would break keys.back() in ChunkFor and make empty() answer wrongly.
  if (chunk.keys.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
}

std::size_t PreferenceEntries::textBytes() const {
  if (count_ == 0) return 3;  // "{}\n"
  // The opening "{\n" is 2 bytes, the closing "\n}\n" is 3, and n lines need n - 1 separators: two
  // lines of 10 bytes give 2 + 20 + 2 + 3 = 27.
  return 2 + lineBytes_ + (count_ - 1) * kSeparator.size() + 3;
}

PreferenceEntries::Snapshot PreferenceEntries::Take() const {
  Snapshot snapshot;
  snapshot.chunks_.reserve(chunks_.size());
  for (const Chunk& chunk : chunks_) snapshot.chunks_.push_back(chunk.lines);
  snapshot.bytes_ = textBytes();
  return snapshot;
}

std::string PreferenceEntries::Snapshot::Text() const {
  if (chunks_.empty()) return "{}\n";
  std::string text;
  text.reserve(bytes_);
  text = "{\n";
  bool first = true;
  for (const auto& lines : chunks_)
    for (const std::string& line : *lines) {
      if (!first) text += kSeparator;
      first = false;
      text += line;
    }
  text += "\n}\n";
  return text;
}

}  // namespace glendrow::platform
