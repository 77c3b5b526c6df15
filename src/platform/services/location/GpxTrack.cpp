/*
 * Turns GPX text into a list of timed points in one forward pass. Parse alternates between
 * NextTrackPoint, which finds a tag and returns the place after its name, and ParsePoint, which
 * reads attributes and children from there. Both move pos_ forward, so the next search begins
 * behind what was read. The first failure is kept in error_ and ends the whole parse: no partial
 * track is returned.
 */
#include "platform/services/location/GpxTrack.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/services/storage/Files.h"

namespace glendrow::platform {
namespace {

using TrackPoint = GpxTrack::Point;

// A small scanner for the part of GPX we replay: <trkpt lat=".." lon=".."> with optional <ele>
// and <time> children. Comments are skipped; everything else of the document is ignored.
class GpxScanner {
 public:
  explicit GpxScanner(std::string_view text) : text_(text) {}

  std::optional<std::vector<TrackPoint>> Parse() {
    std::vector<TrackPoint> points;
    bool anyTimed = false, anyUntimed = false;
    // The loop ends both at the end of the text and on an unterminated comment; error_ tells the
    // two apart afterwards.
    while (auto start = NextTrackPoint()) {
      auto point = ParsePoint(*start);
      if (!point) return std::nullopt;
      (point->second ? anyTimed : anyUntimed) = true;
      points.push_back(point->first);
    }
    if (!error_.empty()) return std::nullopt;
    if (points.empty()) return Fail("no track points");
    if (anyTimed && anyUntimed) return Fail("some track points have a time and some do not");
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Without times the index serves as the time, so the third point is at 2 seconds.
      if (!anyTimed) points[i].time = double(i);
      // Equal neighbouring times are accepted, only a step back is refused.
      if (i > 0 && points[i].time < points[i - 1].time) return Fail("track point times go backwards");
    }
    return points;
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps the first reason if called again. The nullopt_t result converts to whichever optional
  // the caller returns.
  std::nullopt_t Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return std::nullopt;
  }

  static bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
  }
  static std::string_view Trim(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
  }

  // Position just after "<trkpt" of the next track point outside comments.
  std::optional<std::size_t> NextTrackPoint() {
    while (true) {
      auto open = text_.find('<', pos_);
      if (open == std::string_view::npos) return std::nullopt;
      // Comments are jumped as a whole, so a track point that is commented out does not become
      // part of the walk.
      if (text_.compare(open, 4, "<!--") == 0) {
        auto close = text_.find("-->", open + 4);
        if (close == std::string_view::npos) return Fail("unterminated comment");
        pos_ = close + 3;
        continue;
      }
      // Moves past this '<' before the tag is tested, so a tag that does not match cannot be found
      // again and loop forever.
      pos_ = open + 1;
      // The character after the name must end it, or a longer name such as <trkpts> would count as
      // a point.
      if (text_.compare(open, 6, "<trkpt") == 0 && open + 6 < text_.size() && IsNameEnd(text_[open + 6]))
        return open + 6;
    }
  }

  // The point and whether it carried a time.
  std::optional<std::pair<TrackPoint, bool>> ParsePoint(std::size_t at) {
    std::optional<double> lat, lon;
    std::size_t i = at;
    while (true) {
      i = SkipSpace(i);
      if (i >= text_.size()) return Fail("unterminated trkpt tag");
      // Leaves i on '>' or on the '/' of "/>", which decides below whether there is a body to
      // read.
      if (text_[i] == '>' || text_.compare(i, 2, "/>") == 0) break;
      auto attribute = ParseAttribute(i);
      if (!attribute) return std::nullopt;
      // A value that is not a number leaves lat empty and is refused by the range check; other
      // attributes are read and ignored.
      if (attribute->first == "lat") lat = Number(attribute->second);
      if (attribute->first == "lon") lon = Number(attribute->second);
    }
    if (!lat || std::abs(*lat) > 90) return Fail("trkpt without a valid lat");
    if (!lon || std::abs(*lon) > 180) return Fail("trkpt without a valid lon");
    TrackPoint point{*lat, *lon, 0, 0};
    bool timed = false;
    // A self-closed point has no children: altitude stays 0 and it counts as untimed.
    if (text_[i] == '/') {
      pos_ = i + 2;
      return std::pair{point, timed};
    }
    auto close = text_.find("</trkpt>", i);
    if (close == std::string_view::npos) return Fail("trkpt without </trkpt>");
    // Restricting the child search to this point's own body keeps it from picking up the <ele> or
    // <time> of a later point.
    std::string_view body = text_.substr(i + 1, close - i - 1);
    // Skips the 8 characters of "</trkpt>".
    pos_ = close + 8;
    if (auto ele = ChildText(body, "ele")) {
      auto value = Number(*ele);
      if (!value) return Fail("bad ele value");
      point.altitude = *value;
    }
    if (auto time = ChildText(body, "time")) {
      auto seconds = ParseTime(*time);
      if (!seconds) return Fail("bad time value '" + std::string(*time) + "'");
      point.time = *seconds;
      timed = true;
    }
    return std::pair{point, timed};
  }

