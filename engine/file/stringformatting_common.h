// The engine's own small printf and scanf, independent of the C library's: a reduced set of conversions,
// floating-point text from seven significant digits, and scans that keep going after a failed conversion.
// A format the functions do not support is a programming error: it is reported (a panic naming the bad
// conversion) and the call ends there, since the types of the remaining arguments are then unknown.
#pragma once

#include <cstdarg>

namespace Vellum
{
// Formats into buffer, writing at most size bytes including the terminator (nothing when size is 0 or
// less). Returns the characters written, the terminator not counted.
//   flags: ' ' '#' '+' '-' '0'; width and precision as digits or '*' (an int argument)
//   %d %i  int;  %x %X  unsigned int in hex;  %p  a pointer in hex;  %c  int's low byte;
//   %f %F  double narrowed to float, seven significant digits then zeros (cut, not rounded);
//   %s  text (null prints nothing);  %n  int* receives the count so far;  %%  one '%'.
// No length modifiers (h, l, L). A conversion widened by its width that would not fit ends the text
// before it.
int Snprintf(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Vsnprintf(char* buffer, int size, const char* format, va_list args);
// As Snprintf with no bound: buffer must hold the whole text.
int Sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Vsprintf(char* buffer, const char* format, va_list args);

// Reads values out of input into the pointed-to variables; blanks, tabs, line feeds and carriage returns
// between elements are skipped in both texts. Returns the number of conversions processed: a conversion
// that finds no digits still counts (it stores 0); a literal character that does not match ends the scan.
//   %d %i %u  decimal (int*, h: short*, l or L: long*; %u the unsigned types)
//   %x %X  hexadecimal with optional "0x" (int*, short*, long*);  %o  octal (int*, short*, long*)
//   %e %E %f %g %G  decimal with fraction and exponent (float*, l or L: double*; h reads and stores nothing)
//   %c  one char (char*);  %s  up to the next blank (char array, unbounded: it must hold the word)
//   %*...  reads without storing and takes no argument.
// Field widths are not supported.
int Sscanf(const char* input, const char* format, ...);
} // namespace Vellum
