// Free helpers the UI code shares: an animation found or made on a component, a text set by path, bounded
// float printing, character and path helpers, float comparisons with caller-given tolerances, and
// conversions between seconds and animation milliseconds. None keeps state.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class Component;
class UIAnimation;

// The component's animation of that name (names ignore case; owned by the component). When it has none,
// an empty one is added first (no loops, no next animation), and so is an entry of that name under the
// project's primary SKU in the definition the component was loaded from, when there is one. Null for a null
// component.
UIAnimation* FindOrCreateAnimation(Component* component, const AsciiString& name);
// Sets the string property "text" of the component at path from the UI's scene root; false, changing
// nothing, when no component is there or it has no string property "text".
bool SetComponentText(const AsciiString& path, const AsciiString& text);

// An unset animation time in MinValidTime and MaxValidTime.
inline constexpr u32 kUIUnsetTime = 0xFFFFFFFFu;

// A copy of size bytes in a new array (array new; the caller deletes it with delete[]); null for a size of
// 0 or below, or for null data.
char* DuplicateBytes(const char* data, int size);
// Index of the first c among the first length characters of s (which need not be terminated); -1 if none.
int FindChar(const char* s, u32 length, char c);
// Index of the first c in the zero-terminated text; -1 if none or s is null.
int FindCharInString(const char* s, char c);

// Removes trailing '0's after the first '.' and then the '.' itself when nothing else follows it, within
// a text of at most size bytes. A text that is not terminated inside the buffer reports the panic
// "Warning. String too long.", gets its last byte set to 0 and is not trimmed otherwise.
void TrimTrailingZeros(char* buffer, u32 size);
// Prints value with the given number of decimals into out (size bytes, terminator included), in the
// "C" locale whatever the process locale, then trims it as TrimTrailingZeros does; "-0" is written "0".
// A number that does not fit reports the panic "Warning. String too long." and leaves "" (nothing is
// written past size bytes).
void FormatFloat(char* out, int size, float value, u32 decimals);

// The file name of a path without folders and extension: the text after the last '\' or '/', up to its
// last '.' (no '.' in the name: to the end).
AsciiString GetBaseFileName(const AsciiString& path);
// True for the component-path operators '.', ':', '@' and '^'.
bool IsPathOperatorChar(char c);
// The text of s from index on, leading '.'s skipped; points into s. An index past the end reports the
// panic "Index %u out of range 0 - %u" and gives "".
const char* GetPathRemainder(const AsciiString& s, u32 index);

// 1 when a >= b, -1 when a < b, 0 when unordered (a NaN).
int CompareFloats(float a, float b);
// CompareFloats(a - b, threshold).
int CompareDifference(float a, float b, float threshold);
bool IsNaN(float x);
// True when a - b is not NaN and its magnitude is strictly below eps.
bool NearlyEqual(float a, float b, float eps);
bool FloatNearlyZero(float a, float eps);
bool Vector3NearlyEqual(const Vector3& v, const Vector3& w, float eps);
// True when x, y and z are pairwise nearly equal.
bool Vector3IsUniform(const Vector3& v, float eps);
// The remainder of a / b with the sign of b: FloatMod(-1, 4) is 3.
float FloatMod(float a, float b);
// a % b, truncating (the sign of a); a b of 0, or INT_MIN % -1, is logged and gives 0.
int IntMod(int a, int b);
// sign(a) times the smaller of |a| and limit; 0 for 0.
float ClampMagnitude(float a, float limit);
// v inside [lo, hi]; lo when v < lo, else hi.
float Clamp(float v, float lo, float hi);
float Min4(float a, float b, float c, float d);
float Max4(float a, float b, float c, float d);
// The earlier (later) of two animation times in milliseconds, kUIUnsetTime counting as unset: an unset
// time never wins over a set one.
u32 MinValidTime(u32 a, u32 b);
u32 MaxValidTime(u32 a, u32 b);
// trunc(s * 1000 + 0.5) in single precision, its low 32 bits; NaN gives 0 and values beyond the 64-bit
// range are held at its ends before the bits are taken.
u32 SecondsToMilliseconds(float s);
float MillisecondsToSeconds(u32 ms);

// Tag and attribute comparison of the UI's XML readers: equal length, and each pair of characters equal or
// differing by exactly 32 in its code. A null text matches only a null text.
bool StringEqualsNoCase(const char* a, const char* b);
// A decimal integer read from the start of text: blanks, an optional sign, digits; no digits (or a null
// text) give 0, values beyond the int range are held at its ends.
int ParseDecimalInt(const char* text);
// Whether a name taken from data may become part of a file path: not empty, only [A-Za-z0-9_.-], no "..".
bool IsSafeDataName(const char* name);
} // namespace Vellum
