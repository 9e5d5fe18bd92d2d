// The surface list's growth and back-to-front sort.
#include "engine/renderer/scenegraph/drawsurfacelist.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vellum
{
void DrawSurfaceList::Add(const Renderer::DrawSurface_Ref& surface)
{
    if (m_capacity < m_count + 1)
    {
        m_capacity += kGrowthStep;
        m_storage.resize(size_t(m_capacity));
        m_order.resize(size_t(m_capacity));
        m_depths.resize(size_t(m_capacity));
    }
    m_storage[size_t(m_count)] = surface;
    m_order[size_t(m_count)] = m_count;
    ++m_count;
}

void DrawSurfaceList::Sort(const Vector3T<float>& eye, const Vector3T<float>& direction)
{
    // The same depth as BinModelBounds::CompareDepth, computed once per surface. A depth that is not a number
    // (a degenerate world matrix) would make the order inconsistent, which the sort must never see: such a
    // surface counts as the nearest.
    for (int i = 0; i < m_count; ++i)
    {
        const float depth = m_storage[size_t(i)].m_bounds.Depth(eye, direction);
        m_depths[size_t(i)] = std::isnan(depth) ? -std::numeric_limits<float>::infinity() : depth;
    }
    std::sort(m_order.begin(), m_order.begin() + m_count, [this](int a, int b) {
        const float depthA = m_depths[size_t(a)];
        const float depthB = m_depths[size_t(b)];
        return depthA == depthB ? a < b : depthB < depthA;
    });
}
} // namespace Vellum
