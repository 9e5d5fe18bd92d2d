// A texture source that presents another source's pixels in a different pixel format, converting them each
// time the source is first locked.
#pragma once

#include "engine/texture/utils/texturesourcelocktracking.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
// Passes the inner source's change events on as its own. When the chosen format equals the inner source's,
// the inner data is handed out unchanged (and the inner source stays locked until the last Unlock);
// otherwise the data is converted on the first Lock and the inner source is unlocked straight away. Main
// thread only.
class FormatConversionSource : public TextureSourceLockTracking
{
public:
    // Computes the format to present from the inner source's format.
    using FormatChooser = Delegate1<TexturePixelFormat, const TexturePixelFormat&>;

    FormatConversionSource(SmartPtr<TextureSource> source, const TexturePixelFormat& target);
    FormatConversionSource(SmartPtr<TextureSource> source, const FormatChooser& chooser);
    // Stops listening to the inner source; the base reports a source destroyed while locked.
    ~FormatConversionSource() override;

    // Listens to the new source instead of the old one and fires a whole-source change; setting the current
    // source again does nothing. Null leaves nothing to lock.
    void SetSource(SmartPtr<TextureSource> source);
    // A fixed target format (drops the chooser); fires a change when the target for the last locked
    // format differs from the one that lock used.
    void SetTargetFormat(const TexturePixelFormat& target);
    // The chooser replaces the fixed format while it is set; fires a change as SetTargetFormat does.
    void SetFormatChooser(const FormatChooser& chooser);
    // The format presented for an inner source of sourceFormat: the chooser's answer, or the fixed target.
    TexturePixelFormat GetTargetFormat(const TexturePixelFormat& sourceFormat) const;

    const SmartPtr<TextureSource>& GetSource() const { return m_source; }

    // 0: converted data has no file of its own.
    u32 GetNameHash() const override { return 0; }
    // "FormatConversion(" + the inner source's description + ")".
    AsciiString Describe() const override;

protected:
    // The inner data when its format is the target, else a converted copy; null when the inner source cannot
    // be locked or its data cannot be converted.
    TextureData* LockData() override;
    // Frees a converted copy, or unlocks the inner source that handed the data out.
    void UnlockData(TextureData* data) override;

private:
    void OnSourceChanged();
    void OnSourceRegionChanged(VellumRectangleT<s32> region);
    void NotifyIfTargetChanged();

    SmartPtr<TextureSource> m_source;
    FormatChooser m_formatChooser;
    TexturePixelFormat m_targetFormat = {};
    TextureData* m_convertedDataPtr = nullptr; // owned; the converted copy handed out by the current lock
    SmartPtr<TextureSource> m_lockedSource;    // the source whose data is handed out unchanged, while locked
    TexturePixelFormat m_lastSourceFormat = {};
    TexturePixelFormat m_lastTargetFormat = {};
};
} // namespace Vellum
