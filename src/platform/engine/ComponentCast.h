#pragma once
// dynamic_cast for the walks that run every frame (layout, drawing, hit tests, GetComponent).
// A cross-cast from Component to another base (Text to LayoutSource) makes the C++ runtime walk
// the class graph and compare type names on every call. The outcome depends only on the
// object's dynamic type, so it is worked out once per type and kept: whether the cast succeeds,
// and by how many bytes it moves the pointer (fixed for a complete object's type).

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace glendrow::platform {

template <class T, class From>
T* ComponentCast(From* from) {
  static_assert(std::is_polymorphic_v<From>);
  if (!from) return nullptr;
  struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool casts;
  };
  // Per thread: engines (and their objects) belong to one thread.
  thread_local std::vector<Known> known;
  const std::type_info* type = &typeid(*from);
  char* bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(from));
  for (const Known& k : known)
    if (k.type == type) return k.casts ? reinterpret_cast<T*>(bytes + k.offset) : nullptr;
  T* cast = dynamic_cast<T*>(from);
  const std::ptrdiff_t offset = cast ? reinterpret_cast<const char*>(cast) - bytes : 0;
  known.push_back({type, offset, cast != nullptr});
  return cast;
}

}  // namespace glendrow::platform
