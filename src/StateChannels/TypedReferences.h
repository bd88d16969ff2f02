#pragma once
// The reference kinds, one record class per kind of the value-kind table (ValueKinds.h) that
// has a typed event: ReferenceBool, ReferenceInt, ... Each is a ReferenceBase of the kind's
// value type with the same two constructors; they appear as fields of components and assets.
// There is no reference of a scene component. A ReferenceTransform links to a variable of a
// node, in practice the run-time transform variable, the only variable of that kind.
#include "StateChannels/ReferenceBase.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

template <class Kind>
class ReferenceOf final : public ReferenceBase<typename Kind::Type> {
  static_assert(Kind::Info.Event.Exists(), "the value-kind table has no typed event of this kind");
  using T = typename Kind::Type;

 public:
  using KindType = Kind;
  ReferenceOf() = default;
  explicit ReferenceOf(T value) : ReferenceBase<T>(std::move(value)) {}
};

using ReferenceBool = ReferenceOf<Kinds::Bool>;
using ReferenceByte = ReferenceOf<Kinds::Byte>;
using ReferenceSByte = ReferenceOf<Kinds::SByte>;
using ReferenceChar = ReferenceOf<Kinds::Char>;
using ReferenceShort = ReferenceOf<Kinds::Short>;
using ReferenceUShort = ReferenceOf<Kinds::UShort>;
using ReferenceInt = ReferenceOf<Kinds::Int>;
using ReferenceUInt = ReferenceOf<Kinds::UInt>;
using ReferenceLong = ReferenceOf<Kinds::Long>;
using ReferenceULong = ReferenceOf<Kinds::ULong>;
using ReferenceFloat = ReferenceOf<Kinds::Float>;
using ReferenceDouble = ReferenceOf<Kinds::Double>;
using ReferenceString = ReferenceOf<Kinds::String>;
using ReferenceColor = ReferenceOf<Kinds::Color>;
using ReferenceColor32 = ReferenceOf<Kinds::Color32>;
using ReferenceVector2 = ReferenceOf<Kinds::Vector2>;
using ReferenceVector3 = ReferenceOf<Kinds::Vector3>;
using ReferenceVector4 = ReferenceOf<Kinds::Vector4>;
using ReferenceQuaternion = ReferenceOf<Kinds::Quaternion>;
using ReferenceSprite = ReferenceOf<Kinds::Sprite>;
using ReferenceSceneNode = ReferenceOf<Kinds::SceneNode>;
using ReferenceObject = ReferenceOf<Kinds::Object>;
using ReferenceTransform = ReferenceOf<Kinds::Transform>;
using ReferenceAnimationCurve = ReferenceOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
