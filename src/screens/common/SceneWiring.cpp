/*
 * Collects the names of unset fields through chained Need calls, then reports them together in
 * Complete. Nothing is logged until Complete runs, so a chain must end with it.
 */
#include "screens/common/SceneWiring.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace glendrow::screens {

SceneWiring::SceneWiring(const platform::Component& owner, std::string_view controller)
    : owner_(owner), controller_(controller) {}

SceneWiring& SceneWiring::Need(const char* field, bool set) {
  // The separator goes in only before later names: two unset fields "a" and "b" give "a, b".
  if (!set) missing_ += (missing_.empty() ? "" : ", ") + std::string(field);
  return *this;
}

bool SceneWiring::Complete() const {
  if (missing_.empty()) return true;
  platform::Log::Error(controller_ + " on '" + owner_.gameObject().path() +
                       "' is missing scene fields the builder must set: " + missing_);
  return false;
}

}  // namespace glendrow::screens
