// The default vertex stream: the float layout of a source's elements, the conversion of the source's bytes
// into it, and the uploads that keep the GL buffer in step with the source.
#include "engine/basicgraphics/defaultvertexstream.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// Keeps a GL vertex buffer in step with its source by presenting every element as floats.
// Attaching a source registers two listeners, derives the float layout and uploads; a later format
// event repeats the last two steps, a data event only the upload. Upload passes the source's bytes
// straight on when they already match the layout, and otherwise has Convert fill an owned float
// buffer first. The layout has to be derived before an upload, since m_stride gives the size and
// m_needsConversion helps choose the path.
DefaultVertexStream::DefaultVertexStream(SmartPtr<IVertexSource> source)
{
    SetSource(std::move(source));
}

DefaultVertexStream::~DefaultVertexStream()
{
    // Passing null unregisters both listeners; a source that others still hold would otherwise
    // call into a destroyed stream.
    SetSource(nullptr);
    m_source = nullptr;
    delete[] m_floatBuffer;
    m_floatBuffer = nullptr;
}

void DefaultVertexStream::Detach()
{
    // Removes the same object and method pairs that SetSource added, so it has to run while
    // m_source is still the source they were added to.
    if (m_source)
    {
        m_source->OnFormatChanged.Remove(this, &DefaultVertexStream::OnSourceFormatChanged);
        m_source->OnDataChanged.Remove(this, &DefaultVertexStream::OnSourceDataChanged);
    }
}

void DefaultVertexStream::SetSource(SmartPtr<IVertexSource> source)
{
    Detach();
    m_source = std::move(source);
    if (!m_source)
    {
        return;
    }
    m_source->OnFormatChanged.Add(this, &DefaultVertexStream::OnSourceFormatChanged);
    m_source->OnDataChanged.Add(this, &DefaultVertexStream::OnSourceDataChanged);
    // The rebuild is told not to upload because the next line does, which makes one upload per
    // attach instead of two.
    RebuildFormat(true);
    Upload();
}

void DefaultVertexStream::OnSourceFormatChanged(IVertexSource& sender)
{
    if (&sender != m_source.Get())
    {
        DEBUG_PANIC(
            "Got an update message from an unreferenced member. This could be due to a failure to remove "
            "the callbacks");
        return;
    }
    RebuildFormat(false);
}

void DefaultVertexStream::OnSourceDataChanged(IVertexSource& sender)
{
    if (&sender != m_source.Get())
    {
        DEBUG_PANIC(
            "Got an update message from an unreferenced member. This could be due to a failure to remove "
            "the callbacks");
        return;
    }
    Upload();
}

u32 DefaultVertexStream::GetVertexCount() const
{
    return m_source ? m_source->GetVertexCount() : 0;
}

u32 DefaultVertexStream::GetDataSize() const
{
    return GetVertexCount() * m_stride;
}

void DefaultVertexStream::OnContextRestored(DisplayManager*)
{
    Upload();
}

void DefaultVertexStream::RebuildFormat(bool deferUpload)
{
    m_floatElements.clear();
    if (m_source)
    {
        const std::vector<VertexElement>& sourceElements = m_source->GetElements();
        m_floatElements.reserve(sourceElements.size());
        u32 offset = 0;
        // Elements are packed in source order with 4 bytes per component: three floats and four
        // unsigned bytes land at offsets 0 and 12 and give a float stride of 28, against 16 in a
        // packed source.
        for (const VertexElement& element : sourceElements)
        {
            m_floatElements.emplace_back(element.Name, element.Count, offset);
            offset += element.Count * 4;
        }
        m_needsConversion = false;
        for (size_t i = 0; i < sourceElements.size(); ++i)
        {
            const VertexElement& from = sourceElements[i];
            const VertexElement_GLES2& to = m_floatElements[i];
            // One differing element is enough to convert. In that example the byte element has the
            // right offset, 12, but the wrong type.
            const bool matches =
                VertexElementBase::NamesEqual(to.Name, from.Name) && to.Offset == from.Offset &&
                (from.Type & VertexElement::TYPE_MASK) == VertexElement::Float && to.Count == from.Count;
            if (!matches)
            {
                m_needsConversion = true;
            }
        }
        // Packed floats followed by padding are not the float layout either: the GL buffer gets the float
        // stride, so such a source is converted too.
        if (m_source->GetStride() != offset)
        {
            m_needsConversion = true;
        }
    }
    m_stride = 0;
    for (const VertexElement_GLES2& element : m_floatElements)
    {
        m_stride += element.Count * 4;
    }
    OnChanged(*this);
    if (!deferUpload)
    {
        Upload();
    }
}

