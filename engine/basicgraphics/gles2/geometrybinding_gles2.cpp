// Geometry bindings: the stream and index-stream lists and the matching of effect pass inputs to stream
// elements, built on demand and cached until something changes.
#include "engine/basicgraphics/gles2/geometrybinding_gles2.h"

#include <algorithm>

namespace Vellum
{
GeometryBinding_GLES2::GeometryBinding_GLES2() = default;

GeometryBinding_GLES2::~GeometryBinding_GLES2()
{
    // The cached bindings hold raw effect pointers, so they go before the group that keeps those
    // effects alive.
    m_effectBindings.clear();
    m_namedIndexStreams.clear();
    m_indexStream = nullptr;
    m_vertexStreams.clear();
    m_effectGroup = nullptr;
}

// The order of adding matters, because ResolveInput takes the first stream that matches. A null
// stream is accepted and skipped there.
void GeometryBinding_GLES2::AddVertexStream(SmartPtr<IVertexStream> stream)
{
    if (std::find(m_vertexStreams.begin(), m_vertexStreams.end(), stream) != m_vertexStreams.end())
    {
        return;
    }
    m_vertexStreams.push_back(std::move(stream));
    Invalidate();
}

bool GeometryBinding_GLES2::RemoveVertexStream(SmartPtr<IVertexStream> stream)
{
    const auto at = std::find(m_vertexStreams.begin(), m_vertexStreams.end(), stream);
    if (at == m_vertexStreams.end())
    {
        return false;
    }
    m_vertexStreams.erase(at);
    Invalidate();
    return true;
}

void GeometryBinding_GLES2::SetIndexStream(SmartPtr<IIndexStream> stream, const std::string& name)
{
    // An unknown name gets an empty entry here. Setting null under it then counts as no change and
    // keeps the cache.
    SmartPtr<IIndexStream>& target = name.empty() ? m_indexStream : m_namedIndexStreams[name];
    if (target.Get() != stream.Get())
    {
        target = std::move(stream);
        Invalidate();
    }
}

SmartPtr<IIndexStream> GeometryBinding_GLES2::GetIndexStream(const std::string& name) const
{
    const auto at = m_namedIndexStreams.find(name);
    return at != m_namedIndexStreams.end() ? at->second : SmartPtr<IIndexStream>();
}

// An empty list doubles as the sign that nothing is cached. The result is a reference to the cache
// itself, so pointers into it die at the next Invalidate. A group without effects leaves the list
// empty and is simply looked at again on each call.
const std::vector<GeometryBinding_GLES2::EffectBinding>& GeometryBinding_GLES2::GetEffectBindings()
{
    if (!m_effectBindings.empty() || !m_effectGroup)
    {
        return m_effectBindings;
    }
    const u32 effectCount = m_effectGroup->GetEffectCount();
    m_effectBindings.resize(effectCount);
    for (u32 i = 0; i < effectCount; ++i)
    {
        EffectBinding& effectBinding = m_effectBindings[i];
        Effect* effect = m_effectGroup->GetEffects()[i].Get();
        effectBinding.effect = effect;
        const std::vector<Effect_GLES2::Pass>& passes = effect->GetPasses();
        effectBinding.passes.resize(passes.size());
        for (size_t j = 0; j < passes.size(); ++j)
        {
            PassBinding& passBinding = effectBinding.passes[j];
            // Copied into every pass, so a later change of the unnamed stream must empty the cache
            // to be seen.
            passBinding.indexStream = m_indexStream;
            for (u32 k = 0; k < Effect_GLES2::Pass::kInputCount; ++k)
            {
                ResolveInput(passes[j].GetInput(k), passBinding.inputs[k]);
            }
        }
    }
    return m_effectBindings;
}

// Stops at the first match, searching stream by stream.
void GeometryBinding_GLES2::ResolveInput(const VertexElementBase& input, VertexInputBinding& binding) const
{
    // Resets the entry first, so an input without a match ends with zeros and no stream.
    binding = VertexInputBinding();
    for (const SmartPtr<IVertexStream>& stream : m_vertexStreams)
    {
        if (!stream)
        {
            continue;
        }
        for (const VertexElement_GLES2& element : stream->GetElements())
        {
            // An input count of 0 matches an element of 3, and 3 matches 3, but 3 against 2 fails
            // even when the names agree.
            const bool countsMatch = element.Count == input.Count || element.Count == 0 || input.Count == 0;
            if (countsMatch && VertexElementBase::NamesEqual(element.Name, input.Name))
            {
                binding.Count = element.Count;
                // A copy from build time; the draw asks the stream for its current stride instead.
                binding.stride = stream->GetStride();
                binding.Offset = element.Offset;
                binding.stream = stream;
                return;
            }
        }
    }
}
} // namespace Vellum
