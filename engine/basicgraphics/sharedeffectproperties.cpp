// The constructors of shared property sets.
#include "engine/basicgraphics/sharedeffectproperties.h"

namespace Vellum
{
// Both constructors forward to Init, giving it a half-open range of definitions and moving their
// own parent reference into the call.
SharedEffectProperties::SharedEffectProperties(const EffectPropertyDefinition* first,
                                               const EffectPropertyDefinition* last,
                                               SmartPtr<SharedEffectProperties> parent)
{
    Init(first, last, std::move(parent));
}

SharedEffectProperties::SharedEffectProperties(const EffectPropertyDefinition (&definitions)[4],
                                               SmartPtr<SharedEffectProperties> parent)
{
    // The parameter type admits only arrays of four, so definitions + 4 is the exact end.
    Init(definitions, definitions + 4, std::move(parent));
}
} // namespace Vellum
