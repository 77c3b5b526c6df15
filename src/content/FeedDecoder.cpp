/*
 * Parses a feed body into a JSON tree and copies it into plain records. DecodeRoot checks the
 * outer shape through FindFeedList, then converts the "data" list. From there ReadValue, the
 * Convert overloads and RecordReader call each other down the tree, the type of the target field
 * choosing the overload. A Convert that returns false means only that the value does not fit;
 * ReadValue turns that into a default and a warning, so below the list nothing makes the whole
 * decode fail. A chain of Where objects, one per level, follows the descent to name the place in a
 * warning.
 */
#include "content/FeedDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <simdjson.h>

#include "platform/engine/Log.h"
#include "platform/services/storage/JsonDocument.h"

namespace glendrow::content {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Where a value sits in the body ("birds.data[3].visual.size"), for warnings; made into text only
// when one is given.
struct Where {
  // Borrowed from the caller's level, so a Where is valid only while the read that made it is
  // running.
  const Where* parent = nullptr;
  std::string_view key;  // empty for a list element
  std::size_t index = 0;

  // Builds from the outermost level inwards: "birds", then "birds.data", then "birds.data[3]".
  // Only a list element gets brackets, and the outermost key gets no leading dot.
  std::string Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key.empty()) return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(key) : text + "." + std::string(key);
  }
};

bool Convert(element value, std::int32_t& out, const Where&) {
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  switch (value.type()) {
    case element_type::UINT64: {
      const std::uint64_t number = value.get_uint64().value_unsafe();
      // The limit is cast so that both sides are unsigned: 2147483647 passes, 2147483648 is
      // refused.
      if (number > static_cast<std::uint64_t>(high)) return false;
      out = static_cast<std::int32_t>(number);
      return true;
    }
    case element_type::INT64: {
      const std::int64_t number = value.get_int64().value_unsafe();
      if (number < low || number > high) return false;
      out = static_cast<std::int32_t>(number);
      return true;
    }
    case element_type::DOUBLE: {
      const double number = value.get_double().value_unsafe();
      // The range is tested before the cast, since casting a double outside the target range is
      // undefined. Written as a negation, the test also refuses NaN. 5.0 passes; 5.5 differs from
      // its truncated value and is refused.
      if (!(number >= low && number <= high) || std::trunc(number) != number) return false;
      out = static_cast<std::int32_t>(number);
      return true;
    }
    default:
      return false;
  }
}

bool Convert(element value, double& out, const Where&) {
  // get returns an error code, zero on success, hence the negation. An integer in the JSON is
  // accepted too and widened to a double.
  return !value.get_double().get(out);
}

bool Convert(element value, std::string& out, const Where&) {
  std::string_view text;
  if (value.get_string().get(text)) return false;
  // Copies the characters: the view points into memory of the parsed document, which is gone once
  // DecodeRoot returns.
  out = text;
  return true;
}

// The Expected overloads use only the type of their argument, to word the warning. A new scalar
// field type needs its own overload, or the general template at the end calls it a record.
const char* Expected(const std::int32_t&) {
  return "an integer (32-bit)";
}
const char* Expected(const double&) {
  return "a number";
}
const char* Expected(const std::string&) {
  return "a text";
}
template <typename Record>
const char* Expected(const std::vector<Record>&) {
  return "a list";
}
template <typename Record>
const char* Expected(const Record&) {
  return "a record";
}

// A value that does not fit its field leaves the field at its default, as a missing key would.
template <typename Field>
void ReadValue(element value, Field& out, const Where& where) {
  // Null counts as absent: the field keeps what it had, without a warning. In a freshly made
  // record that is its default.
  if (value.is_null() || Convert(value, out, where)) return;
  // Clears whatever a failed Convert may have written, so the default named in the warning is what
  // the field really holds.
  out = Field{};
  platform::Log::Warning("Feed value " + where.Text() + " is not " + Expected(out) + "; left at its default");
}

// Declared up front so that field reads, lists and nested records can all reach each other.
bool Convert(element value, MediaJsonObject& out, const Where& where);
bool Convert(element value, ConventionalSignsIdJsonObject& out, const Where& where);
bool Convert(element value, BirdsJsonObject& out, const Where& where);
bool Convert(element value, AttractionJsonObject& out, const Where& where);
bool Convert(element value, RouteJsonObject& out, const Where& where);
bool Convert(element value, SeasonsJsonObject& out, const Where& where);
bool Convert(element value, EnvironmentsJsonObject& out, const Where& where);
template <typename Record>
bool Convert(element value, std::vector<Record>& out, const Where& where);

