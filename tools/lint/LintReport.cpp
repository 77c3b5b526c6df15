/*
 * Renders findings as text or as JSON and derives the exit status from them. The text form puts
 * each finding through Line, which flattens control characters, and closes with a counted summary;
 * the JSON form passes the texts on as they came and leaves escaping to the library. Both count
 * errors and warnings from the findings themselves, while the feed, object and media totals come
 * from the summary, which the caller must have filled in by then.
 */
#include "LintReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace glendrow::tools {
namespace {

const char* Name(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

// One finding, one line: control characters from the feed are shown as escapes.
std::string OneLine(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Taken as unsigned, so the bytes of UTF-8 letters stay above 0x7F and pass unchanged; a
  // newline, 0x0A, comes out as \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F)
      out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else
      out += char(c);
  }
  return out;
}

int Count(const std::vector<Finding>& findings, Severity severity) {
  return int(std::count_if(findings.begin(), findings.end(),
                           [&](const Finding& f) { return f.severity == severity; }));
}

// "1 finding", "2 findings", "0 errors".
std::string Counted(std::int64_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int LintReport::ExitStatus(const std::vector<Finding>& findings, bool strict) {
  const bool errors = Count(findings, Severity::Error) > 0;
  return errors || (strict && !findings.empty()) ? 1 : 0;
}

std::string LintReport::Line(const Finding& f) {
  return OneLine(std::string(Name(f.severity)) + " " + f.feed + " " + f.record + " " + f.check + ": " +
                 f.message);
}

void LintReport::Text(std::ostream& out, const std::vector<Finding>& findings, const LintSummary& summary) {
  for (const auto& finding : findings) out << Line(finding) << "\n";
  // One error and no warnings over four feeds begin "1 finding (1 error, 0 warnings) in 4 feeds";
  // without findings the line begins "clean (0 errors, 0 warnings)".
  out << (findings.empty() ? "clean" : Counted(int(findings.size()), "finding")) << " ("
      << Counted(Count(findings, Severity::Error), "error") << ", "
      << Counted(Count(findings, Severity::Warning), "warning") << ") in " << Counted(summary.feeds, "feed")
      << ", " << Counted(summary.objects, "object") << ", " << Counted(summary.media.files, "media file")
      << " of " << Counted(summary.media.bytes, "byte") << "\n";
}

void LintReport::Json(std::ostream& out, const std::vector<Finding>& findings, const LintSummary& summary) {
  // Made an array explicitly, so that a run without findings gives [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& f : findings)
    list.push_back({{"severity", Name(f.severity)},
                    {"feed", f.feed},
                    {"record", f.record},
                    {"check", f.check},
                    {"message", f.message}});
  nlohmann::json document = {{"findings", list},
                             {"summary",
                              {{"errors", Count(findings, Severity::Error)},
                               {"warnings", Count(findings, Severity::Warning)},
                               {"feeds", summary.feeds},
                               {"objects", summary.objects},
                               {"media_files", summary.media.files},
                               {"media_bytes", summary.media.bytes}}}};
  // Texts from the feed may hold any bytes; they are replaced rather than stopping the report.
  out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace glendrow::tools
