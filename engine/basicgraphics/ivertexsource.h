// CPU-side vertex data as the mesh and model loaders produce it: bytes in the layout its element list
// describes, and events that tell the GL streams when the bytes or the layout changed.
#pragma once

#include "engine/basicgraphics/ivertexdata.h"
#include "engine/basicgraphics/vertexelement.h"
#include "engine/types/delegates/event.h"

#include <vector>

namespace Vellum
{
class IVertexSource : public IVertexData
{
public:
    ~IVertexSource() override = default;

    // Whether the data is expected to change often. Every source of the engine answers false; nothing in
    // the graphics core acts on it.
    virtual bool IsDynamic() const = 0;
    // The first byte of GetDataSize() bytes, valid until the matching UnlockData. May be null when the
    // source holds no data.
    virtual const void* LockData() = 0;
    virtual void UnlockData() = 0;
    // Copies GetDataSize() bytes to destination, which the caller sizes.
    virtual void CopyData(void* destination) = 0;
    // The data without a lock, where the source keeps it in memory; null by default.
    virtual const void* GetData() const { return nullptr; }
    virtual const std::vector<VertexElement>& GetElements() const = 0;

    // Fired with the source after its bytes changed.
    Event1<IVertexSource&> OnDataChanged;
    // Fired with the source after its element list changed.
    Event1<IVertexSource&> OnFormatChanged;
};
} // namespace Vellum
