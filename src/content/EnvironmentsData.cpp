/*
 * Appends each decoded habitat to the current list as a new shared record; a repeated id gives a
 * second entry.
 */
#include "content/EnvironmentsData.h"

namespace glendrow::content {

void EnvironmentsData::updateEnvironmentData(const EnvironmentsJsonObject& _environment) {
  auto environment = std::make_shared<EnvironmentData>();
  environment->id = _environment.id;
  environment->name_lt = _environment.name_lt;
  environment->name_en = _environment.name_en;
  environments->push_back(std::move(environment));
}

}  // namespace glendrow::content
