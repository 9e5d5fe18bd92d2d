// Reading and advancing an achievement's sequence of names.
#include "game/core/specifictypesequence.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"

#include <string>

namespace Pulpstrike
{
namespace
{
const char* SkipSpaces(const char* cursor)
{
    while (*cursor == ' ')
    {
        ++cursor;
    }
    return cursor;
}
} // namespace

bool SpecificTypeSequence::Step::Contains(Vellum::u32 nameId) const
{
    for (int i = 0; i < count; ++i)
    {
        if (names[i] == nameId)
        {
            return true;
        }
    }
    return false;
}

void SpecificTypeSequence::Parse(const char* text, const char* owner)
{
    *this = SpecificTypeSequence();
    // The reset above has already run, so null text also discards an earlier sequence and its
    // progress.
    if (text == nullptr)
    {
        return;
    }
    owner = owner != nullptr ? owner : "";
    bool droppedNames = false;
    const char* cursor = SkipSpaces(text);
    while (*cursor != '\0')
    {
        // Tested before m_steps is indexed, as index kMaxSteps would lie past the array. A comma
        // after the last allowed step does not get here, because the loop ends at the end of the
        // text.
        if (m_stepCount == kMaxSteps)
        {
            DEBUG_LOG("SpecificTypeSequence::Parse> achievement %s: more than %d steps; \"%s\" is dropped",
                      owner, kMaxSteps, cursor);
            break;
        }
        // The step is filled in place but counted only once it has a name. In "apple,,banana" the
        // empty middle entry leaves its slot unused, and banana takes it: two steps.
        Step& step = m_steps[m_stepCount];
        const bool group = *cursor == '(';
        if (group)
        {
            ++cursor;
        }
        // One name per pass; a group goes on to its ')' (or the end of the text).
        for (;;)
        {
            cursor = SkipSpaces(cursor);
            const char* start = cursor;
            // A ')' ends a name only inside a group; elsewhere it is part of the name. Spaces
            // before the comma stay in the name too, and so in its hash.
            while (*cursor != '\0' && *cursor != ',' && !(group && *cursor == ')'))
            {
                ++cursor;
            }
            if (cursor > start)
            {
                if (step.count < kMaxNames)
                {
                    step.names[step.count++] = Vellum::HashStringNoCase(std::string(start, cursor).c_str());
                }
                else
                {
                    // Only noted here, so that the whole text gives one log line however many
                    // names are dropped.
                    droppedNames = true;
                }
            }
            // A single name leaves its comma for the code below, while a group takes the comma as
            // the separator of its own names.
            if (!group || *cursor != ',')
            {
                break;
            }
            ++cursor;
        }
        if (group && *cursor == ')')
        {
            ++cursor;
            // Whatever stands between the group's ')' and the next comma belongs to no name.
            while (*cursor != '\0' && *cursor != ',')
            {
                ++cursor;
            }
        }
        if (step.count > 0)
        {
            ++m_stepCount;
        }
        if (*cursor == ',')
        {
            ++cursor;
        }
        cursor = SkipSpaces(cursor);
    }
    if (droppedNames)
    {
        DEBUG_LOG(
            "SpecificTypeSequence::Parse> achievement %s: a group holds more than %d names; the rest are "
            "dropped",
            owner, kMaxNames);
    }
}

bool SpecificTypeSequence::Advance(Vellum::u32 nameId)
{
    // Without this, m_position would equal m_stepCount at 0 and a misfit could not be told from a
    // finished run.
    if (m_stepCount == 0)
    {
        return false;
    }
    if (m_steps[m_position].Contains(nameId))
    {
        ++m_position;
    }
    else if (m_position > 0 && m_steps[0].Contains(nameId))
    {
        m_position = 1;
    }
    else
    {
        m_position = 0;
        return false;
    }
    if (m_position == m_stepCount)
    {
        // Wrapping here keeps m_position below m_stepCount between calls, which makes the indexing
        // above valid.
        m_position = 0;
        return true;
    }
    return false;
}
} // namespace Pulpstrike
