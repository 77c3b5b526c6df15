/*
 * Lists the media files a content set refers to, then fetches and tries them one by one. Requested
 * flattens birds, seasons and route objects into one list, and Checker takes each entry through
 * the same path: skip an address already seen, try its cache name, fetch it, compare its size,
 * decode it. Oversized photos are set aside until the end, because their message quotes the total
 * download. The list points into the content set, which must outlive the check.
 */
#include "MediaChecks.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>

#include "AudioProbe.h"
#include "content/APICaller.h"
#include "content/DataCaching.h"
#include "content/ImageDownloader.h"
#include "content/RouteSubCategory.h"
#include "platform/services/images/ImageCodec.h"

namespace glendrow::tools {
namespace {

using content::MediaJsonObject;

enum class Kind { Image, Audio };

// One reference to a file, with the record that names it. `file` is not owned: it points into the
// content set, and is null for a finding about no file in particular.
struct Media {
  std::string feed;
  std::string record;
  std::string what;  // "visual", "photo 2", "lt_audio", ...
  Kind kind;
  const MediaJsonObject* file;
};

std::string Kb(std::int64_t bytes) {
  // Rounds to the nearest KB, halves up: 1535 bytes give 1 KB, 1536 give 2 KB and anything under
  // 512 gives 0 KB.
  return std::to_string((bytes + 512) / 1024) + " KB";
}

// A file name as it can be shown on one line: long ones shortened, with their length.
std::string Shown(const std::string& name) {
  if (name.size() <= 60) return "\"" + name + "\"";
  return "\"" + name.substr(0, 40) + "...\" (" + std::to_string(name.size()) + " bytes)";
}

// Explains a refusal by the cache where the name itself shows the cause, else adds nothing. One
// byte of the cache name is left out of the count, so with a NAME_MAX of 255 a name of 256 bytes
// passes and one of 257 is called too long.
std::string Why(const std::string& cacheName) {
  if (cacheName.find('\0') != std::string::npos) return ": it holds a NUL character";
  if (cacheName.size() - 1 > NAME_MAX)
    return ": the cache name made from its address is " + std::to_string(cacheName.size() - 1) +
           " bytes, more than the " + std::to_string(NAME_MAX) + " a file name may have";
  return "";
}

// The files the app requests, in the order its stores request them.
std::vector<Media> Requested(const ContentSet& set) {
  std::vector<Media> media;
  if (set.birds)
    for (const auto& bird : set.birds->data)
      media.push_back({"birds", "bird " + std::to_string(bird.id), "visual", Kind::Image, &bird.visual});
  if (set.seasons)
    for (const auto& season : set.seasons->data)
      media.push_back(
          {"conventional-signs", "season " + std::to_string(season.id), "icon", Kind::Image, &season.icon});
  // Without routes the birds' and seasons' files are still checked.
  if (!set.routes) return media;
  for (const auto& route : set.routes->data)
    for (const auto& object : route.routeobjs) {
      const std::string record = "object " + std::to_string(object.id);
      for (std::size_t i = 0; i < object.nuotraukos.size(); ++i)
        media.push_back(
            {"routes", record, "photo " + std::to_string(i + 1), Kind::Image, &object.nuotraukos[i]});
      // An empty file name means the object has no guide in that language, so it is left out here
      // and not reported as missing.
      for (const auto* audio : {&object.lt_audio, &object.en_audio})
        if (!audio->file_name.empty())
          media.push_back(
              {"routes", record, audio == &object.lt_audio ? "lt_audio" : "en_audio", Kind::Audio, audio});
    }
  return media;
}

class Checker {
 public:
  Checker(FeedReader& reader, MediaTotals& totals, const ContentSource& source, std::string appStorage)
      : reader_(reader),
        totals_(totals),
        source_(source),
        appStorage_(std::move(appStorage)),
        audio_(reader.scratch() / "audio-probe") {}

  // Can run once, as it moves the findings out. A closed audio service costs one warning here, and
  // One then skips audio decoding without repeating it for each file.
  std::vector<Finding> Run(const std::vector<Media>& media) {
    if (!audio_.available())
      Add({"-", "-", "-", Kind::Audio, nullptr}, Severity::Warning, "audio-unchecked",
          "the audio service did not open, not even on the silent driver: audio files were not decoded");
    for (const auto& m : media) One(m);
    // Only now is totals_.bytes the whole download, which the message sets the photo's weight
    // against.
    for (const auto& [m, width, height, bytes] : large_)
      Add(m, Severity::Warning, "photo-too-large",
          std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
              std::to_string(MediaChecks::tooLargeFactor) + " times the " +
              std::to_string(MediaChecks::screenLongSide) + " a screen shows; costs " + Kb(bytes) +
              " of the visitor's first download of " + Kb(totals_.bytes));
    return std::move(findings_);
  }

