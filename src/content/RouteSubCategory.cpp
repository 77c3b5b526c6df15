/*
 * Builds one route object from its feed record and starts the downloads of its media. Create
 * copies the plain fields first, then asks APICaller for the photos and the two audio guides. Each
 * request carries a callback that owns the object, so it stays alive until its answers are in,
 * even if its route is dropped. The answers end in the OnReceived methods, which take a local file
 * path, or empty text that changes nothing.
 */
#include "content/RouteSubCategory.h"

#include <algorithm>
#include <limits>

#include "content/APICaller.h"
#include "platform/services/images/ImageCodec.h"

namespace glendrow::content {
namespace {

// The feed's sizes are outside input; a sum past the field's range stops at its edge.
std::int32_t AddSize(std::int32_t total, std::int32_t size) {
  // The sum is made in 64 bits because signed 32-bit overflow is undefined. For example 2147483000
  // + 1000 gives 2147484000, which the clamp turns into 2147483647.
  std::int64_t sum = std::int64_t(total) + size;
  return std::int32_t(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string RouteSubCategory::mediaEndPoint() {
  return APICaller::baseAddress() + "storage/";
}

std::shared_ptr<RouteSubCategory> RouteSubCategory::Create(
    std::string _name_lt, std::string _name_en, std::string _description_lt, std::string _description_en,
    std::int32_t _id, double _latitude, double _longtitude, std::int32_t _enviroment_id,
    std::int32_t _paukstis_id, const std::vector<ConventionalSignsIdJsonObject>& sutartiniai,
    const std::vector<MediaJsonObject>& _photos, const MediaJsonObject& _lt_audio,
    const MediaJsonObject& _en_audio) {
  // The constructor is private, so make_shared cannot reach it. The shared_ptr must own the object
  // before the requests below, because shared_from_this throws without an owner.
  std::shared_ptr<RouteSubCategory> object(new RouteSubCategory());
  object->name_lt = std::move(_name_lt);
  object->name_en = std::move(_name_en);
  object->description_lt = std::move(_description_lt);
  object->description_en = std::move(_description_en);
  // Must be set before the requests, which build their cache keys from it: the second photo of
  // object 12 gets "OBJECT_12_1", its "_lt" audio "OBJECT_AUDIO_12_lt".
  object->id = _id;
  object->latitude = _latitude;
  object->longitude = _longtitude;
  object->enviroment_id = _enviroment_id;
  object->bird_id = _paukstis_id;
  for (const auto& season : sutartiniai) object->season_ids.push_back(season.id);
  object->RequestPhotos(_photos);
  object->RequestAudioGuide(_lt_audio, object->lt_audio_data, "_lt", &RouteSubCategory::OnLtAudioReceived);
  object->RequestAudioGuide(_en_audio, object->en_audio_data, "_en", &RouteSubCategory::OnEnAudioReceived);
  return object;
}

// Counts references by file name, not by answers, so the number does not change as downloads
// finish or fail. One audio guide and two named photos out of three give 3.
int RouteSubCategory::requestedMediaCount() const {
  int count = (lt_audio_data.path.empty() ? 0 : 1) + (en_audio_data.path.empty() ? 0 : 1);
  for (const PhotoData& photo : photosData) count += photo.path.empty() ? 0 : 1;
  return count;
}

void RouteSubCategory::RequestPhotos(const std::vector<MediaJsonObject>& photoRecords) {
  for (std::size_t i = 0; i < photoRecords.size(); ++i) {
    const MediaJsonObject& record = photoRecords[i];
    sizeOfMedia = AddSize(sizeOfMedia, record.size);
    photosData.emplace_back(record.file_name, record.updated_at, record.id);
    // This reference stays valid through the request: an answer inside the call appends to photos,
    // not to photosData.
    const PhotoData& photo = photosData.back();
    // The answer may come inside the call, while this record is still being built. A reference
    // that names no file is kept but not requested: its address would be the storage folder.
    if (APICaller* api = photo.path.empty() ? nullptr : APICaller::Instance())
      api->RequestImage(
          mediaEndPoint() + std::to_string(photo.id) + "/" + photo.path,
          [self = shared_from_this()](const std::string& data) { self->OnPhotoReceived(data); },
          objectPhotoCachingKey + std::to_string(id) + "_" + std::to_string(i), photo.timeUpdated,
          record.size);
  }
}

// Stores the reference before requesting, and sends the answer to the given member function, so
// both languages share this code. A guide without a file name adds no size and asks for nothing.
void RouteSubCategory::RequestAudioGuide(const MediaJsonObject& record, AudioData& reference,
                                         const char* language,
                                         void (RouteSubCategory::*answer)(const std::string&)) {
  reference = AudioData(record.file_name, record.updated_at, record.id);
  if (reference.path.empty()) return;
  sizeOfMedia = AddSize(sizeOfMedia, record.size);
  if (APICaller* api = APICaller::Instance())
    api->RequestAudio(
        mediaEndPoint() + std::to_string(reference.id) + "/" + reference.path,
        [self = shared_from_this(), answer](const std::string& data) { ((*self).*answer)(data); },
        objectAudioCachingKey + std::to_string(id) + language, reference.timeUpdated, record.size);
}

void RouteSubCategory::OnPhotoReceived(const std::string& data) {
  if (data.empty()) return;
  photos.push_back(platform::ImageCodec::DecodeFile(data));
}

// A failed download keeps the former value, so the path stays empty until a download succeeds.
void RouteSubCategory::OnLtAudioReceived(const std::string& data) {
  if (!data.empty()) lt_audio = data;
}

void RouteSubCategory::OnEnAudioReceived(const std::string& data) {
  if (!data.empty()) en_audio = data;
}

}  // namespace glendrow::content
