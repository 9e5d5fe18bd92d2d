// The format-converting texture source: event forwarding, target choice and convert-on-lock.
#include "engine/texture/utils/formatconversionsource.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/utils/textureconverter.h"

#include <utility>

namespace Vellum
{
// Wraps an inner source and converts its data when it is locked, choosing the target by a chooser
// if one is set and by a fixed format otherwise. LockData remembers the formats it used, and the
// setters compare against them to decide whether listeners must hear of a change. A lock ends in
// one of two states, which UnlockData tells apart: a converted copy owned here, or inner data
// whose source is kept in m_lockedSource. Both constructors set the target before the source, so
// the change fired by SetSource already sees the right target.
FormatConversionSource::FormatConversionSource(SmartPtr<TextureSource> source,
                                               const TexturePixelFormat& target)
{
    SetTargetFormat(target);
    SetSource(std::move(source));
}

FormatConversionSource::FormatConversionSource(SmartPtr<TextureSource> source, const FormatChooser& chooser)
{
    SetFormatChooser(chooser);
    SetSource(std::move(source));
}

FormatConversionSource::~FormatConversionSource()
{
    SetSource(nullptr);
    m_formatChooser.Reset();
}

// The delegates hold a plain this pointer, so the old source must drop them before it is let go;
// the destructor relies on this by setting null. The change is fired last, when listeners that
// lock again already reach the new source.
void FormatConversionSource::SetSource(SmartPtr<TextureSource> source)
{
    if (m_source == source)
    {
        return;
    }
    if (m_source)
    {
        m_source->m_onRegionChanged.Remove(this, &FormatConversionSource::OnSourceRegionChanged);
        m_source->m_onChanged.Remove(this, &FormatConversionSource::OnSourceChanged);
    }
    m_source = std::move(source);
    if (m_source)
    {
        m_source->m_onRegionChanged.Add(this, &FormatConversionSource::OnSourceRegionChanged);
        m_source->m_onChanged.Add(this, &FormatConversionSource::OnSourceChanged);
    }
    NotifyChanged();
}

void FormatConversionSource::SetTargetFormat(const TexturePixelFormat& target)
{
    m_formatChooser.Reset();
    m_targetFormat = target;
    NotifyIfTargetChanged();
}

void FormatConversionSource::SetFormatChooser(const FormatChooser& chooser)
{
    m_formatChooser = chooser;
    NotifyIfTargetChanged();
}

TexturePixelFormat FormatConversionSource::GetTargetFormat(const TexturePixelFormat& sourceFormat) const
{
    return m_formatChooser.IsEmpty() ? m_targetFormat : m_formatChooser(sourceFormat);
}

AsciiString FormatConversionSource::Describe() const
{
    AsciiString described("FormatConversion(");
    described += m_source ? m_source->Describe() : AsciiString("<NULL>");
    described += ")";
    return described;
}

TextureData* FormatConversionSource::LockData()
{
    if (!m_source)
    {
        return nullptr;
    }
    TextureData* data = m_source->Lock();
    if (data == nullptr)
    {
        return nullptr;
    }
    DEBUG_ASSERT_MSG(m_convertedDataPtr == NULL,
                     "Already converted data once, why is it being converted again?");
    // A copy still held here is freed before the pointer is overwritten, or it would leak.
    if (m_convertedDataPtr != nullptr)
    {
        TextureConverter::ReleaseConverted(m_convertedDataPtr);
        m_convertedDataPtr = nullptr;
    }
    m_lastSourceFormat = data->m_info.format;
    m_lastTargetFormat = GetTargetFormat(m_lastSourceFormat);
    // Equal formats have to be caught here, because Convert answers them with null, which would
    // look like a failed lock.
    if (Compare(m_lastTargetFormat, m_lastSourceFormat) == 0)
    {
        // Handed out as it is: the inner source stays locked until UnlockData.
        m_lockedSource = m_source;
        return data;
    }
    // Convert writes into a buffer of its own, so the inner source can be unlocked at once, but
    // not before the call has read data.
    m_convertedDataPtr = TextureConverter::Convert(data, m_lastTargetFormat);
    m_source->Unlock(data);
    return m_convertedDataPtr;
}

void FormatConversionSource::UnlockData(TextureData* data)
{
    // The null test matters: with no converted copy held, m_convertedDataPtr is null too and would
    // match null data.
    if (data != nullptr && data == m_convertedDataPtr)
    {
        TextureConverter::ReleaseConverted(m_convertedDataPtr);
        m_convertedDataPtr = nullptr;
        return;
    }
    // The inner data goes back to the source that handed it out, even if the source was replaced since.
    SmartPtr<TextureSource> locked = std::move(m_lockedSource);
    if (locked)
    {
        locked->Unlock(data);
    }
    else
    {
        DEBUG_LOG("FormatConversionSource::UnlockData> %s: no inner lock is held for this data",
                  Describe().c_str());
    }
}

// Before the first lock both remembered formats are still default values, so a chooser is asked
// about a default source format here.
void FormatConversionSource::NotifyIfTargetChanged()
{
    if (Compare(GetTargetFormat(m_lastSourceFormat), m_lastTargetFormat) != 0)
    {
        NotifyChanged();
    }
}

void FormatConversionSource::OnSourceChanged()
{
    NotifyChanged();
}

// Conversion keeps width and height, so the region needs no rescaling.
void FormatConversionSource::OnSourceRegionChanged(VellumRectangleT<s32> region)
{
    NotifyRegionChanged(region.left, region.top, region.right, region.bottom);
}
} // namespace Vellum
