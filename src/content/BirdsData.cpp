/*
 * Copies one feed record into a shared bird, asks APICaller for its picture and appends the bird
 * without waiting for the file.
 */
#include "content/BirdsData.h"

#include "content/APICaller.h"

namespace glendrow::content {

std::string BirdsData::photoEndPoint() {
  return APICaller::baseAddress() + "storage/";
}

void BirdsData::updateBirdData(const BirdsJsonObject& _bird) {
  auto bird = std::make_shared<BirdData>();
  bird->id = _bird.id;
  bird->name_lt = _bird.name_lt;
  bird->name_en = _bird.name_en;
  bird->description_lt = _bird.description_lt;
  bird->description_en = _bird.description_en;
  for (const MediaJsonObject& photo : _bird.photos)
    bird->photos.emplace_back(photo.file_name, photo.updated_at, photo.id);
  bird->photoSize = _bird.visual.size;
  bird->birdIcon = PhotoData(_bird.visual.file_name, _bird.visual.updated_at, _bird.visual.id);
  // A reference that names no file is not requested: its address would be the storage folder.
  APICaller* api = bird->birdIcon.path.empty() ? nullptr : APICaller::Instance();
  // The address uses the picture's id and the key the bird's: picture 12 of bird 3 comes from
  // "storage/12/" under BIRD_3. The callback shares ownership, so a late answer still finds its
  // bird after clearBirds.
  if (api)
    api->RequestImage(
        photoEndPoint() + std::to_string(bird->birdIcon.id) + "/" + bird->birdIcon.path,
        [bird](const std::string& data) { bird->OnPhotoReceived(data); },
        birdPhotoCachingKey + std::to_string(bird->id), bird->birdIcon.timeUpdated, _bird.visual.size);
  // Counted even when there is no APICaller, so the total depends on the feed alone.
  if (!bird->birdIcon.path.empty()) ++requestedMedia_;
  birds->push_back(std::move(bird));
}

}  // namespace glendrow::content
