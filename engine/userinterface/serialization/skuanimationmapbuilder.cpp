// Building a component's animation map from the named animations collected.
#include "engine/userinterface/serialization/skuanimationmapbuilder.h"

namespace Vellum::QuillUI::Serialization
{
SerializedPacketAnimationMap SkuAnimationMapBuilder::Build() const
{
    SerializedPacketAnimationMap map;
    SerializedPacketArray<SerializedPacketSkuAnimationMap> animations = ToArray();
    map.body.animations.Move(animations);
    return map;
}
} // namespace Vellum::QuillUI::Serialization
