// CPU-side index data as the mesh and model loaders produce it, with an event that tells the GL streams when
// the indices changed.
#pragma once

#include "engine/basicgraphics/iindexdata.h"
#include "engine/types/delegates/event.h"

namespace Vellum
{
class IIndexSource : public IIndexData
{
public:
    ~IIndexSource() override = default;

    // The first of GetIndexCount() indices of GetBytesPerIndex() bytes each, valid until the matching
    // UnlockData. May be null when the source holds no indices.
    virtual const void* LockData() = 0;
    virtual void UnlockData() = 0;
    // Copies the index bytes to destination, which the caller sizes.
    virtual void CopyData(void* destination) = 0;
    // The indices without a lock, where the source keeps them in memory; null by default.
    virtual const void* GetData() const { return nullptr; }

    // Fired with the source after its indices changed.
    Event1<IIndexSource&> OnDataChanged;
};
} // namespace Vellum
