/*
 * Parses a text into a tree the parser owns; root_ is only a handle into that tree, and parsed_
 * decides whether value() hands it out.
 */
#include "platform/services/storage/JsonDocument.h"

#include <simdjson.h>

namespace glendrow::platform {

JsonDocument::JsonDocument()
    : parser_(std::make_unique<simdjson::dom::parser>()), root_(std::make_unique<simdjson::dom::element>()) {}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text) {
  parsed_ = false;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  try {
    // A bracket per level: the text cannot nest deeper than its length.
    if (parser_->allocate(text.size(), text.size() + 1)) return false;
    // The error code converts to true on failure, hence the negation; root_ is assigned only on
    // success.
    parsed_ = !parser_->parse(text.data(), text.size()).get(*root_);
  } catch (const std::bad_alloc&) {
    parsed_ = false;
  }
  return parsed_;
}

}  // namespace glendrow::platform
