// The event templates and their debug raise, made once for every value type (ChannelInstances.h).
#include "StateChannels/ChannelInstances.h"

namespace Tesk::Tools {

template class GameEventBase<Kinds::Bool::Type>;
template class GameEventBase<Kinds::Int::Type>;
template class GameEventBase<Kinds::Float::Type>;
template class GameEventBase<Kinds::String::Type>;
template class GameEventBase<Kinds::SceneNode::Type>;
template class GameEventBase<Kinds::Component::Type>;
template class GameEventBase<Kinds::Object::Type>;
template class GameEventBase<Kinds::Sprite::Type>;
template class GameEventBase<Kinds::Byte::Type>;
template class GameEventBase<Kinds::SByte::Type>;
template class GameEventBase<Kinds::Short::Type>;
template class GameEventBase<Kinds::UShort::Type>;
template class GameEventBase<Kinds::Long::Type>;
template class GameEventBase<Kinds::ULong::Type>;
template class GameEventBase<Kinds::Double::Type>;
template class GameEventBase<Kinds::Char::Type>;
template class GameEventBase<Kinds::UInt::Type>;
template class GameEventBase<Kinds::Vector2::Type>;
template class GameEventBase<Kinds::Vector3::Type>;
template class GameEventBase<Kinds::Vector4::Type>;
template class GameEventBase<Kinds::Quaternion::Type>;
template class GameEventBase<Kinds::Color::Type>;
template class GameEventBase<Kinds::Color32::Type>;
template class GameEventBase<Kinds::AnimationCurve::Type>;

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
template class GameEventDebug<Kinds::Vector2::Type>;
template class GameEventDebug<Kinds::Vector3::Type>;
template class GameEventDebug<Kinds::Vector4::Type>;
template class GameEventDebug<Kinds::Quaternion::Type>;
template class GameEventDebug<Kinds::Color::Type>;
template class GameEventDebug<Kinds::Color32::Type>;
template class GameEventDebug<Kinds::AnimationCurve::Type>;

}  // namespace Tesk::Tools
