// The debug raise of events, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

// Compiles the event debug template for each value type an event can carry here. The set is wider
// than that of the collections, since it includes Sprite and AnimationCurve, but unlike the
// variables it has no Component entry.
template class GameEventDebug<Kinds::Bool::Type>;
template class GameEventDebug<Kinds::Int::Type>;
template class GameEventDebug<Kinds::Float::Type>;
template class GameEventDebug<Kinds::String::Type>;
template class GameEventDebug<Kinds::SceneNode::Type>;
template class GameEventDebug<Kinds::Object::Type>;
template class GameEventDebug<Kinds::Sprite::Type>;
template class GameEventDebug<Kinds::Byte::Type>;
template class GameEventDebug<Kinds::SByte::Type>;
template class GameEventDebug<Kinds::Short::Type>;
template class GameEventDebug<Kinds::UShort::Type>;
template class GameEventDebug<Kinds::Long::Type>;
template class GameEventDebug<Kinds::ULong::Type>;
template class GameEventDebug<Kinds::Double::Type>;
template class GameEventDebug<Kinds::Char::Type>;
template class GameEventDebug<Kinds::UInt::Type>;
// The order of the lines has no effect; what counts is that a type is explicitly instantiated once
// in the whole program, so the same line must not be repeated in another source file.
template class GameEventDebug<Kinds::Vector2::Type>;
template class GameEventDebug<Kinds::Vector3::Type>;
template class GameEventDebug<Kinds::Vector4::Type>;
template class GameEventDebug<Kinds::Quaternion::Type>;
template class GameEventDebug<Kinds::Color::Type>;
template class GameEventDebug<Kinds::Color32::Type>;
template class GameEventDebug<Kinds::AnimationCurve::Type>;

}  // namespace Tesk::Tools
