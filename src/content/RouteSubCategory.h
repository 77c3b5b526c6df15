#pragma once
// One object (place to visit) of a route. Made through Create, which also requests the object's
// photos and audio guides; they fill in `photos`, `lt_audio` and `en_audio` as the media queues
// answer, possibly before the record has been added to its route.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/AudioData.h"
#include "content/ConventionalSignsIdJsonObject.h"
#include "content/MediaJsonObject.h"
#include "content/PhotoData.h"
#include "platform/engine/Texture.h"

namespace glendrow::content {

class RouteSubCategory : public std::enable_shared_from_this<RouteSubCategory> {
 public:
  static constexpr const char* objectPhotoCachingKey = "OBJECT_";
  static constexpr const char* objectAudioCachingKey = "OBJECT_AUDIO_";
  // The content server's storage base.
  static std::string mediaEndPoint();

  static std::shared_ptr<RouteSubCategory> Create(
      std::string _name_lt, std::string _name_en, std::string _description_lt, std::string _description_en,
      std::int32_t _id, double _latitude, double _longtitude, std::int32_t _enviroment_id,
      std::int32_t _paukstis_id, const std::vector<ConventionalSignsIdJsonObject>& sutartiniai,
      const std::vector<MediaJsonObject>& _photos, const MediaJsonObject& _lt_audio,
      const MediaJsonObject& _en_audio);

  // The media queues' answers: the local file path, or empty text after a failed download.
  void OnPhotoReceived(const std::string& data);
  void OnLtAudioReceived(const std::string& data);
  void OnEnAudioReceived(const std::string& data);

  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::int32_t id = 0;
  double latitude = 0;
  double longitude = 0;
  std::int32_t enviroment_id = 0;
  std::int32_t bird_id = 0;
  std::vector<std::int32_t> season_ids;
  std::vector<PhotoData> photosData;
  AudioData lt_audio_data;
  AudioData en_audio_data;
  // In arrival order; failed downloads are missing, so positions need not match photosData.
  std::vector<std::shared_ptr<platform::Texture>> photos;
  std::string lt_audio;
  std::string en_audio;
  std::int32_t sizeOfMedia = 0;

  // The files this object asks the media queues for: its named photos and audio guides.
  int requestedMediaCount() const;

 private:
  RouteSubCategory() = default;
  void RequestPhotos(const std::vector<MediaJsonObject>& photoRecords);
  void RequestAudioGuide(const MediaJsonObject& record, AudioData& reference, const char* language,
                         void (RouteSubCategory::*answer)(const std::string&));
};

}  // namespace glendrow::content
