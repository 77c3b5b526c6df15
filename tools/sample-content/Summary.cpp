/*
 * Prints the closing report from the record counts and the media store's own tallies, and reports
 * errors for the callers.
 */
#include "Summary.h"

#include <iostream>

namespace glendrow::sample {

void PrintSummary(const ContentWriter& writer, const RecordCounts& counts, const std::filesystem::path& out) {
  const MediaStore& media = writer.media();
  // These keys match the voice + "_audio" names under which QueueGuide reserves its files.
  int audio = media.WrittenCount("lt_audio") + media.WrittenCount("en_audio");
  int icons = media.WrittenCount("visual") + media.WrittenCount("icon");
  std::cout << "glendrow-sample-content: " << counts.birds << " birds, " << counts.seasons << " seasons, "
            << counts.habitats << " habitats, " << counts.routes << " routes, " << counts.objects
            << " objects, " << media.WrittenCount("nuotraukos") << " photos, " << audio << " audio files, "
            << icons << " icons; " << writer.feedBytes() + media.WrittenBytes() << " bytes in "
            << out.string() << "\n";
}

// Returning the exit code lets callers write return Fail(...).
int Fail(const std::string& error) {
  std::cerr << "glendrow-sample-content: " << error << "\n";
  return 1;
}

}  // namespace glendrow::sample
