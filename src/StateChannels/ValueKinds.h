#pragma once
// The one table of value kinds. Each row gives a kind's suffix (the end of its class names:
// GameEventBool, VariableBool, RuntimeVariableBool), the C++ type of its value, its label in the
// editor's creation menus, and its entry in the menu of each family: the menu order and
// whether it sits in the Advanced submenu. A family that has no class of a kind has no entry.
//
// The class templates of the families (TypedGameEvents.h, TypedVariables.h,
// TypedRuntimeVariables.h, StoredVariables.h) make one class per row from this table, and
// RegisterStateChannelAssets registers each under its class name with its menu data, so a data
// file can declare {"type": "VariableBool", "value": true}.
//
// Scene objects are held by weak handles, so a variable that outlives its scene reads as empty
// instead of pointing at freed memory. A scene node's transform is part of the node here, so the
// Transform kind holds a node too. The AnimationCurve kind holds a shared, unchanging curve: the
// channels pass the reference on, and a component that wants another shape shares a new curve.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "StateChannels/ValueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

enum class MenuGroup {
  // The family has no class of this kind.
  None,
  Basic,
  Advanced,
};

struct MenuEntry {
  int Order = 0;
  MenuGroup Group = MenuGroup::None;
  constexpr bool Exists() const { return Group != MenuGroup::None; }
};

constexpr MenuEntry Basic(int order) { return {order, MenuGroup::Basic}; }
constexpr MenuEntry Advanced(int order) { return {order, MenuGroup::Advanced}; }
inline constexpr MenuEntry Absent{};

struct KindInfo {
  std::string_view Suffix;
  std::string_view Label;
  MenuEntry Event;
  MenuEntry Variable;
  MenuEntry Runtime;
  MenuEntry Stored;
};

template <class T>
struct KindOf {
  using Type = T;
};

namespace Kinds {
// clang-format off
//                                                              suffix         label          GameEvent      Variable       RuntimeVariable  StoredVariable
struct Bool       : KindOf<bool>                        { static constexpr KindInfo Info{"Bool",       "bool",        Basic(123),    Basic(122),    Basic(122),    Absent}; };
struct Int        : KindOf<int32_t>                     { static constexpr KindInfo Info{"Int",        "int",         Basic(124),    Basic(123),    Basic(123),    Advanced(171)}; };
struct Float      : KindOf<float>                       { static constexpr KindInfo Info{"Float",      "float",       Basic(125),    Basic(124),    Basic(124),    Advanced(172)}; };
struct String     : KindOf<std::string>                 { static constexpr KindInfo Info{"String",     "string",      Basic(126),    Basic(125),    Basic(125),    Advanced(173)}; };
struct SceneNode  : KindOf<platform::Handle<platform::Node>>      { static constexpr KindInfo Info{"SceneNode",  "SceneNode",   Basic(132),    Basic(131),    Basic(131),    Absent}; };
struct Component  : KindOf<platform::Handle<platform::Component>> { static constexpr KindInfo Info{"Component",  "Component",   Absent,        Absent,        Basic(132),    Absent}; };
struct Object     : KindOf<platform::Handle<platform::Object>>    { static constexpr KindInfo Info{"Object",     "Object",      Basic(133),    Basic(132),    Basic(133),    Absent}; };
struct Transform  : KindOf<platform::Handle<platform::Node>>      { static constexpr KindInfo Info{"Transform",  "Transform",   Basic(137),    Absent,        Basic(136),    Absent}; };
struct Sprite     : KindOf<const platform::Sprite*>     { static constexpr KindInfo Info{"Sprite",     "Sprite",      Advanced(168), Basic(137),    Advanced(167), Absent}; };
struct Byte       : KindOf<uint8_t>                     { static constexpr KindInfo Info{"Byte",       "byte",        Advanced(153), Advanced(152), Advanced(152), Absent}; };
struct SByte      : KindOf<int8_t>                      { static constexpr KindInfo Info{"SByte",      "sbyte",       Advanced(154), Advanced(153), Advanced(153), Absent}; };
struct Short      : KindOf<int16_t>                     { static constexpr KindInfo Info{"Short",      "short",       Advanced(155), Advanced(154), Advanced(154), Absent}; };
struct UShort     : KindOf<uint16_t>                    { static constexpr KindInfo Info{"UShort",     "ushort",      Advanced(156), Advanced(155), Advanced(155), Absent}; };
struct Long       : KindOf<int64_t>                     { static constexpr KindInfo Info{"Long",       "long",        Advanced(157), Advanced(156), Advanced(156), Absent}; };
struct ULong      : KindOf<uint64_t>                    { static constexpr KindInfo Info{"ULong",      "ulong",       Advanced(158), Advanced(157), Advanced(157), Absent}; };
struct Double     : KindOf<double>                      { static constexpr KindInfo Info{"Double",     "double",      Advanced(159), Advanced(158), Advanced(158), Absent}; };
struct Char       : KindOf<char16_t>                    { static constexpr KindInfo Info{"Char",       "char",        Advanced(160), Advanced(159), Advanced(159), Absent}; };
struct UInt       : KindOf<uint32_t>                    { static constexpr KindInfo Info{"UInt",       "uint",        Advanced(161), Advanced(160), Advanced(160), Absent}; };
struct Vector2    : KindOf<platform::Vec2>              { static constexpr KindInfo Info{"Vector2",    "Vector2",     Advanced(162), Advanced(161), Advanced(161), Absent}; };
struct Vector3    : KindOf<platform::Vec3>              { static constexpr KindInfo Info{"Vector3",    "Vector3",     Advanced(163), Advanced(162), Advanced(162), Absent}; };
struct Vector4    : KindOf<Tools::Vector4>              { static constexpr KindInfo Info{"Vector4",    "Vector4",     Advanced(164), Advanced(163), Advanced(163), Absent}; };
struct Quaternion : KindOf<Tools::Quaternion>           { static constexpr KindInfo Info{"Quaternion", "Quaternion",  Advanced(165), Advanced(164), Advanced(164), Absent}; };
struct Color      : KindOf<platform::Color>             { static constexpr KindInfo Info{"Color",      "Color",       Advanced(166), Advanced(165), Advanced(165), Absent}; };
struct Color32    : KindOf<Tools::Color32>              { static constexpr KindInfo Info{"Color32",    "Color32",     Advanced(167), Advanced(166), Advanced(166), Absent}; };
struct AnimationCurve : KindOf<std::shared_ptr<const platform::AnimationCurve>> { static constexpr KindInfo Info{"AnimationCurve", "AnimationCurve", Advanced(169), Advanced(168), Advanced(168), Absent}; };
// clang-format on
}  // namespace Kinds

template <class... Kinds>
struct KindList {
  // Calls fn.template operator()<Kind>() for each kind, in table order.
  template <class F>
  static void ForEach(F&& fn) {
    (fn.template operator()<Kinds>(), ...);
  }
};

// Every row of the table, in its order.
using AllKinds = KindList<Kinds::Bool, Kinds::Int, Kinds::Float, Kinds::String, Kinds::SceneNode, Kinds::Component,
                          Kinds::Object, Kinds::Transform, Kinds::Sprite, Kinds::Byte, Kinds::SByte, Kinds::Short,
                          Kinds::UShort, Kinds::Long, Kinds::ULong, Kinds::Double, Kinds::Char, Kinds::UInt,
                          Kinds::Vector2, Kinds::Vector3, Kinds::Vector4, Kinds::Quaternion, Kinds::Color,
                          Kinds::Color32, Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
