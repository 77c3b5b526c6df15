/*
 * Reads values out of a simdjson element held by a shared pointer. Each keyed accessor goes
 * through Member, which turns a null value, a non-object and a missing key into one empty answer,
 * and then checks the member's type.
 */
#include "platform/services/storage/JsonValue.h"

#include <simdjson.h>

namespace glendrow::platform {
namespace {

std::optional<simdjson::dom::element> Member(const simdjson::dom::element* element, std::string_view key) {
  simdjson::dom::object object;
  simdjson::dom::element member;
  // The order matters: object must be filled before at_key may use it.
  if (!element || element->get_object().get(object) || object.at_key(key).get(member)) return std::nullopt;
  return member;
}

}  // namespace

JsonValue::JsonValue(const simdjson::dom::element& element)
    : element_(std::make_shared<const simdjson::dom::element>(element)) {}

bool JsonValue::isObject() const {
  return element_ && element_->is_object();
}

std::optional<std::string> JsonValue::Text(std::string_view key) const {
  std::string_view text;
  auto member = Member(element_.get(), key);
  if (!member || member->get_string().get(text)) return std::nullopt;
  // A copy, so the text outlives the document.
  return std::string(text);
}

std::optional<double> JsonValue::Number(std::string_view key) const {
  double number = 0;
  auto member = Member(element_.get(), key);
  // Whole numbers convert too: a member 3 reads as 3.0, while the text "3" reads as nothing.
  if (!member || !member->is_number() || member->get_double().get(number)) return std::nullopt;
  return number;
}

std::vector<JsonValue> JsonValue::Elements(std::string_view key) const {
  std::vector<JsonValue> elements;
  simdjson::dom::array list;
  auto member = Member(element_.get(), key);
  if (!member || member->get_array().get(list)) return elements;
  for (simdjson::dom::element item : list) elements.emplace_back(item);
  return elements;
}

}  // namespace glendrow::platform
