// The mesh factory's shared pieces: the default vertex layout, the default effect group and the material
// property definitions.
#include "engine/mesh/meshfactory.h"

#include "engine/basicgraphics/effectcache.h"
#include "engine/debug/debugreport.h"
#include "engine/mesh/meshvertex.h"

#include <cstddef>

namespace Vellum
{
// Builds the tables and the effect group that the mesh builders share, each kept in a
// function-local static. The vertex layout and the property definitions are fixed and filled on
// first use. The effect group depends on a load: the effect is asked for on every call, and the
// group is made only after a load succeeds. A failed load therefore leaves the static group as it
// was, and the next call tries again.
const std::vector<VertexElement>& MeshFactory::GetDefaultVertexLayout()
{
    // offsetof ties each element to the field of MeshVertex it describes, so moving a field moves
    // its offset too. The component counts are written by hand and must follow a change of a
    // field's size.
    static const std::vector<VertexElement> s_layout = {
        VertexElement(GetStandardVertexElementName(StandardVertexElement::Position), 3, VertexElement::Float,
                      u32(offsetof(MeshVertex, position))),
        VertexElement(GetStandardVertexElementName(StandardVertexElement::Normal), 3, VertexElement::Float,
                      u32(offsetof(MeshVertex, normal))),
        VertexElement(GetStandardVertexElementName(StandardVertexElement::TexCoord0), 2, VertexElement::Float,
                      u32(offsetof(MeshVertex, uv))),
        VertexElement(GetStandardVertexElementName(StandardVertexElement::Diffuse), 4, VertexElement::Float,
                      u32(offsetof(MeshVertex, colour))),
    };
    return s_layout;
}

SmartPtr<EffectGroup> MeshFactory::GetDefaultEffectGroup(const std::vector<VertexElement>& /*layout*/)
{
    static SmartPtr<EffectGroup> s_group;
    const SmartPtr<Effect> effect = GetEffectCache().Get(AsciiString(kDefaultEffectName), false);
    if (!effect)
    {
        DEBUG_LOG("MeshFactory::GetDefaultEffectGroup> the effect '%s' cannot be loaded", kDefaultEffectName);
        return SmartPtr<EffectGroup>();
    }
    // Callers share this one group; later calls check that the effect still loads but do not
    // replace it.
    if (!s_group)
    {
        // The constructor takes a pointer range, here the single local effect.
        s_group = MakeSmartPtr(new EffectGroup(&effect, &effect + 1));
    }
    return s_group;
}

const EffectPropertyDefinition* MeshFactory::GetMaterialPropertyDefinitions()
{
    // The array size and the number of entries must both stay at kMaterialPropertyCount, since
    // callers form the end of the range from it.
    static const EffectPropertyDefinition s_definitions[kMaterialPropertyCount] = {
        EffectPropertyDefinition(Immutable<std::string>(std::string("DiffuseMap")), 7, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("UVWOffset")), 5, 3),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Alpha")), 1, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Ambience")), 5, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Diffuse")), 5, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("SelfIllum")), 5, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Specular")), 5, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("SpecularStrength")), 1, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("IsLit")), 2, 1),
    };
    return s_definitions;
}
} // namespace Vellum
