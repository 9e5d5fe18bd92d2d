// An ordered run of named things an achievement waits for ("apple, banana", "(apple, kiwi), banana"): the
// SPECIFIC_ORDER achievements advance it fruit by fruit, and a COMBO achievement with one asks for a fruit of
// its first name in the combo.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Main thread only.
class SpecificTypeSequence
{
public:
    static constexpr int kMaxSteps = 10;
    static constexpr int kMaxNames = 10; // names of one step

    // Reads the steps of text: comma-separated, spaces at the start of each name skipped; a step is one name
    // or a parenthesised group of names, any of which matches it. Each name is kept as its HashStringNoCase
    // id; empty names are skipped. Steps past kMaxSteps and names past kMaxNames in a group are dropped with
    // a log line naming owner (the achievement's id). Null text gives no steps.
    void Parse(const char* text, const char* owner);

    // One more name in the run; true when it completes the sequence, which then starts over. A name that
    // does not fit the current step starts over, at the second step when it fits the first one. Never true
    // for a sequence without steps.
    bool Advance(Vellum::u32 nameId);

    int GetStepCount() const { return m_stepCount; }
    int GetPosition() const { return m_position; }
    // The first name of the first step; 0 when there are no steps.
    Vellum::u32 GetFirstName() const { return m_stepCount > 0 ? m_steps[0].names[0] : 0; }

private:
    struct Step
    {
        Vellum::u32 names[kMaxNames] = {};
        int count = 0;

        bool Contains(Vellum::u32 nameId) const;
    };

    Step m_steps[kMaxSteps];
    int m_stepCount = 0;
    int m_position = 0;
};
} // namespace Pulpstrike
