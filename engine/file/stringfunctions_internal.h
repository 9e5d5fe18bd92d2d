// Helpers shared by the engine's string functions and its printf/scanf; not for use outside engine/file.
#pragma once

namespace Vellum
{
// Reads [sign] digits [. digits] [e|E [sign] digits] at cursor and moves cursor past what it read. The
// digits accumulate as one integer in the target precision, which is then multiplied or divided by 10
// once per unit of the exponent less the fraction digits. No digits give 0 (the sign is still read).
float ParseDecimalFloat(const char*& cursor);
double ParseDecimalDouble(const char*& cursor);
} // namespace Vellum
