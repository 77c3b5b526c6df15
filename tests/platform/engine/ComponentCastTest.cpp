// ComponentCast answers as dynamic_cast does, also the second time (from what it kept) and for
// cross-casts that move the pointer to another base of the same object.

#include "platform/engine/ComponentCast.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"

namespace glendrow::platform {
namespace {

struct Sized {
  virtual ~Sized() = default;
  int width = 7;
};
struct Plain : Component {};
struct Labelled : Component, Sized {
  char padding[24] = {};
};
struct Wrapped : Plain, Sized {};

template <class T>
void ExpectSameAsDynamicCast(Component* component, const char* what) {
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(ComponentCast<T>(component), dynamic_cast<T*>(component)) << what << ", pass " << pass;
    const Component* constant = component;
    EXPECT_EQ(ComponentCast<const T>(constant), dynamic_cast<const T*>(constant))
        << what << ", pass " << pass;
  }
}

TEST(ComponentCastTest, AnswersAsDynamicCastForEveryKindOfCast) {
  Plain plain;
  Labelled labelled;
  Wrapped wrapped;
  ExpectSameAsDynamicCast<Sized>(&plain, "no such base");
  ExpectSameAsDynamicCast<Sized>(&labelled, "cross-cast to a second base");
  ExpectSameAsDynamicCast<Sized>(&wrapped, "cross-cast from deeper down");
  ExpectSameAsDynamicCast<Plain>(&wrapped, "down to a base of the object");
  ExpectSameAsDynamicCast<Plain>(&labelled, "down to a class the object is not");
  ExpectSameAsDynamicCast<Labelled>(&labelled, "to the object's own class");
  EXPECT_EQ(ComponentCast<Sized>(static_cast<Component*>(nullptr)), nullptr);

  // A second object of a type seen before gets its own address, not the first one's.
  Labelled other;
  other.width = 11;
  ASSERT_NE(ComponentCast<Sized>(static_cast<Component*>(&other)), nullptr);
  EXPECT_EQ(ComponentCast<Sized>(static_cast<Component*>(&other))->width, 11);
  EXPECT_EQ(ComponentCast<Sized>(static_cast<Component*>(&labelled))->width, 7);
}

}  // namespace
}  // namespace glendrow::platform
