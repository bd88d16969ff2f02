// The run-time variable kinds, made once (ChannelInstances.h).
#include "StateChannels/TypedRuntimeVariables.h"

namespace Tesk::Tools {

// These definitions back the extern declarations in the header, one for one. Dropping a line here
// while its extern line stays can leave users of that kind with unresolved symbols at link time.
template class RuntimeVariableOf<Kinds::Bool>;
template class RuntimeVariableOf<Kinds::Int>;
template class RuntimeVariableOf<Kinds::Float>;
template class RuntimeVariableOf<Kinds::String>;
template class RuntimeVariableOf<Kinds::SceneNode>;
// Component is instantiated here although the typed events, collections and plain variables have
// no such kind, so this list cannot simply be copied from or to theirs.
template class RuntimeVariableOf<Kinds::Component>;
template class RuntimeVariableOf<Kinds::Object>;
template class RuntimeVariableOf<Kinds::Transform>;
template class RuntimeVariableOf<Kinds::Sprite>;
template class RuntimeVariableOf<Kinds::Byte>;
template class RuntimeVariableOf<Kinds::SByte>;
template class RuntimeVariableOf<Kinds::Short>;
template class RuntimeVariableOf<Kinds::UShort>;
template class RuntimeVariableOf<Kinds::Long>;
template class RuntimeVariableOf<Kinds::ULong>;
template class RuntimeVariableOf<Kinds::Double>;
template class RuntimeVariableOf<Kinds::Char>;
template class RuntimeVariableOf<Kinds::UInt>;
template class RuntimeVariableOf<Kinds::Vector2>;
template class RuntimeVariableOf<Kinds::Vector3>;
template class RuntimeVariableOf<Kinds::Vector4>;
template class RuntimeVariableOf<Kinds::Quaternion>;
template class RuntimeVariableOf<Kinds::Color>;
template class RuntimeVariableOf<Kinds::Color32>;
template class RuntimeVariableOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
