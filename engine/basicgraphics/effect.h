// A named shader effect: on this platform one linked program, the passes that feed its vertex inputs and the
// definitions of its settable uniforms (the GLES2 part), plus the effect's name, the hash the effect cache
// keys it by, and the descriptive records an effect file carries.
#pragma once

#include "engine/basicgraphics/effectpropertydefinition.h"
#include "engine/basicgraphics/gles2/effect_gles2.h"
#include "engine/types/referencecounter.h"

#include <string>
#include <vector>

namespace Vellum
{
// Shared through SmartPtr<Effect> by effect groups and the effect cache. Main thread only.
class Effect : public Effect_GLES2, public ReferenceCountedInterface
{
public:
    // Descriptive data of an effect file; kept with the effect, read by nothing.
    struct DebugInfo
    {
        std::string name;
        std::vector<EffectPropertyDefinition> propertyDefinitions;
        std::vector<VertexElementBase> vertexElements;
    };

    // No passes, no definitions, program index 0, an empty name.
    Effect();
    ~Effect() override;

    // Creates a new effect into out at once and fills it from one effect record of an effect file (name,
    // platform blocks, debug records). A failed read leaves out holding the partly read effect and the
    // reader's error set.
    static void Read(DataStreamReader& reader, SmartPtr<Effect>& out);

    const std::string& GetName() const { return m_name; }
    // Names the effect. A group keeps its effects sorted by the names they had when added, so name an effect
    // before adding it to one.
    void SetName(const std::string& name) override { m_name = name; }
    // The case-insensitive hash of the name the effect cache created it for; 0 otherwise.
    u32 GetNameHash() const { return m_nameHash; }
    void SetNameHash(u32 hash) { m_nameHash = hash; }
    const std::vector<DebugInfo>& GetDebugInfo() const { return m_debugInfo; }

private:
    std::vector<DebugInfo> m_debugInfo;
    std::string m_name;
    u32 m_nameHash = 0;
};

// The records of an effect file, in its byte order.
DataStreamReader& operator>>(DataStreamReader& reader, SmartPtr<Effect>& effect);
DataStreamReader& operator>>(DataStreamReader& reader, Effect::DebugInfo& info);
// Name, count, then type (the count comes first in the file).
DataStreamReader& operator>>(DataStreamReader& reader, EffectPropertyDefinition& definition);
} // namespace Vellum
