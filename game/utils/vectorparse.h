// Vectors written in the game's data files as "x, y, z".
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// out = the numbers of text: x at its start, y after the first comma, z after the second; a missing part,
// or one that is no number, is 0. Null or empty text gives (0, 0, 0).
void ParseVector3(Vector3& out, const char* text);
// False for null or empty text, leaving out untouched; otherwise ParseVector3 into out and true.
bool TryParseVector3(const char* text, Vector3& out);
} // namespace Pulpstrike
