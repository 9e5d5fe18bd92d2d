// Effects and the reading of their records from effect files.
#include "engine/basicgraphics/effect.h"

#include "engine/file/datastreamreader.h"

#include <vector>

namespace Vellum
{
// Builds an Effect from one record of a data stream. The record runs name, counted platform
// blocks, debug records; each block is copied out and handed to ReadPlatformData through a reader
// of its own, so the platform part cannot disturb the position of the main one. The operators
// overloaded here let a reader fill effects and their nested records.
Effect::Effect() = default;

Effect::~Effect() = default;

void Effect::Read(DataStreamReader& reader, SmartPtr<Effect>& out)
{
    out = MakeSmartPtr(new Effect());
    Effect& effect = *out;
    reader >> effect.m_name;

    u32 platformCount = 0;
    reader >> platformCount;
    std::vector<u8> block;
    // Testing the error in the condition keeps a damaged count from spinning through iterations
    // that have nothing left to read.
    for (u32 i = 0; i < platformCount && !reader.ReadError(); ++i)
    {
        u8 fourCC[4] = {};
        reader.Read(fourCC, 4);
        u32 platformSize = 0;
        reader >> platformSize;
        if (reader.ReadError())
        {
            break;
        }
        // The platform part sees at most the bytes that are there; the main reader moves on by exactly
        // platformSize, whatever the platform part consumed.
        const u32 available = platformSize < reader.GetRemaining() ? platformSize : reader.GetRemaining();
        block.resize(available);
        reader.Read(block.data(), available);
        DataStreamReader platformData(block.data(), available, reader.GetEndianMarker());
        effect.ReadPlatformData(FourCCFromBytes(fourCC), platformData);
        if (platformSize > available)
        {
            // Reached only by a cut-off record: with 100 bytes announced and 60 left, 60 were read
            // and 40 are still to be skipped.
            reader.Skip(platformSize - available);
        }
    }
    effect.m_debugInfo.clear();
    reader >> effect.m_debugInfo;
}

DataStreamReader& operator>>(DataStreamReader& reader, SmartPtr<Effect>& effect)
{
    Effect::Read(reader, effect);
    return reader;
}

DataStreamReader& operator>>(DataStreamReader& reader, Effect::DebugInfo& info)
{
    reader >> info.name;
    reader >> info.propertyDefinitions;
    reader >> info.vertexElements;
    return reader;
}

DataStreamReader& operator>>(DataStreamReader& reader, EffectPropertyDefinition& definition)
{
    std::string name;
    reader >> name;
    definition.name = Immutable<std::string>(std::move(name));
    reader >> definition.count;
    reader >> definition.type;
    return reader;
}
} // namespace Vellum
