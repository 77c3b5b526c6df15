#pragma once
// The one-line report the tool prints when it is done, and its error line.

#include <filesystem>
#include <string>

#include "ContentWriter.h"

namespace glendrow::sample {

struct RecordCounts {
  int birds, seasons, habitats, routes, objects;
};

void PrintSummary(const ContentWriter& writer, const RecordCounts& counts, const std::filesystem::path& out);
// Prints the error and gives the exit code for it.
int Fail(const std::string& error);

}  // namespace glendrow::sample
