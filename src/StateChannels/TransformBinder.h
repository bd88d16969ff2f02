#pragma once
// Publishes its node's transform (the node itself: a node carries its own transform here)
// through a ReferenceTransform while enabled, typically into a run-time transform variable
// that others read to find the node.
#include "StateChannels/ComponentBinderBase.h"
#include "StateChannels/TypedReferences.h"
#include "platform/core/Node.h"

namespace Tesk::Tools {

class TransformBinder final : public ComponentBinderBase<platform::Node, ReferenceTransform> {};

}  // namespace Tesk::Tools
