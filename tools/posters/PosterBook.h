#pragma once
// The posters of a content set: one per object (an object listed by several routes gets one
// poster naming all of them), each checked before it is written, as its own PDF and as a page of
// one booklet. Files appear complete or not at all.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PosterPainter.h"
#include "content/RoutesData.h"

namespace glendrow::tools {

struct PosterRun {
  std::vector<std::filesystem::path> written;  // the single posters, then the booklet
  std::vector<std::string> refused;            // one line per poster that failed its check
  std::vector<std::string> cut;                // one line per text cut to fit on a written poster
};

class PosterBook {
 public:
  static constexpr const char* bookletName = "posters.pdf";
  static std::string FileName(std::int32_t id) { return "poster-" + std::to_string(id) + ".pdf"; }

  // Every object of every route, or only those whose id is listed (ids that name no object go to
  // `unknown`), in route order; the code text is built for the app's base address `codeBase`.
  static std::vector<PosterContent> Collect(const content::RoutesData& routes, const std::string& codeBase,
                                            const std::vector<std::int32_t>& ids,
                                            std::vector<std::int32_t>& unknown);
  // With `refuseCut`, a poster with a text cut to fit is refused instead of written.
  static PosterRun Write(const std::vector<PosterContent>& posters, PaperSize paper,
                         const std::filesystem::path& folder, bool refuseCut = false);
};

}  // namespace glendrow::tools
