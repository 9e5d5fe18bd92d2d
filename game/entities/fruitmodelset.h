// The models of one fruit type (two halves, the whole fruit, an optional outline) and the handles of their
// "DiffuseMap" properties, through which drawing code swaps a model's skin. Built and owned by the fruit
// list's model loader (fruitlist.h).
#pragma once

#include "engine/basicgraphics/effectproperty.h"
#include "engine/mesh/model.h"
#include "engine/types/smartptr.h"

namespace Pulpstrike
{
struct FruitModelSet
{
    enum Slot
    {
        kPiece1,
        kPiece2,
        kSingle,
        kOutline,
        kSlotCount
    };

    // Null where the model is missing. A handle lives in its model and is null without the model.
    Vellum::SmartPtr<Vellum::Model> models[kSlotCount];
    Vellum::EffectProperty* diffuseMaps[kSlotCount] = {};
};
} // namespace Pulpstrike
