// The command line of the headless runs: "<switch> N" asks for a run of N (games, steps), "-seed S" gives its
// seed (1 without it).
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
struct HeadlessRequest
{
    bool asked = false; // the switch is on the command line (with a value after it)
    int count = 0;      // its whole number from 1 to the maximum; 0 when it is not one
    Vellum::u32 seed = 1;
};

// Reads the switch's count and the seed; a count that is not a whole number from 1 to maximum is logged under
// tag ("<tag>> ...") and read as 0.
HeadlessRequest ReadHeadlessRequest(int argc, char** argv, const char* countSwitch, long maximum, const char* tag);
// Whether the word stands on the command line.
bool HasSwitch(int argc, char** argv, const char* word);
} // namespace Pulpstrike