void DefaultVertexStream::Upload()
{
    if (!m_source)
    {
        return;
    }
    // Computed in 64 bits so that the checks below see the true size: 200,000,000 vertices of 28
    // bytes need 5,600,000,000, which 32 bits would wrap.
    const u64 needed = u64(m_source->GetVertexCount()) * m_stride;
    // Every return from here on has to unlock the source first.
    const u8* data = static_cast<const u8*>(m_source->LockData());
    const u32 sourceSize = m_source->GetDataSize();

    // The source's own bytes are uploaded only when they are the float layout and cover every vertex.
    const bool convert = m_needsConversion || data == nullptr || sourceSize < needed;
    if (!convert)
    {
        SetData(data, sourceSize);
        m_source->UnlockData();
        return;
    }
    if (needed > 0xFFFFFFFFu)
    {
        DEBUG_LOG("DefaultVertexStream::Upload> %u vertices of %u bytes do not fit one buffer; nothing is "
                  "uploaded.",
                  m_source->GetVertexCount(), m_stride);
        m_source->UnlockData();
        return;
    }

    const u32 dataSize = u32(needed);
    DEBUG_ASSERT((dataSize % sizeof(float)) == 0);
    // The buffer is reused while the size stays the same. With no vertices dataSize is 0, the
    // buffer becomes null and SetData receives null and 0.
    if (m_floatBuffer == nullptr || m_floatBufferSize != dataSize)
    {
        delete[] m_floatBuffer;
        m_floatBuffer = dataSize >= sizeof(float) ? new float[dataSize / sizeof(float)] : nullptr;
        m_floatBufferSize = dataSize;
    }
    Convert(data, sourceSize);
    SetData(m_floatBuffer, m_floatBufferSize);
    m_source->UnlockData();
}

