// Cycle, depth and size limits of walks over the vector image tree.
#include "engine/texture/vectorrenderers/vectorimagedom_walk.h"

#include "engine/debug/debugreport.h"

#include <algorithm>

namespace Vellum::VectorImageDOM
{
// Decides whether a walk may descend into a container, keeping the open containers in m_path and a
// running total in m_visits; each refusal goes through Refuse, which marks the walk as cut.
bool RenderWalk::Enter(const IRenderable* node)
{
    if (std::find(m_path.begin(), m_path.end(), node) != m_path.end())
    {
        Refuse("a \"use\" refers back to an element that contains it (a cycle)");
        return false;
    }
    if (m_path.size() >= kMaxDepth)
    {
        Refuse("groups and uses are nested too deeply");
        return false;
    }
    // Leave never lowers this total: the 65536th entry still passes, the 65537th is refused, even
    // with few containers open.
    if (++m_visits > kMaxVisits)
    {
        Refuse("uses repeat groups too many times");
        return false;
    }
    m_path.push_back(node);
    return true;
}

void RenderWalk::Refuse(const char* why)
{
    if (!m_cut)
    {
        DEBUG_WARNING("RenderWalk::Enter> Skipped part of a vector image: %s", why);
    }
    m_cut = true;
}
} // namespace Vellum::VectorImageDOM
