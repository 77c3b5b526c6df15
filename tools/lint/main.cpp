// glendrow-lint: checks a content set the way the app will read it; see the README.

#include <CLI/CLI.hpp>

#include <iostream>

#include "ContentSet.h"
#include "ContentSource.h"
#include "FeedReader.h"
#include "LintReport.h"
#include "MediaChecks.h"
#include "RecordChecks.h"

namespace {

using namespace glendrow::tools;

int CannotRead(const std::string& message) {
  std::cerr << "glendrow-lint: " << message << "\n";
  // Status 2 means the check could not be made, apart from 1, which means it was made and failed.
  return 2;
}

int Run(const std::string& sourceText, std::string appBase, bool json, bool strict) {
  std::string error;
  // The media check joins "storage/" straight onto this address. An empty one stays empty, as that
  // selects the default.
  if (!appBase.empty() && !appBase.ends_with("/")) appBase += "/";
  auto source = ContentSource::Open(sourceText, error);
  if (!source) return CannotRead(error);
  FeedReader reader(source->baseAddress());
  const ContentSet set = ContentSet::Read(reader);
  // One feed that could not be fetched ends the run before any check, with a line for each such
  // feed.
  if (!set.unfetched.empty()) {
    for (const auto& body : set.bodies)
      if (body.error)
        std::cerr << "glendrow-lint: cannot read the " << body.endpoint << " feed: " << body.reason << "\n";
    return 2;
  }
  std::vector<Finding> findings = RecordChecks::Check(set);
  LintSummary summary;
  // Also fills summary.media, so it must run before the report is written.
  const auto media = MediaChecks::Check(set, reader, summary.media, *source, appBase);
  findings.insert(findings.end(), media.begin(), media.end());
  // Counts decoded feeds: four bodies with one undecodable give 3.
  summary.feeds = int(set.bodies.size() - set.undecodable.size());
  // An object shared by two routes counts twice here, though its files are fetched once.
  for (const auto& route : *set.stores.routes.routes) summary.objects += int(route->routeObjects.size());
  if (json)
    LintReport::Json(std::cout, findings, summary);
  else
    LintReport::Text(std::cout, findings, summary);
  return LintReport::ExitStatus(findings, strict);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"glendrow-lint: checks the feeds and media of a content set"};
  std::string source;
  std::string appBase;
  bool json = false;
  bool strict = false;
  app.add_option("--source", source, "content server address or content folder")->required();
  app.add_option(
      "--content-base-address", appBase,
      "the app's content server address, for the names its cache gives the files (default: the source)");
  app.add_flag("--json", json, "one JSON document instead of lines");
  app.add_flag("--strict", strict, "warnings fail the check too (exit status 1)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help too, with exit code 0, which is kept; its other codes become 2 so
    // that none is mistaken for a failed check.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return Run(source, appBase, json, strict);
}
