// The animations of one animation-list resource, by name, shared by the players that play them, and the
// reader of its file.
#pragma once

#include "engine/mesh/animation.h"
#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"

#include <map>

namespace Vellum
{
class ResourceData;

// Animations by name. The map's order is AsciiString ordering (shorter names first, then hash, then bytes),
// not the file order, and it is the order in which players count animations by index; look-up by name is
// exact and case-sensitive. Shared through SmartPtr and not changed after loading: players point into it.
class AnimationList : public std::map<AsciiString, Animation>, public virtual ReferenceCountedBase
{
public:
    ~AnimationList() override = default;
};

// The animation-list record, read from a resource node's data at its read position. Every field follows
// the previous one, little-endian; a string is a u16 byte count and that many bytes:
//
//   u32 animation count, then per animation:
//     string name, float length (seconds), float (not used), u32 group count, then per group:
//       string name, u32 track count, then per track:
//         string name, u8 degree (0 step, 1 to 5 B-spline), u8 dimensions,
//         and when dimensions is not 0: u16 key count n, n x dimensions float values (key-major), n float
//         times
//
// A later animation with a name already read replaces the earlier one. A track without keys (0 dimensions
// or 0 keys) or with more than 32 dimensions is left out of its group with a warning, and the rest loads.
// A count or string that runs past the data, or an invalid node, refuses the whole record: an error is
// logged and the result is null.
SmartPtr<AnimationList> ReadAnimationList(ResourceData& data);

// Opens the resource file (through the mounted file systems) and reads the record from its root node's
// data. Null when the file cannot be opened (a panic, "Failed to load the resource: <name>") or is refused.
SmartPtr<AnimationList> LoadAnimationList(const AsciiString& fileName);
} // namespace Vellum
