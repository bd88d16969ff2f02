#pragma once
// The framework's typed event kinds, one class per row of the value-kind table (ValueKinds.h):
// GameEventBool, GameEventInt, ... Each is a GameEventDebug of the row's value type and adds
// nothing; each row is its own class, so GameEventSceneNode and GameEventTransform differ although
// both carry a node. Each class can be derived from.
#include "StateChannels/GameEventDebug.h"
#include "StateChannels/ChannelInstances.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

template <class Kind>
class GameEventOf : public GameEventDebug<typename Kind::Type> {
  static_assert(Kind::Info.Event.Exists(), "the value-kind table has no event of this kind");

 public:
  using KindType = Kind;
  GameEventOf() = default;
};

using GameEventBool = GameEventOf<Kinds::Bool>;
using GameEventInt = GameEventOf<Kinds::Int>;
using GameEventFloat = GameEventOf<Kinds::Float>;
using GameEventString = GameEventOf<Kinds::String>;
using GameEventSceneNode = GameEventOf<Kinds::SceneNode>;
using GameEventObject = GameEventOf<Kinds::Object>;
using GameEventTransform = GameEventOf<Kinds::Transform>;
using GameEventByte = GameEventOf<Kinds::Byte>;
using GameEventSByte = GameEventOf<Kinds::SByte>;
using GameEventShort = GameEventOf<Kinds::Short>;
using GameEventUShort = GameEventOf<Kinds::UShort>;
using GameEventLong = GameEventOf<Kinds::Long>;
using GameEventULong = GameEventOf<Kinds::ULong>;
using GameEventDouble = GameEventOf<Kinds::Double>;
using GameEventChar = GameEventOf<Kinds::Char>;
using GameEventUInt = GameEventOf<Kinds::UInt>;
using GameEventVector2 = GameEventOf<Kinds::Vector2>;
using GameEventVector3 = GameEventOf<Kinds::Vector3>;
using GameEventVector4 = GameEventOf<Kinds::Vector4>;
using GameEventQuaternion = GameEventOf<Kinds::Quaternion>;
using GameEventColor = GameEventOf<Kinds::Color>;
using GameEventColor32 = GameEventOf<Kinds::Color32>;
using GameEventSprite = GameEventOf<Kinds::Sprite>;
using GameEventAnimationCurve = GameEventOf<Kinds::AnimationCurve>;

// Each event kind is made once, in TypedGameEvents.cpp (see ChannelInstances.h).
extern template class GameEventOf<Kinds::Bool>;
extern template class GameEventOf<Kinds::Int>;
extern template class GameEventOf<Kinds::Float>;
extern template class GameEventOf<Kinds::String>;
extern template class GameEventOf<Kinds::SceneNode>;
extern template class GameEventOf<Kinds::Object>;
extern template class GameEventOf<Kinds::Transform>;
extern template class GameEventOf<Kinds::Sprite>;
extern template class GameEventOf<Kinds::Byte>;
extern template class GameEventOf<Kinds::SByte>;
extern template class GameEventOf<Kinds::Short>;
extern template class GameEventOf<Kinds::UShort>;
extern template class GameEventOf<Kinds::Long>;
extern template class GameEventOf<Kinds::ULong>;
extern template class GameEventOf<Kinds::Double>;
extern template class GameEventOf<Kinds::Char>;
extern template class GameEventOf<Kinds::UInt>;
extern template class GameEventOf<Kinds::Vector2>;
extern template class GameEventOf<Kinds::Vector3>;
extern template class GameEventOf<Kinds::Vector4>;
extern template class GameEventOf<Kinds::Quaternion>;
extern template class GameEventOf<Kinds::Color>;
extern template class GameEventOf<Kinds::Color32>;
extern template class GameEventOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