// Of a key given twice, the last value counts.
bool LastValue(simdjson::dom::object object, std::string_view key, element& out) {
  bool present = false;
  for (const auto field : object) {
    if (field.key != key) continue;
    // Overwrites an earlier match instead of stopping at it. When the key is absent, `out` is
    // never assigned, so callers must check the result first.
    out = field.value;
    present = true;
  }
  return present;
}

// Reads the fields of one JSON object, each from the key of its name (of a key given twice, the
// last value counts). The fields are listed once, not walked again for every key read.
class RecordReader {
 public:
  RecordReader(simdjson::dom::object object, const Where& where) : where_(where) {
    fields_.reserve(object.size());
    for (const auto field : object) fields_.push_back(field);
  }

  // Searches from the back, so of "id": 1 and "id": 2 the 2 is read. An absent key leaves the
  // field alone and logs nothing, so a misspelled key here shows up only as a field that stays at
  // its default.
  template <typename Field>
  RecordReader& Read(std::string_view key, Field& out) {
    const auto found =
        std::find_if(fields_.rbegin(), fields_.rend(), [&](const auto& f) { return f.key == key; });
    if (found != fields_.rend()) ReadValue(found->value, out, Where{&where_, key});
    return *this;
  }

 private:
  // The pairs refer to the parsed document rather than copying it, so a reader must not outlive
  // that document.
  std::vector<simdjson::dom::key_value_pair> fields_;
  const Where& where_;
};

// A null record decodes as a record of defaults: the stores read nested records without testing them.
template <typename Record, typename Fields>
bool ConvertRecord(element value, Record& out, const Where& where, Fields readFields) {
  if (value.is_null()) return true;
  simdjson::dom::object object;
  // Fails before any field is read, so ReadValue gives one warning for the whole record rather
  // than one per field.
  if (value.get_object().get(object)) return false;
  RecordReader reader(object, where);
  readFields(reader, out);
  return true;
}

// The order of the reads does not matter, since each searches the whole field list.
bool Convert(element value, MediaJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, MediaJsonObject& m) {
    r.Read("id", m.id)
        .Read("model_type", m.model_type)
        .Read("model_id", m.model_id)
        .Read("collection_name", m.collection_name)
        .Read("name", m.name)
        .Read("file_name", m.file_name)
        .Read("mime_type", m.mime_type)
        .Read("disk", m.disk)
        .Read("size", m.size)
        .Read("order_column", m.order_column)
        .Read("created_at", m.created_at)
        .Read("updated_at", m.updated_at);
  });
}

// Only the id is kept; other keys of the object are passed over without a warning.
bool Convert(element value, ConventionalSignsIdJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where,
                       [](RecordReader& r, ConventionalSignsIdJsonObject& s) { r.Read("id", s.id); });
}

template <typename Record>
bool Convert(element value, std::vector<Record>& out, const Where& where) {
  simdjson::dom::array list;
  if (value.get_array().get(list)) return false;
  out.clear();
  out.reserve(list.size());
  for (const element item : list) {
    // The record is added before it is read, so an element that does not fit still takes its place
    // as a record of defaults: a list of record, 7, record gives three entries and a warning for
    // index 1. The reference is used only until the next emplace_back.
    Record& record = out.emplace_back();
    ReadValue(item, record, Where{&where, {}, out.size() - 1});
  }
  return true;
}

bool Convert(element value, BirdsJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, BirdsJsonObject& b) {
    r.Read("id", b.id)
        .Read("name_lt", b.name_lt)
        .Read("name_en", b.name_en)
        .Read("description_lt", b.description_lt)
        .Read("description_en", b.description_en)
        .Read("created_at", b.created_at)
        .Read("updated_at", b.updated_at)
        .Read("photos", b.photos)
        .Read("visual", b.visual);
  });
}

