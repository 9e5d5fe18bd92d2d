// The engine's functions on zero-terminated 8-bit texts: the name, data and path hashes (from
// engine/types/stringhash, included here for every caller), comparisons and case conversion that fold only A
// to Z, bounded copies, number parsing, path joining, token lists, wildcard matching, and a small
// printf/scanf of the engine's own.
#pragma once

#include "engine/file/stringformatting_common.h"
#include "engine/types/basictypes.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
// ---- characters: only A to Z fold; bytes of 0x80 and above never count as letters or digits ----
bool IsDigit(char c);
bool IsOctalDigit(char c);
bool IsPrintableAscii(char c); // byte values 32 to 126
char ToLowerAscii(char c);
// Change the case of the text in place with the C library's tolower/toupper (C locale: A to Z only).
// A null text does nothing.
void ToLowerInPlace(char* text);
void ToUpperInPlace(char* text);

// ---- texts ----
u32 StrLen(const char* text);
// Copies src with its terminator; dst must hold it. Returns dst.
char* StrCopy(char* dst, const char* src);
// Appends src with its terminator at dst's terminator; dst must hold both. Returns dst.
char* StrCat(char* dst, const char* src);
// Copies at most dstSize - 1 bytes of src, zero-fills the rest of dst and always terminates within
// dstSize bytes. Returns dst + dstSize (one past the buffer). A dstSize below 1 is reported and writes
// nothing (returns dst).
char* StrCopyTruncate(char* dst, int dstSize, const char* src);
// Copies at most min(srcLength, dstSize) bytes of src and terminates dst[dstSize - 1]. When srcLength is
// below dstSize and src is longer than srcLength, dst[srcLength] is NOT written: the caller terminates it.
// A dstSize of 0 is reported and writes nothing. Returns dst.
char* StrCopyTruncate(char* dst, u32 dstSize, const char* src, u32 srcLength);
// -1, 0 or 1 from the first differing byte, bytes compared as signed 8-bit values (0x80 sorts before 'A').
int StrCompare(const char* a, const char* b);
// As StrCompare with A to Z folded to lower case.
int StrCompareNoCase(const char* a, const char* b);
// At most n bytes compared without regard to case (strncasecmp): <0, 0 or >0. n of 0 or less gives 0.
int StrCompareNoCaseN(const char* a, const char* b, int n);
// printf into dst, never more than dstSize - 1 characters and the terminator. Returns the number of
// characters written (the terminator not counted); 0 with nothing written when dstSize is 0.
u32 StrPrintf(char* dst, u32 dstSize, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Index of the last c in text, the terminator included (c = 0 gives the length); -1 when absent or null.
int FindLastChar(const char* text, char c);
// Position of the first occurrence of query in text, 0 for an empty query, -1 when absent or null.
// A query longer than 0xFFFF characters is reported and still searched.
int StrFind(const char* text, const char* query);
// True when one item of the separator-delimited list equals token exactly. An empty token never matches.
bool FindToken(const char* list, const char* token, char separator);
// Joins the components of two paths with single '/' separators: runs of '\' and '/' collapse, empty and
// "." components disappear, ".." stays as a plain component (the host resolves it). A leading separator
// of first is kept (absolute host paths); every other leading or trailing separator is dropped.
// This form trusts out to hold both paths plus one byte.
void CombinePath(const char* first, const char* second, char* out);
// The same, never writing more than outSize bytes. Returns false and leaves out empty (when outSize > 0)
// if the joined path does not fit: a cut path could name another file.
bool CombinePath(const char* first, const char* second, char* out, u32 outSize);
// True when the whole text matches the pattern: '*' any run, '?' one character, "[...]" a set with
// ranges and '!' negation (exact bytes); other characters compare with tolower.
bool WildcardMatch(const char* pattern, const char* text);

// ---- numbers: no overflow checks, values wrap ----
// Moves *cursor past blanks and tabs.
void SkipBlanks(const char** cursor);
// Blanks and tabs, an optional sign, decimal digits; no digits give 0.
s32 ParseInt(const char* text);
s64 ParseInt64(const char* text);
// Blanks and tabs, then [sign] digits [. digits] [e|E [sign] digits], accumulated in double precision.
double ParseDouble(const char* text);
// strtoll in base 10; 0 for a null text.
s64 StrToInt64(const char* text);
// Decimal text of value into buffer (at least 12 bytes). Only radix 10 exists: any other radix is
// reported as a programming error and leaves buffer empty. Returns buffer.
char* IntToString(int value, char* buffer, int radix);
} // namespace Vellum
