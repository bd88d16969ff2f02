// The collection template, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

// Compiles the collection template for each element type. An explicit instantiation compiles each
// member even if nobody calls it, so an element type must support them all: IndexOf, and through
// it Contains and Remove, needs ==, while Item and CopyTo need copying.
template class CollectionBase<Kinds::Bool::Type>;
template class CollectionBase<Kinds::Int::Type>;
template class CollectionBase<Kinds::Float::Type>;
template class CollectionBase<Kinds::String::Type>;
template class CollectionBase<Kinds::SceneNode::Type>;
template class CollectionBase<Kinds::Object::Type>;
template class CollectionBase<Kinds::Byte::Type>;
// Each line must name a distinct C++ type: two kinds sharing one Type would instantiate the same
// class twice.
template class CollectionBase<Kinds::SByte::Type>;
template class CollectionBase<Kinds::Short::Type>;
template class CollectionBase<Kinds::UShort::Type>;
template class CollectionBase<Kinds::Long::Type>;
template class CollectionBase<Kinds::ULong::Type>;
template class CollectionBase<Kinds::Double::Type>;
template class CollectionBase<Kinds::Char::Type>;
template class CollectionBase<Kinds::UInt::Type>;
template class CollectionBase<Kinds::Vector2::Type>;
template class CollectionBase<Kinds::Vector3::Type>;
template class CollectionBase<Kinds::Vector4::Type>;
template class CollectionBase<Kinds::Quaternion::Type>;
template class CollectionBase<Kinds::Color::Type>;
template class CollectionBase<Kinds::Color32::Type>;

}  // namespace Tesk::Tools
