// glendrow-posters: a print-ready QR poster for every object of a content set; see the README.

#include <CLI/CLI.hpp>

#include <iostream>

#include "ContentSet.h"
#include "ContentSource.h"
#include "FeedReader.h"
#include "PosterBook.h"
#include "platform/services/http/AddressCheck.h"

namespace {

using namespace glendrow::tools;

// The command line as parsed. An empty codeBase means it is taken from the source, and empty ids
// mean all objects.
struct Flags {
  std::string source;
  std::string codeBase;
  std::string paper = "A4";
  std::string out;
  std::vector<std::int32_t> ids;
  bool strict = false;
};

// Status 2 marks a run that could not start; Run itself ends with 0 or 1 once posters were
// attempted.
int Fail(const std::string& message) {
  std::cerr << "glendrow-posters: " << message << "\n";
  return 2;
}

std::string WithSlash(const std::string& address) {
  return address.ends_with("/") ? address : address + "/";
}

// The routes of the source as the app's stores hold them; empty with `error` when unreadable.
std::optional<ContentSet> ReadRoutes(const std::string& baseAddress, std::string& error) {
  // `error` must be empty on entry, because after the checks its content alone decides whether the
  // read failed.
  FeedReader reader(baseAddress);
  ContentSet set = ContentSet::Read(reader);
  const FeedBody& routes = set.bodies[1];
  // The fetch is tested before the decoding, so a feed that never arrived is not reported as one
  // that does not decode.
  if (routes.error)
    error = "cannot fetch the routes feed: " + routes.reason;
  else if (!set.routes)
    error = "the routes feed does not decode";
  if (!error.empty()) return std::nullopt;
  return set;
}

int Run(const Flags& flags) {
  const bool server = flags.source.starts_with("http://") || flags.source.starts_with("https://");
  // An explicit address wins over the source. For a folder without one the result is just "/",
  // which the next check turns away with a hint at the missing option.
  const std::string codeBase = WithSlash(flags.codeBase.empty() && server ? flags.source : flags.codeBase);
  if (!codeBase.starts_with("http://") && !codeBase.starts_with("https://"))
    return Fail("--content-base-address must be the app's http(s) content address (needed for a folder)");
  // Codes for an address the app refuses would never check a visitor in.
  if (const std::string why = glendrow::platform::CheckContentBaseAddress(codeBase); !why.empty())
    return Fail("the app refuses the content base address " + codeBase + ": " + why);
  std::error_code ec;
  // The error code is ignored on purpose of the next line: what counts is whether a folder is
  // there afterwards, and a path that names a plain file fails there.
  std::filesystem::create_directories(flags.out, ec);
  if (!std::filesystem::is_directory(flags.out)) return Fail("cannot make the folder " + flags.out);

  std::string error;
  auto source = ContentSource::Open(flags.source, error);
  if (!source) return Fail(error);
  auto set = ReadRoutes(source->baseAddress(), error);
  if (!set) return Fail(error);

  std::vector<std::int32_t> unknown;
  const auto posters = PosterBook::Collect(set->stores.routes, codeBase, flags.ids, unknown);
  const PaperSize paper = flags.paper == "A5" ? PaperSize::A5 : PaperSize::A4;
  const PosterRun run = PosterBook::Write(posters, paper, flags.out, flags.strict);
  // Problems go to stderr and written paths to stdout, so a script can read the list of files
  // undisturbed.
  for (std::int32_t id : unknown) std::cerr << "glendrow-posters: no object has the id " << id << "\n";
  for (const auto& line : run.cut) std::cerr << "glendrow-posters: warning: " << line << "\n";
  for (const auto& line : run.refused) std::cerr << "glendrow-posters: refused " << line << "\n";
  for (const auto& path : run.written) std::cout << path.string() << "\n";
  // The booklet is the last path in `written` and not a poster: 15 paths mean 14 posters. The test
  // for empty keeps the unsigned 0 - 1 from wrapping round.
  std::cout << (run.written.empty() ? 0 : run.written.size() - 1) << " posters (" << flags.paper
            << ", QR error correction " << QrSymbol::errorCorrection << ") for " << codeBase << "\n";
  // A cut text alone leaves the status at 0; an unknown id, a refused poster or an empty selection
  // makes it 1, even when other files were written.
  return unknown.empty() && run.refused.empty() && !posters.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"glendrow-posters: QR posters for the objects of a content set"};
  Flags flags;
  app.add_option("--source", flags.source, "content server address or content folder")->required();
  app.add_option("--content-base-address", flags.codeBase,
                 "the app's content server address, the start of every code (default: --source when it is a "
                 "server address)");
  app.add_option("--paper", flags.paper, "A4 or A5")
      ->check(CLI::IsMember({"A4", "A5"}))
      ->capture_default_str();
  app.add_option("--out", flags.out, "folder for the PDF files")->required();
  app.add_option("--id", flags.ids, "only the object with this id (repeatable)");
  app.add_flag("--strict", flags.strict,
               "refuse a poster whose text must be cut to fit, instead of a warning");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the message or the help text and returns 0 for --help; the library's other
    // codes are folded into 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return Run(flags);
}
