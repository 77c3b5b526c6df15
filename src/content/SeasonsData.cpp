/*
 * Builds a season from its feed record, requests its icon and appends it to the list. The callback
 * shares ownership of the season, so an answer can still be delivered after clearSeasons has
 * replaced the list.
 */
#include "content/SeasonsData.h"

#include "content/APICaller.h"

namespace glendrow::content {

std::string SeasonsData::photoEndPoint() {
  return APICaller::baseAddress() + "storage/";
}

void SeasonsData::updateSeasonData(const SeasonsJsonObject& _season) {
  auto season = std::make_shared<SeasonData>();
  season->id = _season.id;
  season->name_lt = _season.name_lt;
  season->name_en = _season.name_en;
  season->description_lt = _season.description_lt;
  season->description_en = _season.description_en;
  season->seasonIcon = PhotoData(_season.icon.file_name, _season.icon.updated_at, _season.icon.id);
  season->sizeOfPhotos = _season.icon.size;
  // A reference that names no file is not requested: its address would be the storage folder.
  APICaller* api = season->seasonIcon.path.empty() ? nullptr : APICaller::Instance();
  if (api)
    api->RequestImage(
        photoEndPoint() + std::to_string(season->seasonIcon.id) + "/" + season->seasonIcon.path,
        [season](const std::string& data) { season->OnPhotoReceived(data); },
        seasonPhotoCachingKey + std::to_string(season->id), season->seasonIcon.timeUpdated,
        _season.icon.size);
  // Counted by file name alone, so a season without an icon file adds nothing.
  if (!season->seasonIcon.path.empty()) ++requestedMedia_;
  // Moved last, as the lines above still read season; the callback holds its own pointer.
  seasons->push_back(std::move(season));
}

}  // namespace glendrow::content
