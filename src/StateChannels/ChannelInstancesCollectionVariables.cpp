// The variable template over lists, under the collections, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

// Compiles the variable template for lists, one explicit instantiation per element type.
// Instantiating CollectionBase<T> does not emit the members it inherits, so its base
// VariableBase<std::vector<T>> needs this set of its own. The element types here are the same ones
// ChannelInstancesCollections.cpp uses; an element type added to one list belongs in the other
// too.
template class VariableBase<std::vector<Kinds::Bool::Type>>;
template class VariableBase<std::vector<Kinds::Int::Type>>;
template class VariableBase<std::vector<Kinds::Float::Type>>;
template class VariableBase<std::vector<Kinds::String::Type>>;
template class VariableBase<std::vector<Kinds::SceneNode::Type>>;
// Component, Sprite and AnimationCurve appear among the single-value variables but have no list
// form here.
template class VariableBase<std::vector<Kinds::Object::Type>>;
template class VariableBase<std::vector<Kinds::Byte::Type>>;
template class VariableBase<std::vector<Kinds::SByte::Type>>;
template class VariableBase<std::vector<Kinds::Short::Type>>;
template class VariableBase<std::vector<Kinds::UShort::Type>>;
template class VariableBase<std::vector<Kinds::Long::Type>>;
template class VariableBase<std::vector<Kinds::ULong::Type>>;
template class VariableBase<std::vector<Kinds::Double::Type>>;
template class VariableBase<std::vector<Kinds::Char::Type>>;
template class VariableBase<std::vector<Kinds::UInt::Type>>;
template class VariableBase<std::vector<Kinds::Vector2::Type>>;
template class VariableBase<std::vector<Kinds::Vector3::Type>>;
template class VariableBase<std::vector<Kinds::Vector4::Type>>;
template class VariableBase<std::vector<Kinds::Quaternion::Type>>;
template class VariableBase<std::vector<Kinds::Color::Type>>;
template class VariableBase<std::vector<Kinds::Color32::Type>>;

}  // namespace Tesk::Tools