  std::size_t SkipSpace(std::size_t i) const {
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n'))
      ++i;
    return i;
  }

  // name="value" or name='value' at i; i is moved past it.
  std::optional<std::pair<std::string_view, std::string_view>> ParseAttribute(std::size_t& i) {
    std::size_t nameStart = i;
    while (i < text_.size() && !IsNameEnd(text_[i]) && text_[i] != '=') ++i;
    std::string_view name = text_.substr(nameStart, i - nameStart);
    i = SkipSpace(i);
    if (name.empty() || i >= text_.size() || text_[i] != '=') return Fail("malformed trkpt attribute");
    i = SkipSpace(i + 1);
    if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\'')) return Fail("unquoted trkpt attribute");
    // Searches for the same quote character that opened the value, so the other kind may appear
    // inside it.
    auto end = text_.find(text_[i], i + 1);
    if (end == std::string_view::npos) return Fail("unterminated trkpt attribute");
    std::string_view value = text_.substr(i + 1, end - i - 1);
    i = end + 1;
    return std::pair{name, value};
  }

  // The text of the first <name>...</name> child in body, trimmed.
  static std::optional<std::string_view> ChildText(std::string_view body, std::string_view name) {
    std::string open = "<" + std::string(name) + ">";
    auto start = body.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    auto end = body.find("</" + std::string(name) + ">", start);
    // An unclosed child gives empty text instead of nullopt, so the caller reports a bad value and
    // does not take the child as absent.
    if (end == std::string_view::npos) return std::string_view{};
    return Trim(body.substr(start, end - start));
  }

  static std::optional<double> Number(std::string_view text) {
    text = Trim(text);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12m" is refused; from_chars also accepts "inf" and
    // "nan", which the finite check turns away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      return std::nullopt;
    return value;
  }

  static bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + count, value);
    return ec == std::errc() && end == text.data() + at + count;
  }

  // ISO 8601 as GPX writes it: YYYY-MM-DDThh:mm:ss[.fff][Z|+hh:mm|-hh:mm]; no zone means UTC.
  static std::optional<double> ParseTime(std::string_view t) {
    int year, month, day, hour, minute, second;
    // The size check comes before the fixed positions are indexed; 19 is the length up to the
    // seconds. Digits checks its own bounds, so it may run first.
    if (!Digits(t, 0, 4, year) || t.size() < 19 || t[4] != '-' || !Digits(t, 5, 2, month) || t[7] != '-' ||
        !Digits(t, 8, 2, day) || (t[10] != 'T' && t[10] != ' ') || !Digits(t, 11, 2, hour) || t[13] != ':' ||
        !Digits(t, 14, 2, minute) || t[16] != ':' || !Digits(t, 17, 2, second))
      return std::nullopt;
    using namespace std::chrono;
    year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                        std::chrono::day(unsigned(day))};
    // ok() refuses dates such as 30 February; second 60 is let through for leap seconds.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    // Whole days since 1970-01-01 plus the time of day: 1970-01-02T01:00:00 gives 86400 + 3600 =
    // 90000.
    double seconds =
        double(sys_days(date).time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
    std::size_t i = 19;
    if (i < t.size() && t[i] == '.') {
      std::size_t start = ++i;
      // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 + 5 * 0.01.
      for (double scale = 0.1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10)
        seconds += (t[i] - '0') * scale;
      if (i == start) return std::nullopt;
    }
    return ApplyZone(t.substr(i), seconds);
  }

  static std::optional<double> ApplyZone(std::string_view zone, double seconds) {
    if (zone.empty() || zone == "Z") return seconds;
    int hours, minutes;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, hours) ||
        zone[3] != ':' || !Digits(zone, 4, 2, minutes))
      return std::nullopt;
    double offset = hours * 3600.0 + minutes * 60.0;
    // Local time ahead of UTC is reduced to UTC: 12:00 with +02:00 loses 7200 seconds and becomes
    // 10:00.
    return zone[0] == '+' ? seconds - offset : seconds + offset;
  }

  // A view, not a copy: the text must outlive the scanner. The points hold plain numbers, so they
  // do not depend on it.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<GpxTrack::Point>> GpxTrack::Parse(std::string_view text, std::string& error) {
  GpxScanner scanner(text);
  auto points = scanner.Parse();
  // The caller's error string is written only on failure and keeps its old content otherwise.
  if (!points) error = scanner.error();
  return points;
}

std::optional<std::vector<GpxTrack::Point>> GpxTrack::Load(const std::string& path, std::string& error) {
  auto text = Files::ReadText(path);
  if (!text) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  return Parse(*text, error);
}

}  // namespace glendrow::platform
