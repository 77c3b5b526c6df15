/*
 * Gathers the objects of the routes into poster contents and writes them as PDFs, one per object
 * and a booklet of them all. Collect merges an object's appearances in several routes into one
 * poster. Write then encodes and verifies each poster before opening its file, so a refused one
 * leaves neither a file nor a booklet page, and the rest of the run goes on. Each PDF grows under
 * a temporary name and takes its real one only on Commit.
 */
#include "PosterBook.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

#include "PosterCheck.h"
#include "content/ObjectQrCode.h"

namespace glendrow::tools {
namespace {

namespace fs = std::filesystem;

bool Wanted(const std::vector<std::int32_t>& ids, std::int32_t id) {
  // An empty list asks for every object.
  return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A PDF written under a temporary name and renamed into place once complete.
class PdfFile {
 public:
  PdfFile(const fs::path& path, PaperSize paper) : path_(path), part_(path.string() + ".part") {
    surface_ =
        cairo_pdf_surface_create(part_.c_str(), PosterPainter::Width(paper), PosterPainter::Height(paper));
    cr_ = cairo_create(surface_);
  }
  // Cleans up after a file that was never committed. After a successful Commit the surface is
  // closed and the temporary name gone, so both steps do nothing; the error code keeps the removal
  // from throwing.
  ~PdfFile() {
    Close();
    std::error_code ec;
    fs::remove(part_, ec);
  }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  bool AddPage(PaperSize paper, const PosterContent& content, const QrSymbol& symbol) {
    std::string problem;
    // A failed paint is not counted as a page, so a file with no other page will not be committed.
    if (!PosterPainter::Paint(cr_, paper, content, symbol, problem)) return false;
    cairo_show_page(cr_);
    ++pages_;
    return true;
  }

  // True when the file is in place.
  bool Commit() {
    // A PDF without pages is not put in place; the destructor removes its temporary file.
    if (pages_ == 0) return false;
    // Closing comes before the rename, because cairo writes the end of the PDF only when the
    // surface is finished.
    const bool ok = Close();
    std::error_code ec;
    if (ok) fs::rename(part_, path_, ec);
    return ok && !ec;
  }

 private:
  // Works once: a later call finds no surface and returns false, which lets the destructor call it
  // after Commit.
  bool Close() {
    if (!surface_) return false;
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    // Read between finish and destroy: earlier it would miss errors from the last writes, later
    // the surface is gone.
    const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return ok;
  }

  fs::path path_;
  std::string part_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pages_ = 0;
};

// Releases the font caches cairo keeps once the last poster of a run has been drawn, so a run
// ends with nothing of them left (and a leak checker sees no false alarm).
class FontCaches {
 public:
  FontCaches() = default;
  ~FontCaches() {
    // Cairo allows this only when none of its objects is alive. It goes before FcFini, so cairo
    // lets go of its font data first.
    cairo_debug_reset_static_data();
    FcFini();  // fontconfig loads its configuration again when next asked
  }
  FontCaches(const FontCaches&) = delete;
  FontCaches& operator=(const FontCaches&) = delete;
};

// Returns the reason to refuse the poster, or an empty text. `symbol` is sure to be set when the
// result is empty, which Write relies on when it draws.
std::string Checked(const PosterContent& poster, PaperSize paper, std::optional<QrSymbol>& symbol,
                    std::vector<std::string>& cut) {
  symbol = QrSymbol::Encode(poster.code);
  if (!symbol) return "the code text does not fit a QR code";
  return PosterCheck::Verify(paper, poster, *symbol, &cut);
}

}  // namespace

std::vector<PosterContent> PosterBook::Collect(const content::RoutesData& routes, const std::string& codeBase,
                                               const std::vector<std::int32_t>& ids,
                                               std::vector<std::int32_t>& unknown) {
  std::vector<PosterContent> posters;
  // Holds indexes and not pointers, since the vector moves its posters as it grows.
  std::map<std::int32_t, std::size_t> byId;
  for (const auto& route : *routes.routes)
    for (const auto& object : route->routeObjects) {
      if (!Wanted(ids, object->id)) continue;
      // posters.size() is the index a new poster is about to get: the first object seen is 0, the
      // next new one 1.
      auto [at, fresh] = byId.try_emplace(object->id, posters.size());
      if (fresh)
        posters.push_back({object->id,
                           object->name_lt,
                           object->name_en,
                           {},
                           {},
                           content::ObjectQrCode::For(codeBase, object->id)});
      // Taken after the push_back, which could leave an earlier reference dangling.
      PosterContent& poster = posters[at->second];
      poster.routesLt.push_back(route->name_lt);
      poster.routesEn.push_back(route->name_en);
    }
  // Asked-for ids that no route holds are added to `unknown`, in the order asked.
  for (std::int32_t id : ids)
    if (!byId.contains(id)) unknown.push_back(id);
  return posters;
}

PosterRun PosterBook::Write(const std::vector<PosterContent>& posters, PaperSize paper,
                            const fs::path& folder, bool refuseCut) {
  const FontCaches caches;  // made first, so it ends after every cairo object below
  PosterRun run;
  PdfFile booklet(folder / bookletName, paper);
  for (const auto& poster : posters) {
    const std::string object = "object " + std::to_string(poster.id) + ": ";
    std::optional<QrSymbol> symbol;
    std::vector<std::string> cut;
    std::string problem = Checked(poster, paper, symbol, cut);
    // With refuseCut, shortened text is enough to refuse a poster, and the first such line serves
    // as the reason.
    if (problem.empty() && refuseCut && !cut.empty()) problem = cut.front();
    if (!problem.empty()) {
      run.refused.push_back(object + problem);
      continue;
    }
    PdfFile single(folder / FileName(poster.id), paper);
    // The order matters: the poster joins the booklet only after its own file is in place.
    if (!single.AddPage(paper, poster, *symbol) || !single.Commit() ||
        !booklet.AddPage(paper, poster, *symbol)) {
      run.refused.push_back("object " + std::to_string(poster.id) + ": cannot write " +
                            (folder / FileName(poster.id)).string());
      continue;
    }
    run.written.push_back(folder / FileName(poster.id));
    for (const std::string& line : cut) run.cut.push_back(object + line);
  }
  // If every poster was refused the booklet has no pages, Commit returns false and it is not
  // listed.
  if (booklet.Commit()) run.written.push_back(folder / bookletName);
  return run;
}

}  // namespace glendrow::tools
