// The shop's new-item marker, which the item manager raises when loading or an unlock makes an item owned and
// new: the shop's next opening starts at the first unseen row, and the marker records that it was raised.
#pragma once

namespace Pulpstrike
{
// Main thread only.
void MarkShopNewItem();
// Whether the marker is raised, and how many times it was asked since the last clear.
bool IsShopNewItemMarked();
int GetShopNewItemMarkCount();
// The shop was visited: the marker goes down.
void ClearShopNewItemMark();
// What else a raised marker does: the shop screen installs its scroll to the first unseen row before main runs
// (the items know no screen). Null for nothing.
void SetShopNewItemListener(void (*listener)());
} // namespace Pulpstrike
