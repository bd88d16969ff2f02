/*
 * Gives each value kind that has a collection its own class, together with the menu entry that
 * marks the kind as having one. The two templates depend on each other: CollectionOf reads
 * CollectionMenu for its kind and refuses to compile if the entry is Absent. The class itself is a
 * thin layer over CollectionBase, which sees the kind's value type but not the kind. The extern
 * lines at the end keep including files from instantiating the classes again. A new kind therefore
 * needs a menu specialisation, an alias, an extern line and a matching definition in
 * TypedCollections.cpp.
 */
#pragma once
// The collection kinds, one class per kind of the value-kind table (ValueKinds.h) that has a
// collection: CollectionBool, CollectionInt, ... Each adds nothing to CollectionBase of the
// kind's value type and can be derived from. There is no collection of sprites, transforms or
// components.
//
// CollectionMenu gives the collection family's place in the creation menu per kind, the one
// thing the table has no column for; the suffix, the label and the value type come from the
// table.
#include "StateChannels/CollectionBase.h"
#include "StateChannels/ChannelInstances.h"
#include "StateChannels/ValueKinds.h"

namespace Tesk::Tools {

// The default for a kind without a specialisation below is Absent, so a collection has to be opted
// into. Kinds::Sprite, for example, has no line here and falls back to this value.
template <class Kind>
inline constexpr MenuEntry CollectionMenu = Absent;
// These specialisations must stay above the first use that instantiates CollectionMenu for the
// same kind, because a specialisation may not follow such a use. Each one repeats inline, since a
// full specialisation does not take it from the primary template, and the header is included in
// more than one source file.
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Bool> = Basic(124);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Int> = Basic(125);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Float> = Basic(126);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::String> = Basic(129);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::SceneNode> = Basic(133);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Object> = Basic(134);
// From here on the entries are made with Advanced instead of Basic, with numbers running on from
// 154 to 168 in the order of the lines. No number is used twice in this table.
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Byte> = Advanced(154);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::SByte> = Advanced(155);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Short> = Advanced(156);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::UShort> = Advanced(157);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Long> = Advanced(158);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::ULong> = Advanced(159);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Double> = Advanced(160);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Char> = Advanced(161);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::UInt> = Advanced(162);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Vector2> = Advanced(163);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Vector3> = Advanced(164);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Vector4> = Advanced(165);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Quaternion> = Advanced(166);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Color> = Advanced(167);
template <> inline constexpr MenuEntry CollectionMenu<Kinds::Color32> = Advanced(168);

// The kind, not the value type, is the template parameter, so two kinds with the same value type
// would still give two separate classes over one shared base.
template <class Kind>
class CollectionOf : public CollectionBase<typename Kind::Type> {
  // Checked when the class is instantiated, not when an alias merely names it.
  // CollectionOf<Kinds::Int> finds Basic(125) and passes, while CollectionOf<Kinds::Sprite> finds
  // Absent and stops the build with this message.
  static_assert(CollectionMenu<Kind>.Exists(), "there is no collection of this kind");

 public:
  using KindType = Kind;
  CollectionOf() = default;
};

using CollectionBool = CollectionOf<Kinds::Bool>;
using CollectionInt = CollectionOf<Kinds::Int>;
using CollectionFloat = CollectionOf<Kinds::Float>;
using CollectionString = CollectionOf<Kinds::String>;
using CollectionSceneNode = CollectionOf<Kinds::SceneNode>;
using CollectionObject = CollectionOf<Kinds::Object>;
using CollectionByte = CollectionOf<Kinds::Byte>;
using CollectionSByte = CollectionOf<Kinds::SByte>;
using CollectionShort = CollectionOf<Kinds::Short>;
using CollectionUShort = CollectionOf<Kinds::UShort>;
using CollectionLong = CollectionOf<Kinds::Long>;
using CollectionULong = CollectionOf<Kinds::ULong>;
using CollectionDouble = CollectionOf<Kinds::Double>;
using CollectionChar = CollectionOf<Kinds::Char>;
using CollectionUInt = CollectionOf<Kinds::UInt>;
using CollectionVector2 = CollectionOf<Kinds::Vector2>;
using CollectionVector3 = CollectionOf<Kinds::Vector3>;
using CollectionVector4 = CollectionOf<Kinds::Vector4>;
using CollectionQuaternion = CollectionOf<Kinds::Quaternion>;
using CollectionColor = CollectionOf<Kinds::Color>;
using CollectionColor32 = CollectionOf<Kinds::Color32>;

// Each collection kind is made once, in TypedCollections.cpp (see ChannelInstances.h).
extern template class CollectionOf<Kinds::Bool>;
// An extern line suppresses implicit instantiation of the class's non-inline parts in files that
// include this header. The class definition is still available to them, so they can derive from it
// or create objects as usual.
extern template class CollectionOf<Kinds::Int>;
extern template class CollectionOf<Kinds::Float>;
extern template class CollectionOf<Kinds::String>;
extern template class CollectionOf<Kinds::SceneNode>;
extern template class CollectionOf<Kinds::Object>;
extern template class CollectionOf<Kinds::Byte>;
extern template class CollectionOf<Kinds::SByte>;
extern template class CollectionOf<Kinds::Short>;
extern template class CollectionOf<Kinds::UShort>;
extern template class CollectionOf<Kinds::Long>;
extern template class CollectionOf<Kinds::ULong>;
extern template class CollectionOf<Kinds::Double>;
extern template class CollectionOf<Kinds::Char>;
extern template class CollectionOf<Kinds::UInt>;
extern template class CollectionOf<Kinds::Vector2>;
extern template class CollectionOf<Kinds::Vector3>;
extern template class CollectionOf<Kinds::Vector4>;
extern template class CollectionOf<Kinds::Quaternion>;
extern template class CollectionOf<Kinds::Color>;
extern template class CollectionOf<Kinds::Color32>;

}  // namespace Tesk::Tools
