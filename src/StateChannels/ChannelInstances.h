#pragma once
// The channel templates every value type of the kind table (ValueKinds.h) is made with, made
// once: the events, variables and collections of a kind are classes of a few templates over the
// kind's value type, and each brings a good deal of code (loading, saving, raising, the debug
// value). Declared here as made elsewhere, a unit that uses or registers a channel compiles
// calls into it instead of the channel itself; ChannelInstances*.cpp make them, a few units
// side by side. A value type missing here still works, made where it is used.
//
// Each value type appears once, under the first kind that has it (SceneNode and Transform hold
// the same handle). The family headers declare their own classes of each kind the same way.
#include <vector>

#include "StateChannels/CollectionBase.h"
#include "StateChannels/GameEventDebug.h"
#include "StateChannels/RuntimeVariableBase.h"
#include "StateChannels/StoredVariableBase.h"
#include "StateChannels/ValueKinds.h"
#include "StateChannels/VariableBase.h"

namespace Tesk::Tools {

// The debug raise of events (ChannelInstancesEvents.cpp). GameEventBase itself is left to be
// made where it is used: it is small, and raising must stay open to inlining.
extern template class GameEventDebug<Kinds::Bool::Type>;
extern template class GameEventDebug<Kinds::Int::Type>;
extern template class GameEventDebug<Kinds::Float::Type>;
extern template class GameEventDebug<Kinds::String::Type>;
extern template class GameEventDebug<Kinds::SceneNode::Type>;
extern template class GameEventDebug<Kinds::Object::Type>;
extern template class GameEventDebug<Kinds::Sprite::Type>;
extern template class GameEventDebug<Kinds::Byte::Type>;
extern template class GameEventDebug<Kinds::SByte::Type>;
extern template class GameEventDebug<Kinds::Short::Type>;
extern template class GameEventDebug<Kinds::UShort::Type>;
extern template class GameEventDebug<Kinds::Long::Type>;
extern template class GameEventDebug<Kinds::ULong::Type>;
extern template class GameEventDebug<Kinds::Double::Type>;
extern template class GameEventDebug<Kinds::Char::Type>;
extern template class GameEventDebug<Kinds::UInt::Type>;
extern template class GameEventDebug<Kinds::Vector2::Type>;
extern template class GameEventDebug<Kinds::Vector3::Type>;
extern template class GameEventDebug<Kinds::Vector4::Type>;
extern template class GameEventDebug<Kinds::Quaternion::Type>;
extern template class GameEventDebug<Kinds::Color::Type>;
extern template class GameEventDebug<Kinds::Color32::Type>;
extern template class GameEventDebug<Kinds::AnimationCurve::Type>;

// Variables (ChannelInstancesVariables.cpp).
extern template class VariableBase<Kinds::Bool::Type>;
extern template class VariableBase<Kinds::Int::Type>;
extern template class VariableBase<Kinds::Float::Type>;
extern template class VariableBase<Kinds::String::Type>;
extern template class VariableBase<Kinds::SceneNode::Type>;
extern template class VariableBase<Kinds::Component::Type>;
extern template class VariableBase<Kinds::Object::Type>;
extern template class VariableBase<Kinds::Sprite::Type>;
extern template class VariableBase<Kinds::Byte::Type>;
extern template class VariableBase<Kinds::SByte::Type>;
extern template class VariableBase<Kinds::Short::Type>;
extern template class VariableBase<Kinds::UShort::Type>;
extern template class VariableBase<Kinds::Long::Type>;
extern template class VariableBase<Kinds::ULong::Type>;
extern template class VariableBase<Kinds::Double::Type>;
extern template class VariableBase<Kinds::Char::Type>;
extern template class VariableBase<Kinds::UInt::Type>;
extern template class VariableBase<Kinds::Vector2::Type>;
extern template class VariableBase<Kinds::Vector3::Type>;
extern template class VariableBase<Kinds::Vector4::Type>;
extern template class VariableBase<Kinds::Quaternion::Type>;
extern template class VariableBase<Kinds::Color::Type>;
extern template class VariableBase<Kinds::Color32::Type>;
extern template class VariableBase<Kinds::AnimationCurve::Type>;

// Run-time and stored variables (ChannelInstancesRuntime.cpp).
extern template class RuntimeVariableBase<Kinds::Bool::Type>;
extern template class RuntimeVariableBase<Kinds::Int::Type>;
extern template class RuntimeVariableBase<Kinds::Float::Type>;
extern template class RuntimeVariableBase<Kinds::String::Type>;
extern template class RuntimeVariableBase<Kinds::SceneNode::Type>;
extern template class RuntimeVariableBase<Kinds::Component::Type>;
extern template class RuntimeVariableBase<Kinds::Object::Type>;
extern template class RuntimeVariableBase<Kinds::Sprite::Type>;
extern template class RuntimeVariableBase<Kinds::Byte::Type>;
extern template class RuntimeVariableBase<Kinds::SByte::Type>;
extern template class RuntimeVariableBase<Kinds::Short::Type>;
extern template class RuntimeVariableBase<Kinds::UShort::Type>;
extern template class RuntimeVariableBase<Kinds::Long::Type>;
extern template class RuntimeVariableBase<Kinds::ULong::Type>;
extern template class RuntimeVariableBase<Kinds::Double::Type>;
extern template class RuntimeVariableBase<Kinds::Char::Type>;
extern template class RuntimeVariableBase<Kinds::UInt::Type>;
extern template class RuntimeVariableBase<Kinds::Vector2::Type>;
extern template class RuntimeVariableBase<Kinds::Vector3::Type>;
extern template class RuntimeVariableBase<Kinds::Vector4::Type>;
extern template class RuntimeVariableBase<Kinds::Quaternion::Type>;
extern template class RuntimeVariableBase<Kinds::Color::Type>;
extern template class RuntimeVariableBase<Kinds::Color32::Type>;
extern template class RuntimeVariableBase<Kinds::AnimationCurve::Type>;

extern template class StoredVariableBase<Kinds::Int::Type>;
extern template class StoredVariableBase<Kinds::Float::Type>;
extern template class StoredVariableBase<Kinds::String::Type>;

// Collections: a variable of a list of the value type (ChannelInstancesCollectionVariables.cpp,
// ChannelInstancesCollections.cpp).

extern template class VariableBase<std::vector<Kinds::Bool::Type>>;
extern template class VariableBase<std::vector<Kinds::Int::Type>>;
extern template class VariableBase<std::vector<Kinds::Float::Type>>;
extern template class VariableBase<std::vector<Kinds::String::Type>>;
extern template class VariableBase<std::vector<Kinds::SceneNode::Type>>;
extern template class VariableBase<std::vector<Kinds::Object::Type>>;
extern template class VariableBase<std::vector<Kinds::Byte::Type>>;
extern template class VariableBase<std::vector<Kinds::SByte::Type>>;
extern template class VariableBase<std::vector<Kinds::Short::Type>>;
extern template class VariableBase<std::vector<Kinds::UShort::Type>>;
extern template class VariableBase<std::vector<Kinds::Long::Type>>;
extern template class VariableBase<std::vector<Kinds::ULong::Type>>;
extern template class VariableBase<std::vector<Kinds::Double::Type>>;
extern template class VariableBase<std::vector<Kinds::Char::Type>>;
extern template class VariableBase<std::vector<Kinds::UInt::Type>>;
extern template class VariableBase<std::vector<Kinds::Vector2::Type>>;
extern template class VariableBase<std::vector<Kinds::Vector3::Type>>;
extern template class VariableBase<std::vector<Kinds::Vector4::Type>>;
extern template class VariableBase<std::vector<Kinds::Quaternion::Type>>;
extern template class VariableBase<std::vector<Kinds::Color::Type>>;
extern template class VariableBase<std::vector<Kinds::Color32::Type>>;

extern template class CollectionBase<Kinds::Bool::Type>;
extern template class CollectionBase<Kinds::Int::Type>;
extern template class CollectionBase<Kinds::Float::Type>;
extern template class CollectionBase<Kinds::String::Type>;
extern template class CollectionBase<Kinds::SceneNode::Type>;
extern template class CollectionBase<Kinds::Object::Type>;
extern template class CollectionBase<Kinds::Byte::Type>;
extern template class CollectionBase<Kinds::SByte::Type>;
extern template class CollectionBase<Kinds::Short::Type>;
extern template class CollectionBase<Kinds::UShort::Type>;
extern template class CollectionBase<Kinds::Long::Type>;
extern template class CollectionBase<Kinds::ULong::Type>;
extern template class CollectionBase<Kinds::Double::Type>;
extern template class CollectionBase<Kinds::Char::Type>;
extern template class CollectionBase<Kinds::UInt::Type>;
extern template class CollectionBase<Kinds::Vector2::Type>;
extern template class CollectionBase<Kinds::Vector3::Type>;
extern template class CollectionBase<Kinds::Vector4::Type>;
extern template class CollectionBase<Kinds::Quaternion::Type>;
extern template class CollectionBase<Kinds::Color::Type>;
extern template class CollectionBase<Kinds::Color32::Type>;

}  // namespace Tesk::Tools
