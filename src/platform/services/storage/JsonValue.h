#pragma once
// One value of a parsed JsonDocument, read without simdjson: the members of an object by key, as
// text, a number or a list. A member that is absent or of another type reads as nothing, so a
// reader keeps its defaults. Valid while its document is.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class element;
}  // namespace simdjson::dom

namespace glendrow::platform {

class JsonValue {
 public:
  // Null: no value, every member reads as nothing.
  JsonValue() = default;
  explicit JsonValue(const simdjson::dom::element& element);

  bool isObject() const;
  std::optional<std::string> Text(std::string_view key) const;
  std::optional<double> Number(std::string_view key) const;
  // The elements of the member when it is a list; none otherwise.
  std::vector<JsonValue> Elements(std::string_view key) const;

 private:
  std::shared_ptr<const simdjson::dom::element> element_;
};

}  // namespace glendrow::platform
