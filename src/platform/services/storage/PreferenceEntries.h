#pragma once
// The preference store's values in key order, each with its line of the file ("\t\"key\": value"),
// made when the value is set. The entries lie in chunks of about kChunk keys, each a sorted
// vector, and the lines of a chunk are shared with the snapshots taken of them: a snapshot is a
// list of chunk pointers, taken in microseconds with ~14 000 keys, and joined into the file's text
// wherever the caller likes (the writer's thread). A change to a chunk a snapshot still holds
// copies that chunk's lines first, so a snapshot never changes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glendrow::platform {

class PreferenceEntries {
 public:
  using Value = std::variant<int, std::string>;
  static constexpr std::size_t kChunk = 128;

  // The lines at one moment; Text() is the file: the tab-indented JSON object, keys in order.
  class Snapshot {
   public:
    std::string Text() const;

   private:
    friend class PreferenceEntries;
    std::vector<std::shared_ptr<const std::vector<std::string>>> chunks_;
    std::size_t bytes_ = 0;
  };

  const Value* Find(std::string_view key) const;
  // Keys are valid UTF-8 (the store sees to it).
  void Put(std::string key, Value value);
  void Erase(std::string_view key);
  bool empty() const { return chunks_.empty(); }
  // The size of the text a snapshot taken now makes.
  std::size_t textBytes() const;
  Snapshot Take() const;

 private:
  struct Chunk {
    std::vector<std::string> keys;
    std::vector<Value> values;
    std::shared_ptr<std::vector<std::string>> lines;
  };
  // The chunk that holds `key` or would; chunks_.size() when there is none yet.
  std::size_t ChunkFor(std::string_view key) const;
  std::vector<std::string>& OwnLines(Chunk& chunk);
  void SplitIfFull(std::size_t at);

  std::vector<Chunk> chunks_;
  std::size_t count_ = 0;
  std::size_t lineBytes_ = 0;
};

}  // namespace glendrow::platform
