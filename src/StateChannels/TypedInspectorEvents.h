#pragma once
// The typed inspector-bound lists, one per kind of the value-kind table (ValueKinds.h) that has
// a typed event: InspectorEventBool, InspectorEventInt, ... Each is an InspectorEvent with one
// argument of the kind's value type and adds nothing. They are the responses of the typed
// listeners (TypedGameEventListeners.h) and the typed outputs of other components.
#include "StateChannels/InspectorEvent.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

template <class Kind>
class InspectorEventOf final : public InspectorEvent<typename Kind::Type> {
  static_assert(Kind::Info.Event.Exists(), "the value-kind table has no typed event of this kind");

 public:
  using KindType = Kind;
  InspectorEventOf() = default;
};

using InspectorEventBool = InspectorEventOf<Kinds::Bool>;
using InspectorEventByte = InspectorEventOf<Kinds::Byte>;
using InspectorEventChar = InspectorEventOf<Kinds::Char>;
using InspectorEventColor = InspectorEventOf<Kinds::Color>;
using InspectorEventColor32 = InspectorEventOf<Kinds::Color32>;
using InspectorEventDouble = InspectorEventOf<Kinds::Double>;
using InspectorEventFloat = InspectorEventOf<Kinds::Float>;
using InspectorEventSceneNode = InspectorEventOf<Kinds::SceneNode>;
using InspectorEventInt = InspectorEventOf<Kinds::Int>;
using InspectorEventLong = InspectorEventOf<Kinds::Long>;
using InspectorEventObject = InspectorEventOf<Kinds::Object>;
using InspectorEventQuaternion = InspectorEventOf<Kinds::Quaternion>;
using InspectorEventSByte = InspectorEventOf<Kinds::SByte>;
using InspectorEventShort = InspectorEventOf<Kinds::Short>;
using InspectorEventSprite = InspectorEventOf<Kinds::Sprite>;
using InspectorEventString = InspectorEventOf<Kinds::String>;
using InspectorEventTransform = InspectorEventOf<Kinds::Transform>;
using InspectorEventUInt = InspectorEventOf<Kinds::UInt>;
using InspectorEventULong = InspectorEventOf<Kinds::ULong>;
using InspectorEventUShort = InspectorEventOf<Kinds::UShort>;
using InspectorEventVector2 = InspectorEventOf<Kinds::Vector2>;
using InspectorEventVector3 = InspectorEventOf<Kinds::Vector3>;
using InspectorEventVector4 = InspectorEventOf<Kinds::Vector4>;
using InspectorEventAnimationCurve = InspectorEventOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
