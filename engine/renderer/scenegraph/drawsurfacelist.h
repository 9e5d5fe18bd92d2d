// A growable list of surface copies with an order index, as the scene graph keeps its opaque and its
// back-to-front lists. Storage persists from frame to frame, so a steady scene allocates nothing per frame.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/renderer/scenegraph/drawsurfaceref.h"

#include <vector>

namespace Vellum
{
class DrawSurfaceList
{
public:
    // Capacity grows by this many surfaces at a time.
    static constexpr int kGrowthStep = 100;

    // Forgets the surfaces of the last frame; the storage stays.
    void Clear() { m_count = 0; }
    // Appends a copy of the surface (its hidden flag included) at the end of the order.
    void Add(const Renderer::DrawSurface_Ref& surface);
    // The surface at position i (0 to GetCount() - 1) of the current order. Valid until the next Add.
    Renderer::DrawSurface_Ref& Get(int i) { return m_storage[m_order[i]]; }
    const Renderer::DrawSurface_Ref& Get(int i) const { return m_storage[m_order[i]]; }
    // The storage index of the surface at position i: the order in which it was added this frame.
    int GetStorageIndex(int i) const { return m_order[i]; }
    // Orders the positions back to front: deeper world boxes (along direction from eye) first, equal
    // depths in the order of addition. The world boxes must have been computed. A box whose depth is not a
    // number sorts as the nearest.
    void Sort(const Vector3T<float>& eye, const Vector3T<float>& direction);
    // Hides the surface at position i (before Sort, positions are the storage indices).
    void Hide(int i) { m_storage[m_order[i]].m_hidden = true; }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

private:
    int m_count = 0;
    int m_capacity = 0;
    std::vector<Renderer::DrawSurface_Ref> m_storage;
    // Entry i is the storage index of the surface at position i.
    std::vector<int> m_order;
    // Sort's depth of each storage entry, kept to avoid allocating per frame.
    std::vector<float> m_depths;
};
} // namespace Vellum