void DefaultVertexStream::Convert(const u8* data, u32 sourceSize)
{
    const u32 floatCount = m_floatBufferSize / sizeof(float);
    if (floatCount == 0)
    {
        return;
    }
    // Every float is written: what cannot be read from the source becomes 0.
    std::memset(m_floatBuffer, 0, size_t(floatCount) * sizeof(float));

    const std::vector<VertexElement>& sourceElements = m_source->GetElements();
    const size_t elementCount =
        sourceElements.size() < m_floatElements.size() ? sourceElements.size() : m_floatElements.size();
    std::vector<u32> componentBytes(elementCount);
    for (size_t i = 0; i < elementCount; ++i)
    {
        componentBytes[i] = VertexElement::SizeOfType(sourceElements[i].Type);
    }

    const u32 vertexCount = m_source->GetVertexCount();
    const u64 sourceStride = m_source->GetStride();
    const u32 floatsPerVertex = m_stride / sizeof(float);
    bool reportedType = false;
    bool reportedRange = false;
    for (u32 j = 0; j < vertexCount; ++j)
    {
        for (size_t i = 0; i < elementCount; ++i)
        {
            const VertexElement& element = sourceElements[i];
            const u32 type = element.Type & VertexElement::TYPE_MASK;
            const u32 size = componentBytes[i];
            // Index in floats, not bytes: with 7 floats per vertex, the element at byte offset 12
            // starts for vertex 2 at 2 * 7 + 3 = 17.
            const u64 outBase = u64(j) * floatsPerVertex + m_floatElements[i].Offset / sizeof(float);
            for (u32 c = 0; c < element.Count && c < m_floatElements[i].Count; ++c)
            {
                const u64 out = outBase + c;
                // The vertex count was asked for again after the buffer was sized; this keeps a
                // larger answer from writing past its end.
                if (out >= floatCount)
                {
                    break;
                }
                // In bytes: for vertex 2, stride 16, offset 12 and one-byte components, component
                // 1 is at 2 * 16 + 12 + 1 = 45, and the source must hold at least 46 bytes.
                const u64 at = u64(j) * sourceStride + element.Offset + u64(c) * size;
                if (data == nullptr || at + size > sourceSize)
                {
                    if (!reportedRange)
                    {
                        reportedRange = true;
                        DEBUG_LOG(
                            "DefaultVertexStream::Upload> element '%s' lies outside the source's %u bytes; "
                            "it is uploaded as zeros.",
                            element.Name.IsSet() ? element.Name->c_str() : "", sourceSize);
                    }
                    continue;
                }
                const u8* component = data + at;
                float value = 0.0f;
                switch (type)
                {
                // Integers keep their numeric value and are not scaled to 0..1 or -1..1: 255
                // becomes 255.0.
                case VertexElement::UnsignedByte:
                    value = float(component[0]);
                    break;
                case VertexElement::Byte:
                    value = float(s8(component[0]));
                    break;
                case VertexElement::UnsignedShort:
                {
                    u16 v;
                    // Copied rather than cast, because a component can start at an address not
                    // aligned for its type.
                    std::memcpy(&v, component, 2);
                    value = float(v);
                    break;
                }
                case VertexElement::Short:
                {
                    s16 v;
                    std::memcpy(&v, component, 2);
                    value = float(v);
                    break;
                }
                case VertexElement::Half:
                {
                    u16 v;
                    std::memcpy(&v, component, 2);
                    value = HalfToFloat(v);
                    break;
                }
                case VertexElement::Float:
                    std::memcpy(&value, component, 4);
                    break;
                default:
                    if (!reportedType)
                    {
                        reportedType = true;
                        DEBUG_PANIC("Unknown/Unhandled vertex type in GLES2 vbo conversion");
                    }
                    break;
                }
                m_floatBuffer[out] = value;
            }
        }
    }
}

// Widens a half's 5-bit exponent and 10-bit mantissa to a float's 8 and 23 bits: mantissas move up
// by 13, and exponents are rebased by 127 - 15 = 112. Each finite half has an exact float, so
// nothing is rounded.
float DefaultVertexStream::HalfToFloat(u16 half)
{
    const u32 sign = u32(half & 0x8000u) << 16;
    const u32 exponent = (half >> 10) & 0x1Fu;
    u32 mantissa = half & 0x3FFu;
    u32 bits;
    if (exponent == 0x1Fu)
    {
        // Infinity or NaN.
        bits = sign | 0x7F800000u | (mantissa << 13);
    }
    else if (exponent != 0)
    {
        // For 0x3C00 the exponent 15 becomes 127 and the bits 0x3F800000, which is 1.0.
        bits = sign | ((exponent + 112u) << 23) | (mantissa << 13);
    }
    else if (mantissa == 0)
    {
        // Keeps the sign of zero. Zero has to be caught before the loop below, which would never
        // find a leading one in it.
        bits = sign;
    }
    else
    {
        // A subnormal half is a normal float: shift the mantissa up to its leading one.
        u32 shifted = 0;
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            ++shifted;
        }
        mantissa &= 0x3FFu;
        // For 0x0001 ten shifts bring the one to bit 10, so the exponent is 113 - 10 = 103 and the
        // value 2 to the power -24.
        bits = sign | ((113u - shifted) << 23) | (mantissa << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace Vellum
