/*
 * Turns each value kind that has a run-time variable into a class of its own over
 * RuntimeVariableBase. The kind supplies two things: its Type picks the base class, and its
 * Info.Runtime entry decides whether the class may exist at all. The aliases give the classes
 * their everyday names, and the extern lines leave their instantiation to
 * TypedRuntimeVariables.cpp. Adding a kind means extending the alias list, the extern list and
 * that source file together.
 */
#pragma once
// The run-time variable kinds, one class per row of the value-kind table (ValueKinds.h) that has
// a run-time variable: RuntimeVariableBool, RuntimeVariableInt, ... Each adds nothing to
// RuntimeVariableBase of the row's type and can be derived from.
#include "StateChannels/RuntimeVariableBase.h"
#include "StateChannels/ChannelInstances.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

// SceneNode and Transform share a value type, so their classes have the same base but remain
// distinct types. Code that takes the base accepts either one, while code that takes
// RuntimeVariableTransform does not accept a RuntimeVariableSceneNode.
template <class Kind>
class RuntimeVariableOf : public RuntimeVariableBase<typename Kind::Type> {
  // The test reads the Runtime entry of the kind's row, not the Event entry that the typed events
  // and references test. The two can differ, so having a run-time variable does not imply having a
  // typed event or a reference. The check runs when the class is instantiated; an alias alone does
  // not trigger it.
  static_assert(Kind::Info.Runtime.Exists(), "the value-kind table has no run-time variable of this kind");

 public:
  using KindType = Kind;
  // No initial value can be passed in: the starting state is whatever the default constructor of
  // RuntimeVariableBase sets up. ReferenceOf differs here, as it also has a constructor that takes
  // a value.
  RuntimeVariableOf() = default;
};

using RuntimeVariableBool = RuntimeVariableOf<Kinds::Bool>;
using RuntimeVariableInt = RuntimeVariableOf<Kinds::Int>;
using RuntimeVariableFloat = RuntimeVariableOf<Kinds::Float>;
using RuntimeVariableString = RuntimeVariableOf<Kinds::String>;
using RuntimeVariableSceneNode = RuntimeVariableOf<Kinds::SceneNode>;
using RuntimeVariableComponent = RuntimeVariableOf<Kinds::Component>;
using RuntimeVariableObject = RuntimeVariableOf<Kinds::Object>;
using RuntimeVariableTransform = RuntimeVariableOf<Kinds::Transform>;
using RuntimeVariableSprite = RuntimeVariableOf<Kinds::Sprite>;
using RuntimeVariableByte = RuntimeVariableOf<Kinds::Byte>;
using RuntimeVariableSByte = RuntimeVariableOf<Kinds::SByte>;
using RuntimeVariableShort = RuntimeVariableOf<Kinds::Short>;
using RuntimeVariableUShort = RuntimeVariableOf<Kinds::UShort>;
using RuntimeVariableLong = RuntimeVariableOf<Kinds::Long>;
using RuntimeVariableULong = RuntimeVariableOf<Kinds::ULong>;
using RuntimeVariableDouble = RuntimeVariableOf<Kinds::Double>;
using RuntimeVariableChar = RuntimeVariableOf<Kinds::Char>;
using RuntimeVariableUInt = RuntimeVariableOf<Kinds::UInt>;
using RuntimeVariableVector2 = RuntimeVariableOf<Kinds::Vector2>;
using RuntimeVariableVector3 = RuntimeVariableOf<Kinds::Vector3>;
using RuntimeVariableVector4 = RuntimeVariableOf<Kinds::Vector4>;
using RuntimeVariableQuaternion = RuntimeVariableOf<Kinds::Quaternion>;
using RuntimeVariableColor = RuntimeVariableOf<Kinds::Color>;
using RuntimeVariableColor32 = RuntimeVariableOf<Kinds::Color32>;
using RuntimeVariableAnimationCurve = RuntimeVariableOf<Kinds::AnimationCurve>;

// Each run-time variable kind is made once, in TypedRuntimeVariables.cpp (see ChannelInstances.h).
extern template class RuntimeVariableOf<Kinds::Bool>;
// Including files see these lines and leave the non-inline parts of each class to the one source
// file that defines them, which avoids repeating that work in every includer.
extern template class RuntimeVariableOf<Kinds::Int>;
extern template class RuntimeVariableOf<Kinds::Float>;
extern template class RuntimeVariableOf<Kinds::String>;
extern template class RuntimeVariableOf<Kinds::SceneNode>;
// The only typed family here with a Component kind; its definition stands in the same position in
// TypedRuntimeVariables.cpp.
extern template class RuntimeVariableOf<Kinds::Component>;
extern template class RuntimeVariableOf<Kinds::Object>;
extern template class RuntimeVariableOf<Kinds::Transform>;
extern template class RuntimeVariableOf<Kinds::Sprite>;
extern template class RuntimeVariableOf<Kinds::Byte>;
extern template class RuntimeVariableOf<Kinds::SByte>;
extern template class RuntimeVariableOf<Kinds::Short>;
extern template class RuntimeVariableOf<Kinds::UShort>;
extern template class RuntimeVariableOf<Kinds::Long>;
extern template class RuntimeVariableOf<Kinds::ULong>;
extern template class RuntimeVariableOf<Kinds::Double>;
extern template class RuntimeVariableOf<Kinds::Char>;
extern template class RuntimeVariableOf<Kinds::UInt>;
extern template class RuntimeVariableOf<Kinds::Vector2>;
extern template class RuntimeVariableOf<Kinds::Vector3>;
extern template class RuntimeVariableOf<Kinds::Vector4>;
extern template class RuntimeVariableOf<Kinds::Quaternion>;
extern template class RuntimeVariableOf<Kinds::Color>;
extern template class RuntimeVariableOf<Kinds::Color32>;
extern template class RuntimeVariableOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
