// A scoped lock of a texture source: holds the source's data from construction (or Set) to destruction.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Keeps a reference on its source while it holds a lock. Main thread only; not copyable.
class TextureSourceLock
{
public:
    TextureSourceLock() = default;
    // Locks source (a null source locks nothing).
    explicit TextureSourceLock(SmartPtr<TextureSource> source);
    // Unlocks and drops the source.
    ~TextureSourceLock();
    TextureSourceLock(const TextureSourceLock&) = delete;
    TextureSourceLock& operator=(const TextureSourceLock&) = delete;

    // Locks the new source first, then unlocks the old one, so setting the same source again locks it a
    // second time before the first lock ends. A null source only unlocks.
    void Set(SmartPtr<TextureSource> source);

    // Whether data is held (the source's Lock succeeded).
    bool IsLocked() const { return m_data != nullptr; }
    // The held data, or null.
    TextureData* GetData() const { return m_data; }
    const SmartPtr<TextureSource>& GetSource() const { return m_source; }

private:
    SmartPtr<TextureSource> m_source;
    TextureData* m_data = nullptr;
};
} // namespace Vellum
