#pragma once
// The habitats store. Nothing reads its records (the mini game goes by the object's habitat id);
// it is filled so the content is complete.

#include <memory>
#include <vector>

#include "content/EnvironmentData.h"
#include "content/EnvironmentsJsonObject.h"

namespace glendrow::content {

class EnvironmentsData {
 public:
  using List = std::vector<std::shared_ptr<EnvironmentData>>;

  std::shared_ptr<List> environments = std::make_shared<List>();

  void clearEnvironments() { environments = std::make_shared<List>(); }
  void updateEnvironmentData(const EnvironmentsJsonObject& _environment);
};

}  // namespace glendrow::content
