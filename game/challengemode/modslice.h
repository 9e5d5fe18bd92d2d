// The stroke-limit mod: a challenge lets the player start only so many strokes.
#pragma once

#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModSlice final : public ModBase
{
public:
    ModSlice(const char* name, int total) : ModBase(kModTypeSliceLimit, name), m_total(total), m_strokes(0) {}
    ModSlice() : ModBase(kModTypeSliceLimit), m_total(0), m_strokes(0) {}

    // The name and "total" (0 when absent).
    bool Load(const TiXmlElement* element) override
    {
        ModBase::Load(element);
        m_total = 0;
        element->QueryIntAttribute("total", &m_total);
        return true;
    }

    // Only the stroke count restarts.
    void Reset() override { m_strokes = 0; }
    // Counts a new stroke; true while fewer than the total were started before it.
    bool CountStroke() { return m_strokes++ < m_total; }
    int GetStrokes() const { return m_strokes; }
    int GetTotal() const { return m_total; }

private:
    int m_total;
    int m_strokes;
};
} // namespace Pulpstrike
