#pragma once
// Parses a whole JSON text (a feed, the preferences file) with simdjson, as strictly as the JSON
// standard asks: one value, valid UTF-8, nothing after it. A leading byte-order mark, which some
// servers and editors write, is skipped. Nesting may go as deep as the text can: values we ignore
// are ignored at any depth, and the parser keeps its containers on a stack of its own.

#include <simdjson.h>

#include <string_view>

namespace glendrow::platform {

class JsonDocument {
 public:
  // The parser owns the document's memory: `document` is valid until its next parse.
  static simdjson::error_code Parse(simdjson::dom::parser& parser, std::string_view text,
                                    simdjson::dom::element& document);
};

}  // namespace glendrow::platform
