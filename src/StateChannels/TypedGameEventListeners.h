#pragma once
// The typed listener components, one per kind of the value-kind table (ValueKinds.h) that has a
// typed event: GameEventListenerBool, GameEventListenerInt, ... Each listens to a typed event
// asset of the kind's value type (a variable of that type included), answers with the matching
// typed inspector list (TypedInspectorEvents.h) and adds nothing.
//
// A listener of a kind listens to any event asset of the kind's value type, so a scene-node
// listener also hears a transform event: both carry a node.
#include <string>

#include "StateChannels/AssetMenuUtility.h"
#include "StateChannels/GameEventListenerDebug.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

template <class Kind>
class GameEventListenerOf final : public GameEventListenerDebug<typename Kind::Type, InspectorEventOf<Kind>> {
  static_assert(Kind::Info.Event.Exists(), "the value-kind table has no typed event of this kind");

 public:
  using KindType = Kind;

  // The component's entry in the add-component menu: "bool Event Listener", "Vector2 Event
  // Listener". The text listener has always been shown as "String Event Listener", capitalised
  // unlike the text kind's label elsewhere.
  static std::string MenuLabel() {
    const std::string_view label = Kind::Info.Suffix == "String" ? Kind::Info.Suffix : Kind::Info.Label;
    return std::string(label) + " Event Listener";
  }
  static std::string MenuPath() { return std::string(Internal::EVENT_LISTENER_SUBMENU) + MenuLabel(); }
};

using GameEventListenerBool = GameEventListenerOf<Kinds::Bool>;
using GameEventListenerByte = GameEventListenerOf<Kinds::Byte>;
using GameEventListenerChar = GameEventListenerOf<Kinds::Char>;
using GameEventListenerColor = GameEventListenerOf<Kinds::Color>;
using GameEventListenerColor32 = GameEventListenerOf<Kinds::Color32>;
using GameEventListenerDouble = GameEventListenerOf<Kinds::Double>;
using GameEventListenerFloat = GameEventListenerOf<Kinds::Float>;
using GameEventListenerSceneNode = GameEventListenerOf<Kinds::SceneNode>;
using GameEventListenerInt = GameEventListenerOf<Kinds::Int>;
using GameEventListenerLong = GameEventListenerOf<Kinds::Long>;
using GameEventListenerObject = GameEventListenerOf<Kinds::Object>;
using GameEventListenerQuaternion = GameEventListenerOf<Kinds::Quaternion>;
using GameEventListenerSByte = GameEventListenerOf<Kinds::SByte>;
using GameEventListenerShort = GameEventListenerOf<Kinds::Short>;
using GameEventListenerSprite = GameEventListenerOf<Kinds::Sprite>;
using GameEventListenerString = GameEventListenerOf<Kinds::String>;
using GameEventListenerTransform = GameEventListenerOf<Kinds::Transform>;
using GameEventListenerUInt = GameEventListenerOf<Kinds::UInt>;
using GameEventListenerULong = GameEventListenerOf<Kinds::ULong>;
using GameEventListenerUShort = GameEventListenerOf<Kinds::UShort>;
using GameEventListenerVector2 = GameEventListenerOf<Kinds::Vector2>;
using GameEventListenerVector3 = GameEventListenerOf<Kinds::Vector3>;
using GameEventListenerVector4 = GameEventListenerOf<Kinds::Vector4>;
using GameEventListenerAnimationCurve = GameEventListenerOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
