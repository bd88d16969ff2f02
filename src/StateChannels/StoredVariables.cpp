// The stored variable kinds, made once (ChannelInstances.h).
#include "StateChannels/StoredVariables.h"

namespace Tesk::Tools {

template class StoredVariableOf<Kinds::Int>;
template class StoredVariableOf<Kinds::Float>;
template class StoredVariableOf<Kinds::String>;

}  // namespace Tesk::Tools
