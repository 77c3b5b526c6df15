#include "content/FeedDecoder.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace glendrow::content {
namespace {

using nlohmann::json;

// Builds the document with the library's own builder, but a container nested deeper than
// FeedDecoder::maxDepth is not built: it stands in the document as null, and everything inside it
// is dropped as it is read. No feed field lies that deep, so such a value can only belong to a key
// we ignore (or be a mistyped field, which takes its default anyway), and a hostile body cannot
// make us build a huge tree.
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(json& document) : builder_(document, false) {}

  bool null() { return skipping() || builder_.null(); }
  bool boolean(bool value) { return skipping() || builder_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return skipping() || builder_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) {
    return skipping() || builder_.number_unsigned(value);
  }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return skipping() || builder_.number_float(value, text);
  }
  bool string(json::string_t& value) { return skipping() || builder_.string(value); }
  bool binary(json::binary_t& value) { return skipping() || builder_.binary(value); }
  bool key(json::string_t& value) { return skipping() || builder_.key(value); }
  bool start_object(std::size_t count) { return Enter() || builder_.start_object(count); }
  bool end_object() { return Leave() || builder_.end_object(); }
  bool start_array(std::size_t count) { return Enter() || builder_.start_array(count); }
  bool end_array() { return Leave() || builder_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool skipping() const { return depth_ > FeedDecoder::maxDepth; }
  // True when the event is dropped; the first container too deep is kept as a null.
  bool Enter() {
    if (++depth_ == FeedDecoder::maxDepth + 1) builder_.null();
    return skipping();
  }
  bool Leave() { return depth_-- > FeedDecoder::maxDepth; }

  nlohmann::detail::json_sax_dom_parser<json> builder_;
  int depth_ = 0;
};

bool Parse(std::string_view body, json& document) {
  DepthLimitedBuilder builder(document);
  return json::sax_parse(body.begin(), body.end(), &builder);
}

// Where a value sits in the body ("birds.data[3].visual.size"), for warnings; made into text only
// when one is given.
struct Where {
  const Where* parent = nullptr;
  std::string_view key;  // empty for a list element
  std::size_t index = 0;

  std::string Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key.empty()) return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(key) : text + "." + std::string(key);
  }
};

bool Convert(const json& value, std::int32_t& out, const Where&) {
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(high)) return false;
    out = static_cast<std::int32_t>(number);
    return true;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) return false;
    out = static_cast<std::int32_t>(number);
    return true;
  }
  if (value.is_number_float()) {
    const auto number = value.get<double>();
    if (!(number >= low && number <= high) || std::trunc(number) != number) return false;
    out = static_cast<std::int32_t>(number);
    return true;
  }
  return false;
}

bool Convert(const json& value, double& out, const Where&) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return true;
}

bool Convert(const json& value, std::string& out, const Where&) {
  if (!value.is_string()) return false;
  out = value.get_ref<const std::string&>();
  return true;
}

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
void ReadValue(const json& value, Field& out, const Where& where) {
  if (value.is_null() || Convert(value, out, where)) return;
  out = Field{};
  platform::Log::Warning("Feed value " + where.Text() + " is not " + Expected(out) + "; left at its default");
}

// Declared up front so that field reads, lists and nested records can all reach each other.
bool Convert(const json& value, MediaJsonObject& out, const Where& where);
bool Convert(const json& value, ConventionalSignsIdJsonObject& out, const Where& where);
bool Convert(const json& value, BirdsJsonObject& out, const Where& where);
bool Convert(const json& value, AttractionJsonObject& out, const Where& where);
bool Convert(const json& value, RouteJsonObject& out, const Where& where);
bool Convert(const json& value, SeasonsJsonObject& out, const Where& where);
bool Convert(const json& value, EnvironmentsJsonObject& out, const Where& where);
template <typename Record>
bool Convert(const json& value, std::vector<Record>& out, const Where& where);

// Reads the fields of one JSON object, each from the key of its name.
class RecordReader {
 public:
  RecordReader(const json& object, const Where& where) : object_(object), where_(where) {}

  template <typename Field>
  RecordReader& Read(const char* key, Field& out) {
    const auto it = object_.find(key);
    if (it != object_.end()) ReadValue(*it, out, Where{&where_, key});
    return *this;
  }

 private:
  const json& object_;
  const Where& where_;
};

// A null record decodes as a record of defaults: the stores read nested records without testing them.
template <typename Record, typename Fields>
bool ConvertRecord(const json& value, Record& out, const Where& where, Fields readFields) {
  if (value.is_null()) return true;
  if (!value.is_object()) return false;
  RecordReader reader(value, where);
  readFields(reader, out);
  return true;
}

bool Convert(const json& value, MediaJsonObject& out, const Where& where) {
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

bool Convert(const json& value, ConventionalSignsIdJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where,
                       [](RecordReader& r, ConventionalSignsIdJsonObject& s) { r.Read("id", s.id); });
}

template <typename Record>
bool Convert(const json& value, std::vector<Record>& out, const Where& where) {
  if (!value.is_array()) return false;
  out.clear();
  out.reserve(value.size());
  for (const auto& element : value) {
    Record& record = out.emplace_back();
    ReadValue(element, record, Where{&where, {}, out.size() - 1});
  }
  return true;
}

bool Convert(const json& value, BirdsJsonObject& out, const Where& where) {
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

bool Convert(const json& value, AttractionJsonObject& out, const Where& where) {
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

bool Convert(const json& value, RouteJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, RouteJsonObject& route) {
    r.Read("name_lt", route.name_lt)
        .Read("name_en", route.name_en)
        .Read("id", route.id)
        .Read("updated_at", route.updated_at)
        .Read("routeobjs", route.routeobjs);
  });
}

bool Convert(const json& value, SeasonsJsonObject& out, const Where& where) {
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

bool Convert(const json& value, EnvironmentsJsonObject& out, const Where& where) {
  return ConvertRecord(value, out, where, [](RecordReader& r, EnvironmentsJsonObject& e) {
    r.Read("id", e.id).Read("name_lt", e.name_lt).Read("name_en", e.name_en);
  });
}

// The body must be an object whose "data", when present and not null, is a list; anything else is
// not this feed (an error page, a portal's answer) and gives no value.
template <typename Root>
std::optional<Root> DecodeRoot(std::string_view body, std::string_view feed, FeedDecoder::Data required) {
  try {
    json document;
    if (!Parse(body, document) || !document.is_object()) return std::nullopt;
    Root root;
    const auto data = document.find("data");
    if (data == document.end() || data->is_null()) {
      if (required == FeedDecoder::Data::Required) return std::nullopt;
      return root;
    }
    const Where feedWhere{nullptr, feed};
    if (!Convert(*data, root.data, Where{&feedWhere, "data"})) return std::nullopt;
    return root;
  } catch (const std::exception&) {
    // Only memory exhaustion can get here; it still must not escape into the app.
    return std::nullopt;
  }
}

}  // namespace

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
