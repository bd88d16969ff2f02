// The variable template, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

// Compiles the variable template for single values; lists of values are instantiated in
// ChannelInstancesCollectionVariables.cpp. Component, Sprite and AnimationCurve are found here but
// not among the lists.
template class VariableBase<Kinds::Bool::Type>;
template class VariableBase<Kinds::Int::Type>;
template class VariableBase<Kinds::Float::Type>;
template class VariableBase<Kinds::String::Type>;
template class VariableBase<Kinds::SceneNode::Type>;
template class VariableBase<Kinds::Component::Type>;
template class VariableBase<Kinds::Object::Type>;
template class VariableBase<Kinds::Sprite::Type>;
template class VariableBase<Kinds::Byte::Type>;
template class VariableBase<Kinds::SByte::Type>;
template class VariableBase<Kinds::Short::Type>;
template class VariableBase<Kinds::UShort::Type>;
template class VariableBase<Kinds::Long::Type>;
template class VariableBase<Kinds::ULong::Type>;
template class VariableBase<Kinds::Double::Type>;
template class VariableBase<Kinds::Char::Type>;
template class VariableBase<Kinds::UInt::Type>;
template class VariableBase<Kinds::Vector2::Type>;
template class VariableBase<Kinds::Vector3::Type>;
template class VariableBase<Kinds::Vector4::Type>;
template class VariableBase<Kinds::Quaternion::Type>;
template class VariableBase<Kinds::Color::Type>;
template class VariableBase<Kinds::Color32::Type>;
// Instantiation also compiles the members no caller uses, so a value type that lacks an operation
// the template needs stops the build in this file, not at the first use somewhere else.
template class VariableBase<Kinds::AnimationCurve::Type>;

}  // namespace Tesk::Tools
