// The value forms of the save file's attributes: how integers, 32-bit keys, floats, booleans, 3-vectors and
// integer lists are written, and how they are read back from whatever text a damaged or edited file holds.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Pulpstrike
{
// The longest integer-list text the file holds (the values that do not fit are left out).
inline constexpr Vellum::u32 kSaveListTextLimit = 127;

// Writers: "%d"; an exact unsigned 32-bit decimal; "%f"; "true" or "false"; "%f,%f,%f".
void SetIntAttribute(TiXmlElement* element, const char* name, Vellum::s32 value);
void SetUnsignedAttribute(TiXmlElement* element, const char* name, Vellum::u32 value);
void SetFloatAttribute(TiXmlElement* element, const char* name, float value);
void SetBoolAttribute(TiXmlElement* element, const char* name, bool value);
void SetVectorAttribute(TiXmlElement* element, const char* name, const Vector3& value);
// "a,b,c" without spaces, as many whole values as fit in kSaveListTextLimit characters; nothing is written
// for an empty list.
void SetIntListAttribute(TiXmlElement* element, const char* name, const Vellum::s32* values,
                         Vellum::u32 count);

// Readers. A missing attribute, or one whose text does not start with a number, leaves value unchanged and
// returns false. Integers beyond the 32-bit range are clamped; floats that are not finite are refused.
bool ReadIntAttribute(const TiXmlElement* element, const char* name, Vellum::s32& value);
// Decimal text read back as the same 32 bits it was written from (a larger or negative number keeps its low
// 32 bits).
bool ReadUnsignedAttribute(const TiXmlElement* element, const char* name, Vellum::u32& value);
bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value);
// True only for the exact text "true".
bool ReadBoolAttribute(const TiXmlElement* element, const char* name);
// x at the start, y after the first comma, z after the second; a missing or unreadable part is 0, so a
// missing attribute gives (0, 0, 0).
Vector3 ReadVectorAttribute(const TiXmlElement* element, const char* name);
// Parses comma-separated integers into values (at most capacity), returning how many. Only the first
// kSaveListTextLimit characters count, and a number cut by that limit is dropped; an empty or unreadable item
// reads as 0. Values past capacity, or a text past the limit, are logged under what and dropped.
Vellum::u32 ParseIntList(const char* text, Vellum::s32* values, Vellum::u32 capacity, const char* what);

// Copies text into out (size bytes, terminated), cutting it with a log line under what when it is longer.
void CopyBoundedName(char* out, Vellum::u32 size, const char* text, const char* what);
// Whether text (null reads as empty) fits a name field of size bytes with its terminator; when it does not,
// says so in a log line under what, and the caller leaves the entry out. For names that key an entry: a cut
// name would read back under another key.
bool FitsNameField(const char* text, Vellum::u32 size, const char* what);
} // namespace Pulpstrike
