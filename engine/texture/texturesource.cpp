// The texture source interface: change notifications and the default description.
#include "engine/texture/texturesource.h"

namespace Vellum
{
TextureData::~TextureData() = default;

TextureSource::~TextureSource() = default;

void TextureSource::NotifyChanged()
{
    m_onChanged();
}

void TextureSource::NotifyRegionChanged(s32 left, s32 top, s32 right, s32 bottom)
{
    m_onRegionChanged(VellumRectangleT<s32>(left, top, right, bottom));
}

AsciiString TextureSource::Describe() const
{
    return AsciiString("Base TextureSource class (not overriden!)");
}
} // namespace Vellum
