// The lock-counting base of texture sources that build their data on the first lock and drop it on the last
// unlock (scaled, cropped and converted views of another source).
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Lock counts nested locks and calls LockData only for the first; Unlock calls UnlockData only for the last.
// A LockData that fails leaves the count at 0, so the next Lock tries again. Main thread only.
class TextureSourceLockTracking : public TextureSource
{
public:
    // Reports a source destroyed while still locked.
    ~TextureSourceLockTracking() override;

    TextureData* Lock() override;
    // A null pointer is ignored; a pointer this source did not hand out is reported and changes nothing.
    void Unlock(TextureData* data) override;

    u32 GetLockCount() const { return m_lockCount; }

protected:
    // Produces the data to hand out (owned by the derived class until UnlockData), or null on failure.
    virtual TextureData* LockData() = 0;
    // Takes back what LockData produced.
    virtual void UnlockData(TextureData* data) = 0;

private:
    TextureData* m_lockedData = nullptr;
    u32 m_lockCount = 0;
};
} // namespace Vellum
