// The chunked entries behind the preference store: with many more keys than a chunk holds, set,
// replaced and erased in a scattered order, lookups and the text always match a plain sorted map,
// and a snapshot keeps the text of its moment whatever changes after it.

#include "platform/services/storage/PreferenceEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>

namespace glendrow::platform {
namespace {

using Value = PreferenceEntries::Value;

std::string Dump(const std::map<std::string, Value>& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) std::visit([&](const auto& v) { json[key] = v; }, value);
  return json.dump(1, '\t') + "\n";
}

void ExpectSame(const PreferenceEntries& entries, const std::map<std::string, Value>& values,
                const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const Value* found = entries.Find(key);
    const auto expected = values.find(key);
    ASSERT_EQ(found != nullptr, expected != values.end()) << key;
    if (found) {
      EXPECT_EQ(*found, expected->second) << key;
    }
  }
  const std::string text = entries.Take().Text();
  EXPECT_EQ(text, Dump(values));
  EXPECT_EQ(entries.textBytes(), text.size());
}

TEST(PreferenceEntriesTest, ScatteredChangesKeepLookupsAndTextInStepAndSnapshotsUnchanged) {
  const int kKeys = static_cast<int>(PreferenceEntries::kChunk) * 9;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("KEY_" + std::to_string(i * 7919 % kKeys) + "\t\"");
  keys.push_back("");  // sorts before every other key
  std::mt19937 random(7);
  PreferenceEntries entries;
  std::map<std::string, Value> values;
  ExpectSame(entries, values, keys);

  std::vector<std::pair<PreferenceEntries::Snapshot, std::string>> taken;
  for (int round = 0; round < 4; ++round) {
    for (int step = 0; step < kKeys; ++step) {
      const std::string& key = keys[random() % keys.size()];
      switch (random() % 4) {
        case 0:
          entries.Erase(key);
          values.erase(key);
          break;
        case 1: {
          const int number = static_cast<int>(random() % 1000) - 500;
          entries.Put(key, number);
          values[key] = number;
          break;
        }
        default:
          entries.Put(key, "value " + std::to_string(step) + "\n");
          values[key] = "value " + std::to_string(step) + "\n";
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(entries, values, keys));
    taken.emplace_back(entries.Take(), Dump(values));
  }
  for (const auto& [snapshot, text] : taken) EXPECT_EQ(snapshot.Text(), text);

  for (const std::string& key : keys) entries.Erase(key);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(entries.Take().Text(), "{}\n");
  for (const auto& [snapshot, text] : taken) EXPECT_EQ(snapshot.Text(), text);
}

}  // namespace
}  // namespace glendrow::platform
