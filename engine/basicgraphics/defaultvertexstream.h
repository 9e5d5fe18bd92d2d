// The engine's vertex stream over a CPU-side vertex source: derives an all-float layout from the source's
// elements, converts the source's bytes into it when they are not already in it, and uploads the result to
// the GL buffer whenever the source changes and after a GL context rebuild.
#pragma once

#include "engine/basicgraphics/ivertexsource.h"
#include "engine/basicgraphics/ivertexstream.h"

#include <vector>

namespace Vellum
{
// Created by the mesh and model loaders, one per vertex source, and held through SmartPtr. Uploads eagerly:
// on construction, on every change of the source and on a context restore, so a GL context must be current
// then. Render (main) thread only.
class DefaultVertexStream : public IVertexStream
{
public:
    explicit DefaultVertexStream(SmartPtr<IVertexSource> source);
    ~DefaultVertexStream() override;
    DefaultVertexStream(const DefaultVertexStream&) = delete;
    DefaultVertexStream& operator=(const DefaultVertexStream&) = delete;

    // Detaches from the current source and attaches to this one (also when it is the same), then rebuilds the
    // layout and uploads. A null source leaves the layout and the GL buffer as they were.
    void SetSource(SmartPtr<IVertexSource> source);
    const SmartPtr<IVertexSource>& GetSource() const { return m_source; }

    // The source's vertex count; 0 without a source.
    u32 GetVertexCount() const override;
    // Bytes per vertex of the float layout.
    u32 GetStride() const override { return m_stride; }
    // Vertex count times the float stride.
    u32 GetDataSize() const override;
    // Nothing to do: the stream uploads whenever its source changes.
    void Update() override {}
    const std::vector<VertexElement_GLES2>& GetElements() const override { return m_floatElements; }

    // Whether the source's bytes are converted on upload (false when they are already packed floats in the
    // float layout's order and stride).
    bool NeedsConversion() const { return m_needsConversion; }
    // The converted floats of the last converting upload (null before one), GetFloatDataSize() bytes.
    const float* GetFloatData() const { return m_floatBuffer; }
    u32 GetFloatDataSize() const { return m_floatBufferSize; }

    // The new context is current: uploads again.
    void OnContextRestored(DisplayManager* displayManager) override;

    // Listeners on the source's events; a sender other than the current source is reported and ignored.
    void OnSourceFormatChanged(IVertexSource& sender);
    void OnSourceDataChanged(IVertexSource& sender);

    // The float value of an IEEE 754 half-precision number.
    static float HalfToFloat(u16 half);

private:
    // Derives the float layout from the source's elements, fires OnChanged and, unless deferUpload, uploads.
    void RebuildFormat(bool deferUpload);
    void Upload();
    // Fills the float buffer from the source's bytes; reads nothing outside them.
    void Convert(const u8* data, u32 sourceSize);
    void Detach();

    u32 m_stride = 0;
    float* m_floatBuffer = nullptr; // owned, m_floatBufferSize bytes
    u32 m_floatBufferSize = 0;
    std::vector<VertexElement_GLES2> m_floatElements;
    SmartPtr<IVertexSource> m_source;
    bool m_needsConversion = false;
};
} // namespace Vellum