 private:
  struct Large {
    Media media;
    int width, height;
    std::int64_t bytes;
  };

  void Add(const Media& m, Severity severity, const std::string& check, const std::string& message) {
    // Gives for example "photo 2 (media 17): ", since one object can have several files; a finding
    // without a file gets no prefix.
    const std::string prefix = m.file ? m.what + " (media " + std::to_string(m.file->id) + "): " : "";
    findings_.push_back({severity, m.feed, m.record, check, prefix + message});
  }

  void One(const Media& m) {
    const std::string path = std::to_string(m.file->id) + "/" + m.file->file_name;
    const std::string url = content::RouteSubCategory::mediaEndPoint() + path;
    // A repeated address is neither fetched nor counted again, so its findings stand under the
    // first record that named it.
    if (!checked_.insert(url).second) return;  // an object shared by two routes: its files once
    const std::string where = source_.Where("storage/" + path);
    // Comes before the fetch, so a bad name is reported even when the file is missing too.
    CacheName(m, appStorage_ + path, where);
    const MediaFile file = reader_.Fetch(url);
    if (!file.error.empty()) {
      Add(m, Severity::Error, "media-missing",
          source_.isFolder() ? "no file at " + where : "not on the storage at " + where + ": " + file.error);
      return;
    }
    ++totals_.files;
    totals_.bytes += std::int64_t(file.bytes.size());
    // A wrong size does not end the check: the bytes that did arrive are still decoded below.
    if (std::int64_t(file.bytes.size()) != m.file->size)
      Add(m, Severity::Error, "media-size",
          "the feed says " + std::to_string(m.file->size) + " bytes, the storage has " +
              std::to_string(file.bytes.size()));
    if (m.kind == Kind::Image)
      Image(m, file.bytes);
    else if (audio_.available() && !audio_.Decodes(file.bytes))
      Add(m, Severity::Error, "media-undecodable", "the audio guide player cannot open it as an audio file");
  }

  // The app keeps each file under a name made from the address it downloads it from; the cache
  // itself is the judge.
  void CacheName(const Media& m, const std::string& url, const std::string& where) {
    const std::string name = content::ImageDownloader::CacheName(url);
    auto& cache = content::DataCaching::Instance();
    // Stores an empty entry, which tries the name alone without the file's contents; the entry is
    // removed again below, so the trial leaves nothing in the cache.
    if (!cache.AddToCache(name, std::span<const std::uint8_t>())) {
      Add(m, Severity::Error, "cache-name",
          "the app's cache refuses the file name " + Shown(m.file->file_name) + Why(name));
      return;
    }
    cache.RemoveFromCache(name);
    // Keeps the first file's place under each name, so later files with that name are all reported
    // against the first.
    auto [first, fresh] = cacheNames_.try_emplace(name, where);
    if (!fresh)
      Add(m, Severity::Error, "cache-collision",
          "the app's cache keeps " + where + " under the same name as " + first->second +
              ", so one would replace the other");
  }

  void Image(const Media& m, const std::vector<std::uint8_t>& bytes) {
    // Bytes that fail this first decode are reported once and go no further.
    if (!platform::ImageCodec::DecodePixels(bytes, 64, 64)) {
      Add(m, Severity::Error, "media-undecodable", "does not decode as an image");
      return;
    }
    const auto texture = platform::ImageCodec::DecodeBytes(bytes);
    // The longer side counts, upright or not, against 2 x 1920 = 3840: a photo 3840 pixels wide
    // passes, one of 3841 is listed.
    if (std::max(texture->width(), texture->height()) >
        MediaChecks::tooLargeFactor * MediaChecks::screenLongSide)
      large_.push_back({m, texture->width(), texture->height(), std::int64_t(bytes.size())});
  }

  FeedReader& reader_;
  MediaTotals& totals_;
  const ContentSource& source_;
  std::string appStorage_;
  AudioProbe audio_;
  std::vector<Finding> findings_;
  // Addresses already handled, kept apart from the cache names: two different addresses may still
  // share one cache name.
  std::set<std::string> checked_;
  std::map<std::string, std::string> cacheNames_;
  std::vector<Large> large_;
};

}  // namespace

std::vector<Finding> MediaChecks::Check(const ContentSet& set, FeedReader& reader, MediaTotals& totals,
                                        const ContentSource& source, const std::string& appBaseAddress) {
  // "storage/" is joined on directly, so the base address must end with a slash.
  const std::string storage =
      (appBaseAddress.empty() ? content::APICaller::baseAddress() : appBaseAddress) + "storage/";
  // The checker adds to `totals` without resetting it, so the caller passes it in at zero.
  return Checker(reader, totals, source, storage).Run(Requested(set));
}

}  // namespace glendrow::tools
