// The engine's index stream over a CPU-side index source: marks itself dirty when the source changes or the
// GL context is rebuilt, and uploads at the next Update, which the geometry draw calls before drawing.
#pragma once

#include "engine/basicgraphics/iindexsource.h"
#include "engine/basicgraphics/iindexstream.h"

namespace Vellum
{
// Created by the mesh and model loaders, one per index source, and held through SmartPtr. Render (main)
// thread only; Update needs a current GL context.
class DefaultIndexStream : public IIndexStream
{
public:
    explicit DefaultIndexStream(SmartPtr<IIndexSource> source);
    ~DefaultIndexStream() override;
    DefaultIndexStream(const DefaultIndexStream&) = delete;
    DefaultIndexStream& operator=(const DefaultIndexStream&) = delete;

    // Takes another source and marks the stream dirty; the same source again changes nothing.
    void SetSource(SmartPtr<IIndexSource> source);
    const SmartPtr<IIndexSource>& GetSource() const { return m_source; }

    // The source's answers; without a source: false, 2 bytes, no indices, triangles.
    bool IsDynamic() const override;
    u32 GetBytesPerIndex() const override;
    u32 GetIndexCount() const override;
    u32 PrimitiveType() const override;

    // When dirty, uploads the source's indices (see SetIndexData) and becomes clean.
    void Update() override;
    bool IsDirty() const { return m_dirty; }

    // The new context is current: the next Update uploads.
    void OnContextRestored(DisplayManager* displayManager) override;

    // Listener on the source's OnDataChanged: marks the stream dirty.
    void OnSourceDataChanged(IIndexSource& sender);

private:
    bool m_dirty = true;
    SmartPtr<IIndexSource> m_source;
};
} // namespace Vellum
