// The scoped lock of a texture source.
#include "engine/texture/texturesourcelock.h"

#include <utility>

namespace Vellum
{
// Constructor and destructor both go through Set, which moves the lock from one source to the
// next.
TextureSourceLock::TextureSourceLock(SmartPtr<TextureSource> source)
{
    Set(std::move(source));
}

TextureSourceLock::~TextureSourceLock()
{
    Set(nullptr);
}

void TextureSourceLock::Set(SmartPtr<TextureSource> source)
{
    SmartPtr<TextureSource> oldSource = std::move(m_source);
    TextureData* oldData = m_data;

    m_source = std::move(source);
    m_data = m_source ? m_source->Lock() : nullptr;

    if (oldData != nullptr)
    {
        // oldSource keeps the previous source referenced until its data has been handed back.
        oldSource->Unlock(oldData);
    }
}
} // namespace Vellum
