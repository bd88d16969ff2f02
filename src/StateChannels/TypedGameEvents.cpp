// The event kinds, made once (ChannelInstances.h).
#include "StateChannels/TypedGameEvents.h"

namespace Tesk::Tools {

// The list matches the extern lines of the header kind for kind, and both have to change together.
// Instantiating a class here also runs its static_assert, so a kind whose row has no event fails
// in this file even if nothing else uses it.
template class GameEventOf<Kinds::Bool>;
template class GameEventOf<Kinds::Int>;
template class GameEventOf<Kinds::Float>;
template class GameEventOf<Kinds::String>;
template class GameEventOf<Kinds::SceneNode>;
template class GameEventOf<Kinds::Object>;
// SceneNode and Transform both carry a node, yet each needs its own line because they are
// different classes.
template class GameEventOf<Kinds::Transform>;
template class GameEventOf<Kinds::Sprite>;
template class GameEventOf<Kinds::Byte>;
template class GameEventOf<Kinds::SByte>;
template class GameEventOf<Kinds::Short>;
template class GameEventOf<Kinds::UShort>;
template class GameEventOf<Kinds::Long>;
template class GameEventOf<Kinds::ULong>;
template class GameEventOf<Kinds::Double>;
template class GameEventOf<Kinds::Char>;
template class GameEventOf<Kinds::UInt>;
template class GameEventOf<Kinds::Vector2>;
template class GameEventOf<Kinds::Vector3>;
template class GameEventOf<Kinds::Vector4>;
template class GameEventOf<Kinds::Quaternion>;
template class GameEventOf<Kinds::Color>;
template class GameEventOf<Kinds::Color32>;
template class GameEventOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
