#pragma once
// The plain variable kinds, one class per row of the value-kind table (ValueKinds.h) that has a
// variable: VariableBool, VariableInt, ... Each adds nothing to VariableBase of the row's type and
// can be derived from. There is no plain variable of a transform or a component; those exist as
// run-time variables only.
#include "StateChannels/ChannelInstances.h"
#include "StateChannels/ValueKinds.h"
#include "StateChannels/VariableBase.h"

namespace Tesk::Tools {

template <class Kind>
class VariableOf : public VariableBase<typename Kind::Type> {
  static_assert(Kind::Info.Variable.Exists(), "the value-kind table has no plain variable of this kind");

 public:
  using KindType = Kind;
  VariableOf() = default;
};

using VariableBool = VariableOf<Kinds::Bool>;
using VariableInt = VariableOf<Kinds::Int>;
using VariableFloat = VariableOf<Kinds::Float>;
using VariableString = VariableOf<Kinds::String>;
using VariableSceneNode = VariableOf<Kinds::SceneNode>;
using VariableObject = VariableOf<Kinds::Object>;
using VariableSprite = VariableOf<Kinds::Sprite>;
using VariableByte = VariableOf<Kinds::Byte>;
using VariableSByte = VariableOf<Kinds::SByte>;
using VariableShort = VariableOf<Kinds::Short>;
using VariableUShort = VariableOf<Kinds::UShort>;
using VariableLong = VariableOf<Kinds::Long>;
using VariableULong = VariableOf<Kinds::ULong>;
using VariableDouble = VariableOf<Kinds::Double>;
using VariableChar = VariableOf<Kinds::Char>;
using VariableUInt = VariableOf<Kinds::UInt>;
using VariableVector2 = VariableOf<Kinds::Vector2>;
using VariableVector3 = VariableOf<Kinds::Vector3>;
using VariableVector4 = VariableOf<Kinds::Vector4>;
using VariableQuaternion = VariableOf<Kinds::Quaternion>;
using VariableColor = VariableOf<Kinds::Color>;
using VariableColor32 = VariableOf<Kinds::Color32>;
using VariableAnimationCurve = VariableOf<Kinds::AnimationCurve>;

// Each plain variable kind is made once, in TypedVariables.cpp (see ChannelInstances.h).
extern template class VariableOf<Kinds::Bool>;
extern template class VariableOf<Kinds::Int>;
extern template class VariableOf<Kinds::Float>;
extern template class VariableOf<Kinds::String>;
extern template class VariableOf<Kinds::SceneNode>;
extern template class VariableOf<Kinds::Object>;
extern template class VariableOf<Kinds::Sprite>;
extern template class VariableOf<Kinds::Byte>;
extern template class VariableOf<Kinds::SByte>;
extern template class VariableOf<Kinds::Short>;
extern template class VariableOf<Kinds::UShort>;
extern template class VariableOf<Kinds::Long>;
extern template class VariableOf<Kinds::ULong>;
extern template class VariableOf<Kinds::Double>;
extern template class VariableOf<Kinds::Char>;
extern template class VariableOf<Kinds::UInt>;
extern template class VariableOf<Kinds::Vector2>;
extern template class VariableOf<Kinds::Vector3>;
extern template class VariableOf<Kinds::Vector4>;
extern template class VariableOf<Kinds::Quaternion>;
extern template class VariableOf<Kinds::Color>;
extern template class VariableOf<Kinds::Color32>;
extern template class VariableOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
