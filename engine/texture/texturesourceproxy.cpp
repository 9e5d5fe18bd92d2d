// The texture source proxy: event wiring and locks that relabel the primary's picture size.
#include "engine/texture/texturesourceproxy.h"

#include "engine/texture/texturesourcelock.h"

#include <cstdio>
#include <utility>

namespace Vellum
{
// Holds a lock on the primary for as long as it lives; levels come from the primary's data.
class TextureSourceProxy::ProxyData : public TextureData
{
public:
    // The lock may fail, so IsLocked must be checked before GetLayer, which uses the held data
    // without a null test.
    explicit ProxyData(SmartPtr<TextureSource> primary) : m_lock(std::move(primary)) {}

    bool IsLocked() const { return m_lock.IsLocked(); }
    TextureData* GetPrimaryData() const { return m_lock.GetData(); }

    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override
    {
        return m_lock.GetData()->GetLayer(layer, mipMap, layerSize);
    }

private:
    // Has its own reference to the primary, so data still out after SetPrimary is unlocked on the
    // source it came from.
    TextureSourceLock m_lock;
};

TextureSourceProxy::TextureSourceProxy(SmartPtr<TextureSource> primary, SmartPtr<TextureSource> override)
{
    SetPrimary(std::move(primary));
    SetOverride(std::move(override));
}

TextureSourceProxy::TextureSourceProxy(SmartPtr<TextureSource> primary, u16 apparentWidth, u16 apparentHeight)
{
    SetPrimary(std::move(primary));
    SetApparentSize(apparentWidth, apparentHeight);
}

TextureSourceProxy::~TextureSourceProxy()
{
    // The handlers are bound to this object and the sources may outlive it, so they must be
    // removed here.
    if (m_primary)
    {
        m_primary->m_onChanged.Remove(this, &TextureSourceProxy::OnPrimaryChanged);
        m_primary->m_onRegionChanged.Remove(this, &TextureSourceProxy::OnPrimaryRegionChanged);
    }
    if (m_override)
    {
        m_override->m_onChanged.Remove(this, &TextureSourceProxy::OnOverrideChanged);
    }
}

void TextureSourceProxy::SetPrimary(SmartPtr<TextureSource> source)
{
    // Detaching comes before the assignment, while the old source is still reachable. Setting the
    // same source again thus leaves it registered once.
    if (m_primary)
    {
        m_primary->m_onChanged.Remove(this, &TextureSourceProxy::OnPrimaryChanged);
        m_primary->m_onRegionChanged.Remove(this, &TextureSourceProxy::OnPrimaryRegionChanged);
    }
    m_primary = std::move(source);
    if (m_primary)
    {
        m_primary->m_onChanged.Add(this, &TextureSourceProxy::OnPrimaryChanged);
        m_primary->m_onRegionChanged.Add(this, &TextureSourceProxy::OnPrimaryRegionChanged);
        // The primary is not locked to learn its size, so the rectangle runs to the largest s32
        // and listeners must expect it to exceed the picture.
        NotifyRegionChanged(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
    }
}

void TextureSourceProxy::SetOverride(SmartPtr<TextureSource> source)
{
    if (m_override)
    {
        m_override->m_onChanged.Remove(this, &TextureSourceProxy::OnOverrideChanged);
    }
    m_override = std::move(source);
    if (m_override)
    {
        // Region events of the override are not followed, since only its picture size is used,
        // never its pixels.
        m_override->m_onChanged.Add(this, &TextureSourceProxy::OnOverrideChanged);
    }
    if (m_primary)
    {
        // Fired after the new override is in place, so a listener that locks from its handler
        // already gets the new size.
        NotifyChanged();
    }
}

void TextureSourceProxy::SetApparentSize(u16 width, u16 height)
{
    // Both sizes must be stored before SetOverride, which fires the change event.
    m_apparentWidth = width;
    m_apparentHeight = height;
    SetOverride(SmartPtr<TextureSource>());
}

TextureData* TextureSourceProxy::Lock()
{
    if (!m_primary)
    {
        return nullptr;
    }
    u32 reportedWidth = m_apparentWidth;
    u32 reportedHeight = m_apparentHeight;
    // The size comes from the override's own data, or the primary's when the override cannot be locked.
    SmartPtr<TextureSource> sized = m_override ? m_override : SmartPtr<TextureSource>();
    TextureData* sizeData = nullptr;
    if (sized)
    {
        sizeData = sized->Lock();
        if (sizeData == nullptr)
        {
            // sized is redirected along with sizeData, so the Unlock below goes to the source that
            // produced the data.
            sized = m_primary;
            sizeData = sized->Lock();
        }
        if (sizeData == nullptr)
        {
            return nullptr;
        }
        reportedWidth = sizeData->m_info.imageWidth;
        reportedHeight = sizeData->m_info.imageHeight;
    }
    // When sized fell back to the primary, this is a second, nested lock on it.
    ProxyData* data = new ProxyData(m_primary);
    if (!data->IsLocked())
    {
        delete data;
        // No early return here: the size data, if held, must still be unlocked below.
        data = nullptr;
    }
    else
    {
        // Layers, mipmaps and the other fields stay the primary's. With a 512x256 primary and a
        // 256x128 override, the data reports 256x128 while GetLayer still serves the primary's
        // bytes.
        data->m_info = data->GetPrimaryData()->m_info;
        data->m_info.imageWidth = reportedWidth;
        data->m_info.imageHeight = reportedHeight;
    }
    if (sizeData != nullptr)
    {
        sized->Unlock(sizeData);
    }
    return data;
}

void TextureSourceProxy::Unlock(TextureData* data)
{
    // The cast is valid only for pointers from this class's Lock. Destroying the object ends its
    // lock on the primary, and null does nothing.
    delete static_cast<ProxyData*>(data);
}

u32 TextureSourceProxy::GetNameHash() const
{
    return m_primary ? m_primary->GetNameHash() : 0;
}

AsciiString TextureSourceProxy::GetFileName() const
{
    return m_primary ? m_primary->GetFileName() : AsciiString();
}

AsciiString TextureSourceProxy::Describe() const
{
    const AsciiString primary = m_primary ? m_primary->Describe() : AsciiString("<NULL>");
    // Two u16 values make at most 29 characters, as in " (apparentSize: 65535, 65535)", so the
    // text is never cut.
    char text[64];
    AsciiString described(primary);
    if (m_override)
    {
        described += " (apparentSize: ";
        described += m_override->Describe();
        described += ")";
    }
    else
    {
        std::snprintf(text, sizeof(text), " (apparentSize: %i, %i)", int(m_apparentWidth),
                      int(m_apparentHeight));
        described += text;
    }
    return described;
}

void TextureSourceProxy::OnPrimaryChanged()
{
    NotifyChanged();
}

void TextureSourceProxy::OnPrimaryRegionChanged(VellumRectangleT<s32> region)
{
    // The rectangle is passed on in the primary's pixels, not scaled to the reported size.
    NotifyRegionChanged(region.left, region.top, region.right, region.bottom);
}

void TextureSourceProxy::OnOverrideChanged()
{
    NotifyChanged();
}
} // namespace Vellum
