#include "platform/services/storage/JsonDocument.h"

namespace glendrow::platform {

simdjson::error_code JsonDocument::Parse(simdjson::dom::parser& parser, std::string_view text,
                                         simdjson::dom::element& document) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // A bracket per level: the text cannot nest deeper than its length.
  if (auto error = parser.allocate(text.size(), text.size() + 1)) return error;
  return parser.parse(text.data(), text.size()).get(document);
}

}  // namespace glendrow::platform
