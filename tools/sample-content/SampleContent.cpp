/*
 * Runs the whole generation of the sample content. Icons, photos and spoken guides are first
 * queued as jobs in the ContentWriter, then run together, and the feeds are written last, from the
 * media store those jobs filled. The speech probe has to come before the queueing, because a
 * guide's file name and MIME type are fixed when its file is reserved. An error from the writer
 * ends the run through Fail, whose result is the exit code.
 */
#include "SampleContent.h"

#include <iostream>

#include "ContentWriter.h"
#include "Feeds.h"
#include "LandscapePainter.h"
#include "Rng.h"
#include "Slug.h"
#include "SpeechSynthesizer.h"
#include "Summary.h"
#include "WalkTrack.h"

namespace glendrow::sample {

namespace {

// With a single-language setting exactly one of "lt" and "en" matches.
bool Wants(GuideLanguages guides, const std::string& voice) {
  if (guides == GuideLanguages::Both) return true;
  return voice == (guides == GuideLanguages::LithuanianOnly ? "lt" : "en");
}

// Reserves the file now and speaks it later, so the returned index exists before the audio does.
std::optional<std::size_t> QueueGuide(ContentWriter& writer, const SpeechSynthesizer& speech,
                                      const PlaceEntry& place, const std::string& voice) {
  if (!Wants(place.guides, voice) || !speech.Speaks(voice)) return std::nullopt;
  const BilingualText& name = place.name;
  const BilingualText& description = place.description;
  std::string text = voice == "lt" ? name.lt + ". " + description.lt : name.en + ". " + description.en;
  std::string fileName = Slug(name.en) + "-" + voice + speech.extension();
  MediaStore& media = writer.media();
  std::size_t file =
      media.Reserve("route_object", place.id, voice + "_audio", fileName, speech.mimeType(), 1);
  // A guide that fails to speak is left out of the feed (the object then has none in that language);
  // it does not fail the run.
  writer.jobs().Add([&media, &speech, file, voice, text] {
    // Runs inside RunJobs, so the media store and synthesizer captured by reference must still be
    // alive then. Adopt is called for a finished recording only.
    if (speech.Speak(voice, text, media.PathOf(file))) media.Adopt(file);
    return true;
  });
  return file;
}

std::vector<std::vector<ObjectMedia>> QueueObjectMedia(ContentWriter& writer, const SpeechSynthesizer& speech,
                                                       const LandscapePainter& painter) {
  std::vector<std::vector<ObjectMedia>> all;
  for (const RouteEntry& route : Routes()) {
    // This reference stays valid because the outer vector does not grow until the next route.
    std::vector<ObjectMedia>& objects = all.emplace_back();
    for (const PlaceEntry& place : route.places) {
      ObjectMedia& media = objects.emplace_back();
      for (int order = 1; order <= place.photoCount; ++order) {
        // The seed depends on the run, the place and the photo's order, not on when the job runs.
        std::uint64_t seed = Rng::Mix(Rng::Mix(writer.seed(), place.id), order);
        media.photos.push_back(writer.QueuePhoto(place, order, [&painter, habitat = place.habitatId, seed] {
          return painter.Paint(habitat, seed);
        }));
      }
      media.lithuanianGuide = QueueGuide(writer, speech, place, "lt");
      media.englishGuide = QueueGuide(writer, speech, place, "en");
    }
  }
  return all;
}

int CountObjects() {
  int count = 0;
  for (const RouteEntry& route : Routes()) count += static_cast<int>(route.places.size());
  return count;
}

}  // namespace

int GenerateSampleContent(const SampleOptions& options) {
  ContentWriter writer(options.out, options.seed);
  if (!writer.Prepare()) return Fail(writer.error());
  SpeechSynthesizer speech = SpeechSynthesizer::Detect(writer.scratch());
  LandscapePainter painter(options.photoSize.width, options.photoSize.height);
  auto birdIcons = writer.QueueBirdIcons(Birds());
  auto seasonIcons = writer.QueueSeasonIcons(Seasons());
  auto objectMedia = QueueObjectMedia(writer, speech, painter);
  // The result is kept so that Finish also runs after a failed job.
  bool made = writer.RunJobs();
  writer.Finish();
  if (!made) return Fail(writer.error());
  Feeds feeds(writer.media(), options.seed);
  // The || chain stops at the first write that fails, so later feeds are not attempted.
  if (!writer.WriteFeed("birds", feeds.Birds(Birds(), birdIcons)) ||
      !writer.WriteFeed("routes", feeds.Routes(Routes(), objectMedia)) ||
      !writer.WriteFeed("conventional-signs", feeds.Seasons(Seasons(), seasonIcons)) ||
      !writer.WriteFeed("gamemaps", Feeds::Habitats(Habitats())) ||
      !writer.WriteText("walk.gpx", WalkGpx(Routes().front()), "the walk")) {
    return Fail(writer.error());
  }
  if (!speech.note().empty()) std::cerr << "glendrow-sample-content: note: " << speech.note() << "\n";
  PrintSummary(writer,
               {static_cast<int>(Birds().size()), static_cast<int>(Seasons().size()),
                static_cast<int>(Habitats().size()), static_cast<int>(Routes().size()), CountObjects()},
               options.out);
  return 0;
}

}  // namespace glendrow::sample
