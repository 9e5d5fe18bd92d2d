// The "superFruitState" child of a super fruit's "ent" element: the super-fruit control's four values, as
// the save file writes and reads them for it.
#pragma once

class TiXmlElement;

namespace Pulpstrike
{
struct SuperFruitSavedState;

// Appends a "superFruitState" child (time, sliceTime, hits, rot) to parent.
void WriteSuperFruitState(TiXmlElement* parent, const SuperFruitSavedState& state);
// Fills state from the element's attributes; missing ones keep their values.
void ReadSuperFruitState(const TiXmlElement* element, SuperFruitSavedState& state);
} // namespace Pulpstrike
