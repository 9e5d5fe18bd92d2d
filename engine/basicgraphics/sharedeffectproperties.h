// A property set shared through SmartPtr: what meshes build from their property definitions, and what each
// geometry's own set defers to as its parent.
#pragma once

#include "engine/basicgraphics/effectpropertyset.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class SharedEffectProperties : public EffectPropertySet, public ReferenceCountedInterface
{
public:
    // An empty set without a parent; Init builds it.
    SharedEffectProperties() = default;
    // Built from the definitions in [first, last) below parent (may be null).
    SharedEffectProperties(const EffectPropertyDefinition* first, const EffectPropertyDefinition* last,
                           SmartPtr<SharedEffectProperties> parent);
    // Built from four definitions below parent (may be null).
    SharedEffectProperties(const EffectPropertyDefinition (&definitions)[4],
                           SmartPtr<SharedEffectProperties> parent);
    ~SharedEffectProperties() override = default;
};
} // namespace Vellum
