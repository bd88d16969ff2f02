// The plain variable kinds, made once (ChannelInstances.h).
#include "StateChannels/TypedVariables.h"

namespace Tesk::Tools {

// Each line instantiates one plain variable class in this source file, including the compile-time
// checks in its class body. Transform and Component are not in the list, although both have a
// run-time variable; a Transform reference therefore links to the run-time kind.
template class VariableOf<Kinds::Bool>;
template class VariableOf<Kinds::Int>;
template class VariableOf<Kinds::Float>;
template class VariableOf<Kinds::String>;
template class VariableOf<Kinds::SceneNode>;
template class VariableOf<Kinds::Object>;
template class VariableOf<Kinds::Sprite>;
template class VariableOf<Kinds::Byte>;
template class VariableOf<Kinds::SByte>;
template class VariableOf<Kinds::Short>;
template class VariableOf<Kinds::UShort>;
template class VariableOf<Kinds::Long>;
template class VariableOf<Kinds::ULong>;
template class VariableOf<Kinds::Double>;
template class VariableOf<Kinds::Char>;
template class VariableOf<Kinds::UInt>;
template class VariableOf<Kinds::Vector2>;
template class VariableOf<Kinds::Vector3>;
template class VariableOf<Kinds::Vector4>;
template class VariableOf<Kinds::Quaternion>;
template class VariableOf<Kinds::Color>;
template class VariableOf<Kinds::Color32>;
// AnimationCurve has a plain variable, a run-time variable and a typed event, but no collection.
template class VariableOf<Kinds::AnimationCurve>;

}  // namespace Tesk::Tools
