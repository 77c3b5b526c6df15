#pragma once
// How the checker's findings are shown: one line per finding and a summary line, or one JSON
// document for machines.

#include <ostream>
#include <vector>

#include "Finding.h"
#include "MediaChecks.h"

namespace glendrow::tools {

struct LintSummary {
  int feeds = 0;
  int objects = 0;
  MediaTotals media;
};

class LintReport {
 public:
  // "error routes object 101 unknown-bird: paukstis_id 99 names no bird of the birds feed"
  static std::string Line(const Finding& finding);
  static void Text(std::ostream& out, const std::vector<Finding>& findings, const LintSummary& summary);
  static void Json(std::ostream& out, const std::vector<Finding>& findings, const LintSummary& summary);
  // 1 when there is an error (with `strict`, any finding), else 0.
  static int ExitStatus(const std::vector<Finding>& findings, bool strict);
};

}  // namespace glendrow::tools
