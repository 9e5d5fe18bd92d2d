// The data of a geometry binding: the effect group, vertex streams and index streams of one mesh part, and
// the cached result of matching every pass input of every effect to a stream element.
#pragma once

#include "engine/basicgraphics/effectgroup.h"
#include "engine/basicgraphics/iindexstream.h"
#include "engine/basicgraphics/ivertexstream.h"
#include "engine/types/referencecounter.h"

#include <map>
#include <string>
#include <vector>

namespace Vellum
{
// Where one vertex input of a pass comes from; all zeros and no stream when no stream offers it.
struct VertexInputBinding
{
    u32 Count = 0;  // components of the chosen element
    u32 stride = 0; // the chosen stream's stride at build time
    u32 Offset = 0; // the chosen element's byte offset
    SmartPtr<IVertexStream> stream;
};

// Only ever the base of GeometryBinding. Main (render) thread only.
class GeometryBinding_GLES2 : public ReferenceCountedInterface
{
public:
    struct PassBinding
    {
        // One per input of the pass, in the pass's order (position, normal, colour, two texture coordinates).
        VertexInputBinding inputs[Effect_GLES2::Pass::kInputCount];
        // The binding's unnamed index stream at build time.
        SmartPtr<IIndexStream> indexStream;
    };
    struct EffectBinding
    {
        Effect* effect = nullptr;        // kept alive by the effect group
        std::vector<PassBinding> passes; // one per pass of the effect, in its order
    };

    ~GeometryBinding_GLES2() override;

    // Appends a stream that is not listed yet (compared by object) and empties the cache; a listed one
    // changes nothing.
    void AddVertexStream(SmartPtr<IVertexStream> stream);
    // Removes a listed stream and empties the cache (true); false for a stream that is not listed.
    bool RemoveVertexStream(SmartPtr<IVertexStream> stream);
    // An empty name sets the unnamed index stream that every pass draws with; another name sets that entry of
    // the named streams (kept with the binding, used by no pass). A change empties the cache.
    void SetIndexStream(SmartPtr<IIndexStream> stream, const std::string& name = std::string());

    const SmartPtr<EffectGroup>& GetEffectGroup() const { return m_effectGroup; }
    const std::vector<SmartPtr<IVertexStream>>& GetVertexStreams() const { return m_vertexStreams; }
    const SmartPtr<IIndexStream>& GetIndexStream() const { return m_indexStream; }
    // The named index stream, or null.
    SmartPtr<IIndexStream> GetIndexStream(const std::string& name) const;

    // One effect binding per effect of the group, built when the cache is empty; empty without a group. For
    // each input the earliest added stream with a matching element wins, and within a stream the earliest
    // element (names equal, counts equal or either 0).
    const std::vector<EffectBinding>& GetEffectBindings();
    // Empties the cache; the next GetEffectBindings builds it again.
    void Invalidate() { m_effectBindings.clear(); }

protected:
    GeometryBinding_GLES2();

    SmartPtr<EffectGroup> m_effectGroup;

private:
    void ResolveInput(const VertexElementBase& input, VertexInputBinding& binding) const;

    std::vector<SmartPtr<IVertexStream>> m_vertexStreams;
    SmartPtr<IIndexStream> m_indexStream;
    std::map<std::string, SmartPtr<IIndexStream>> m_namedIndexStreams;
    std::vector<EffectBinding> m_effectBindings;
};
} // namespace Vellum
