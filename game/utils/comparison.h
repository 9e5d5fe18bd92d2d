// A named integer comparison of the challenge conditions' data ("EQUAL", "NOT_EQUAL", "GREATER").
#pragma once

namespace Pulpstrike
{
class Comparison
{
public:
    enum Type
    {
        COMP_EQUAL = 0,
        COMP_NOT_EQUAL = 1,
        COMP_GREATER = 2,
        COMP_MAX = 3, // no valid type: every comparison is false
    };

    // The type named (letter case ignored); a null or unknown name is reported and gives COMP_MAX. Returns
    // the type set.
    int SetType(const char* name);
    // a == b, a != b or a > b (signed) by the type; false for COMP_MAX.
    bool Compare(int a, int b) const;
    // Floats are not compared by any condition yet: reported as a misuse, false.
    bool Compare(float a, float b) const;

    int GetType() const { return m_type; }

private:
    int m_type = COMP_MAX;
};
} // namespace Pulpstrike
