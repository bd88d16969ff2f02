// The run-time and stored variable templates, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

// Compiles two templates: RuntimeVariableBase for the same value types as the plain variables in
// ChannelInstancesVariables.cpp, and StoredVariableBase for a much smaller set. A value type added
// to the plain variables needs its line here as well if it is to have a run-time form.
template class RuntimeVariableBase<Kinds::Bool::Type>;
template class RuntimeVariableBase<Kinds::Int::Type>;
template class RuntimeVariableBase<Kinds::Float::Type>;
template class RuntimeVariableBase<Kinds::String::Type>;
template class RuntimeVariableBase<Kinds::SceneNode::Type>;
template class RuntimeVariableBase<Kinds::Component::Type>;
template class RuntimeVariableBase<Kinds::Object::Type>;
template class RuntimeVariableBase<Kinds::Sprite::Type>;
template class RuntimeVariableBase<Kinds::Byte::Type>;
template class RuntimeVariableBase<Kinds::SByte::Type>;
template class RuntimeVariableBase<Kinds::Short::Type>;
template class RuntimeVariableBase<Kinds::UShort::Type>;
template class RuntimeVariableBase<Kinds::Long::Type>;
template class RuntimeVariableBase<Kinds::ULong::Type>;
template class RuntimeVariableBase<Kinds::Double::Type>;
template class RuntimeVariableBase<Kinds::Char::Type>;
template class RuntimeVariableBase<Kinds::UInt::Type>;
template class RuntimeVariableBase<Kinds::Vector2::Type>;
template class RuntimeVariableBase<Kinds::Vector3::Type>;
template class RuntimeVariableBase<Kinds::Vector4::Type>;
template class RuntimeVariableBase<Kinds::Quaternion::Type>;
template class RuntimeVariableBase<Kinds::Color::Type>;
template class RuntimeVariableBase<Kinds::Color32::Type>;
template class RuntimeVariableBase<Kinds::AnimationCurve::Type>;

// Only integers, floats and text get a stored form here. Being in the run-time list above does not
// give a type one: Bool and Double, for example, are run-time only, and a further stored type
// needs its own line.
template class StoredVariableBase<Kinds::Int::Type>;
template class StoredVariableBase<Kinds::Float::Type>;
template class StoredVariableBase<Kinds::String::Type>;

}  // namespace Tesk::Tools
