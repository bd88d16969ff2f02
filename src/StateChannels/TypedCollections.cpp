// The collection kinds, made once (ChannelInstances.h).
#include "StateChannels/TypedCollections.h"

namespace Tesk::Tools {

// Each line is an explicit instantiation definition and supplies what the matching extern line in
// the header promises, so the two lists have to name the same kinds. A kind with only the extern
// line would compile in its users and could then fail at link time with unresolved symbols.
template class CollectionOf<Kinds::Bool>;
template class CollectionOf<Kinds::Int>;
template class CollectionOf<Kinds::Float>;
template class CollectionOf<Kinds::String>;
template class CollectionOf<Kinds::SceneNode>;
template class CollectionOf<Kinds::Object>;
template class CollectionOf<Kinds::Byte>;
template class CollectionOf<Kinds::SByte>;
template class CollectionOf<Kinds::Short>;
template class CollectionOf<Kinds::UShort>;
template class CollectionOf<Kinds::Long>;
template class CollectionOf<Kinds::ULong>;
template class CollectionOf<Kinds::Double>;
template class CollectionOf<Kinds::Char>;
template class CollectionOf<Kinds::UInt>;
template class CollectionOf<Kinds::Vector2>;
template class CollectionOf<Kinds::Vector3>;
template class CollectionOf<Kinds::Vector4>;
template class CollectionOf<Kinds::Quaternion>;
template class CollectionOf<Kinds::Color>;
template class CollectionOf<Kinds::Color32>;

}  // namespace Tesk::Tools
