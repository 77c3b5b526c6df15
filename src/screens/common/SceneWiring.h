#pragma once
// The check a screen's controller makes at Start that its builder set every scene field it
// needs. A builder that forgot one is told so once, in one error line naming the controller, its
// object and each missing field, instead of a blank label and silence; the controller then
// leaves its screen as built.
//
//   bool RoutesScreenControls::Wired() const {
//     return SceneWiring(*this, "RoutesScreenControls")
//         .Need("routesItemParent", routesItemParent)
//         .Need("rowTemplate", bool(rowTemplate))
//         .Complete();
//   }

#include <string>
#include <string_view>

namespace glendrow::platform {
class Component;
}

namespace glendrow::screens {

class SceneWiring {
 public:
  SceneWiring(const platform::Component& owner, std::string_view controller);

  SceneWiring& Need(const char* field, bool set);
  template <class T>
  SceneWiring& Need(const char* field, const T* reference) {
    return Need(field, reference != nullptr);
  }
  // True when every field was set; otherwise logs the missing ones and answers false.
  bool Complete() const;

 private:
  const platform::Component& owner_;
  std::string controller_;
  std::string missing_;
};

}  // namespace glendrow::screens