// The key texts must match the feed letter for letter, including spellings such as
// "enviroment_id".
bool Convert(element value, AttractionJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, AttractionJsonObject& a) {
    r.Read("name_lt", a.name_lt)
        .Read("name_en", a.name_en)
        .Read("description_lt", a.description_lt)
        .Read("description_en", a.description_en)
        .Read("id", a.id)
        .Read("latitude", a.latitude)
        .Read("longitude", a.longitude)
        .Read("updated_at", a.updated_at)
        .Read("enviroment_id", a.enviroment_id)
        .Read("paukstis_id", a.paukstis_id)
        .Read("sutartiniai_zenklais", a.sutartiniai_zenklais)
        .Read("nuotraukos", a.nuotraukos)
        .Read("lt_audio", a.lt_audio)
        .Read("en_audio", a.en_audio);
  });
}

// The objects in "routeobjs" pass through ReadValue one by one, so a bad value inside one costs
// neither the route nor its other objects.
bool Convert(element value, RouteJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, RouteJsonObject& route) {
    r.Read("name_lt", route.name_lt)
        .Read("name_en", route.name_en)
        .Read("id", route.id)
        .Read("updated_at", route.updated_at)
        .Read("routeobjs", route.routeobjs);
  });
}

bool Convert(element value, SeasonsJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, SeasonsJsonObject& s) {
    r.Read("id", s.id)
        .Read("name_lt", s.name_lt)
        .Read("name_en", s.name_en)
        .Read("description_lt", s.description_lt)
        .Read("description_en", s.description_en)
        .Read("created_at", s.created_at)
        .Read("updated_at", s.updated_at)
        .Read("icon", s.icon);
  });
}

bool Convert(element value, EnvironmentsJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, EnvironmentsJsonObject& e) {
    r.Read("id", e.id).Read("name_lt", e.name_lt).Read("name_en", e.name_en);
  });
}

// The body must be an object whose "data", when present and not null, is a list; anything else is
// not this feed (an error page, a portal's answer).
struct FeedList {
  bool isFeed = false;
  std::optional<element> data;  // none when "data" is missing or null: an empty feed
};

FeedList FindFeedList(const platform::JsonDocument& document, FeedDecoder::Data required) {
  simdjson::dom::object object;
  if (document.element().get_object().get(object)) return {};
  element data;
  // LastValue comes first because `data` is set only when it returns true. For a "data" that is
  // null or missing, MayBeMissing gives an empty feed and Required gives no feed.
  if (!LastValue(object, "data", data) || data.is_null())
    return {required == FeedDecoder::Data::MayBeMissing};
  if (!data.is_array()) return {};
  return {true, data};
}

template <typename Root>
std::optional<Root> DecodeRoot(std::string_view body, std::string_view feed, FeedDecoder::Data required) {
  try {
    // Owns the tree that every element, view and reader below refers to, so it must stay alive
    // until the root is filled.
    platform::JsonDocument document;
    if (!document.Parse(body)) return std::nullopt;
    const FeedList list = FindFeedList(document, required);
    if (!list.isFeed) return std::nullopt;
    Root root;
    const Where feedWhere{nullptr, feed};
    // Without a list the conversion is skipped and the root keeps its empty one, which is still a
    // successful decode.
    if (list.data && !Convert(*list.data, root.data, Where{&feedWhere, "data"})) return std::nullopt;
    return root;
  } catch (const std::exception&) {
    // Only memory exhaustion can get here; it still must not escape into the app.
    return std::nullopt;
  }
}

}  // namespace

// The name passed on by each of these functions only begins the path in warnings; it has no effect
// on what is accepted.
std::optional<BirdsJsonRoot> FeedDecoder::DecodeBirds(std::string_view body, Data data) {
  return DecodeRoot<BirdsJsonRoot>(body, "birds", data);
}

std::optional<RoutesJsonRoot> FeedDecoder::DecodeRoutes(std::string_view body, Data data) {
  return DecodeRoot<RoutesJsonRoot>(body, "routes", data);
}

std::optional<SeasonsJsonRoot> FeedDecoder::DecodeSeasons(std::string_view body, Data data) {
  return DecodeRoot<SeasonsJsonRoot>(body, "conventional-signs", data);
}

std::optional<EnvironmentsJsonRoot> FeedDecoder::DecodeEnvironments(std::string_view body, Data data) {
  return DecodeRoot<EnvironmentsJsonRoot>(body, "gamemaps", data);
}

}  // namespace glendrow::content
