// The default index stream: lazy uploads of a source's indices.
#include "engine/basicgraphics/defaultindexstream.h"

namespace Vellum
{
DefaultIndexStream::DefaultIndexStream(SmartPtr<IIndexSource> source)
{
    SetSource(std::move(source));
}

DefaultIndexStream::~DefaultIndexStream()
{
    // Detaches the handler, since the source is shared and may outlive this stream.
    SetSource(nullptr);
}

void DefaultIndexStream::SetSource(SmartPtr<IIndexSource> source)
{
    // Setting the same source again neither subscribes twice nor forces another upload.
    if (source.Get() == m_source.Get())
    {
        return;
    }
    if (m_source)
    {
        // Must come before the assignment below, which drops the reference to the old source.
        m_source->OnDataChanged.Remove(this, &DefaultIndexStream::OnSourceDataChanged);
    }
    m_source = std::move(source);
    m_dirty = true;
    if (m_source)
    {
        m_source->OnDataChanged.Add(this, &DefaultIndexStream::OnSourceDataChanged);
    }
}

void DefaultIndexStream::OnSourceDataChanged(IIndexSource&)
{
    // Only marks the data stale, so several changes between two Update() calls cost one upload.
    m_dirty = true;
}

bool DefaultIndexStream::IsDynamic() const
{
    return m_source ? m_source->IsDynamic() : false;
}

u32 DefaultIndexStream::GetBytesPerIndex() const
{
    // Without a source, 2 matches the empty upload in Update().
    return m_source ? m_source->GetBytesPerIndex() : 2;
}

u32 DefaultIndexStream::GetIndexCount() const
{
    return m_source ? m_source->GetIndexCount() : 0;
}

u32 DefaultIndexStream::PrimitiveType() const
{
    return m_source ? m_source->PrimitiveType() : u32(Primitive::Triangles);
}

void DefaultIndexStream::Update()
{
    if (!m_dirty)
    {
        return;
    }
    if (m_source)
    {
        // The locked pointer is handed over before UnlockData() ends the access.
        SetIndexData(m_source->LockData(), m_source->GetBytesPerIndex(), m_source->GetIndexCount());
        m_source->UnlockData();
    }
    else
    {
        SetIndexData(nullptr, 2, 0);
    }
    m_dirty = false;
}

void DefaultIndexStream::OnContextRestored(DisplayManager*)
{
    // The source has not changed, but a restored context has lost its buffers, so the next
    // Update() uploads again.
    m_dirty = true;
}
} // namespace Vellum
