// Limiting a skinned vertex to a few bone weights.
#include "engine/renderer/skinmodel/skinmodelfilemesh.h"

#include "engine/debug/debugreport.h"

#include <cmath>

namespace Vellum
{
// Trims one vertex's weight list in place, one entry per pass, so each pass compares values
// already raised by the shares handed out before it.
bool SkinModelVertex::LimitBoneWeights(s32 limit)
{
    const size_t kept = limit < 1 ? 1 : size_t(limit);
    if (weights.empty())
    {
        weights.push_back(SkinModelBoneIndex{1.0f, 0});
    }
    float sum = 0.0f;
    for (const SkinModelBoneIndex& weight : weights)
    {
        sum += weight.weight;
    }
    // Written as a negated comparison so that a NaN sum is logged too.
    if (!(std::fabs(sum - 1.0f) <= 0.01f))
    {
        DEBUG_LOG("Weights don't add up to 1");
    }
    bool removed = false;
    while (weights.size() > kept)
    {
        // The smallest weight; on ties the last one.
        size_t smallest = 0;
        for (size_t i = 1; i < weights.size(); ++i)
        {
            if (weights[i].weight <= weights[smallest].weight)
            {
                smallest = i;
            }
        }
        // kept is at least 1, so the divisor is too. With a limit of 3, weights 0.4, 0.3, 0.24 and
        // 0.06 give a share of 0.02 and become 0.42, 0.32 and 0.26.
        const float share = weights[smallest].weight / float(weights.size() - 1);
        weights.erase(weights.begin() + std::ptrdiff_t(smallest));
        for (SkinModelBoneIndex& weight : weights)
        {
            weight.weight += share;
        }
        removed = true;
    }
    return removed;
}
} // namespace Vellum
