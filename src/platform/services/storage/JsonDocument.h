#pragma once
// The app's JSON reader. Parses a whole JSON text (a feed, the preferences file, an asset's
// description) with simdjson, as strictly as the JSON standard asks: one value, valid UTF-8,
// nothing after it. A leading byte-order mark, which some servers and editors write, is skipped.
// Nesting may go as deep as the text can: values we ignore are ignored at any depth, and the
// parser keeps its containers on a stack of its own.
//
// A document owns its parser and the parsed value. Readers that walk a large tree field by field
// (the feed decoder, the preference store) take element() and include simdjson themselves; small
// files are read through value() without it. Both stay valid until the next Parse or the
// document's end. simdjson stays out of this header, so its includers do not compile it.

#include <memory>
#include <string_view>

#include "platform/services/storage/JsonValue.h"

namespace simdjson::dom {
class parser;
class element;
}  // namespace simdjson::dom

namespace glendrow::platform {

class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  // False when the text is not one JSON value (or memory runs out); the value is then null.
  bool Parse(std::string_view text);

  // Only after a Parse that succeeded.
  const simdjson::dom::element& element() const { return *root_; }
  JsonValue value() const { return parsed_ ? JsonValue(*root_) : JsonValue(); }

 private:
  std::unique_ptr<simdjson::dom::parser> parser_;
  std::unique_ptr<simdjson::dom::element> root_;
  bool parsed_ = false;
};

}  // namespace glendrow::platform
