// The app's JSON reader on whole texts: what parses, and what the simdjson-free value reader gives
// for each kind of member, so a small file keeps its defaults where a member is absent or odd.

#include "platform/services/storage/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace glendrow::platform {
namespace {

TEST(JsonDocumentTest, OneWholeValueParsesAndAnythingElseDoesNot) {
  const struct {
    std::string text;
    bool parses;
  } cases[] = {
      {R"({"picture": "forest.png"})", true},
      {"\xEF\xBB\xBF{\"picture\": \"forest.png\"}", true},  // a byte-order mark is skipped
      {"[1, 2]", true},
      {std::string(10000, '[') + std::string(10000, ']'), true},
      {"", false},
      {"{\"a\": 1} {\"b\": 2}", false},
      {"{\"a\": \"\xC3\"}", false},  // not UTF-8
      {"{\"a\": 1,}", false},
      {"\xEF\xBB\xBF", false},
  };
  for (const auto& c : cases) {
    JsonDocument document;
    EXPECT_EQ(document.Parse(c.text), c.parses) << c.text.substr(0, 40);
    EXPECT_EQ(document.value().isObject(), c.parses && c.text.find('{') < 4) << c.text.substr(0, 40);
  }
}

TEST(JsonDocumentTest, MembersReadAsTheirKindOrAsNothing) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"name": "Miškas", "width": 1920, "scale": 0.5, "negative": -3,
      "flag": true, "none": null, "list": [{"x": 1, "y": 2.5}, 7, {"x": "1"}], "name2": ["a"],
      "nested": {"name": "inner"}})"));
  const JsonValue root = document.value();
  EXPECT_EQ(root.Text("name"), "Miškas");
  EXPECT_EQ(root.Number("width"), 1920);
  EXPECT_EQ(root.Number("scale"), 0.5);
  EXPECT_EQ(root.Number("negative"), -3);
  for (const char* key : {"width", "flag", "none", "list", "nested", "absent"})
    EXPECT_FALSE(root.Text(key)) << key;
  for (const char* key : {"name", "flag", "none", "list", "absent"}) EXPECT_FALSE(root.Number(key)) << key;
  EXPECT_TRUE(root.Elements("name").empty());
  EXPECT_TRUE(root.Elements("absent").empty());
  EXPECT_EQ(root.Elements("name2").size(), 1u);

  const std::vector<JsonValue> list = root.Elements("list");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Number("x"), 1);
  EXPECT_EQ(list[0].Number("y"), 2.5);
  EXPECT_FALSE(list[1].isObject());
  EXPECT_FALSE(list[1].Number("x"));
  EXPECT_FALSE(list[2].Number("x")) << "a number written as text is not a number";
}

}  // namespace
}  // namespace glendrow::platform
