// The stroke-limit mod: a challenge lets the player start only so many strokes.
#pragma once

#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModSlice final : public ModBase
{
public:
    ModSlice(const char* name, int total) : ModBase(kModTypeSliceLimit, name), m_total(total), m_strokes(0) {}

    // Only the stroke count restarts.
    void Reset() override { m_strokes = 0; }
    // Counts a new stroke; true while fewer than the total were started before it.
    bool CountStroke() { return m_strokes++ < m_total; }
    int GetStrokes() const { return m_strokes; }

private:
    int m_total;
    int m_strokes;
};
} // namespace Pulpstrike
