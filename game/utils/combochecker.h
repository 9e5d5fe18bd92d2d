// The combo checker: the kind of a fruit combo from its fruit types in the order they were cut, with which
// best combos are compared. This build does not classify combos yet: every combo is of no kind.
#pragma once

namespace Pulpstrike
{
// No combo kind.
inline constexpr int kComboTypeNone = -1;

// The combo kind of count fruit types (kComboTypeNone for now); the most frequent type goes to mostFrequent
// when it is not null (0 for now). Main thread only.
int CheckCombo(const int* fruits, int count, int* mostFrequent);
} // namespace Pulpstrike
