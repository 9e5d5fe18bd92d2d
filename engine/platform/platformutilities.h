// Small platform services: opening a web address in the user's browser, and conversions between calendar
// time and 64-bit seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "engine/types/basictypes.h"

#include <string>

namespace Vellum
{
// Opens an http or https address with the desktop's browser; true when it was handed over. Any other text
// (other schemes, local files, commands) is refused with false and nothing is opened. While the environment
// variable kOpenURLLogOnlyVariable is set (to anything but "" or "0"), an address that would be opened is
// only logged as "OpenURL> <address>" and true is returned: tests and CI set it.
bool OpenURL(const char* url);
inline constexpr const char* kOpenURLLogOnlyVariable = "VELLUM_OPENURL_LOG_ONLY";
bool IsOpenURLLogOnly();
// True for the addresses OpenURL hands over: "http://" or "https://" (in any case) followed by something.
bool IsOpenableURL(const char* url);

// Opens a page the program ships (an existing regular file whose name ends ".html") with the desktop's
// opener, as the file:// address of its absolute path; any other file is refused as Missing and nothing is
// opened. NoOpener: the desktop has no program to open it with (no xdg-open on PATH, or it could not be
// started). Log-only as OpenURL: the address is logged as "OpenURL> file://..." and Opened returned.
enum class OpenPageResult
{
    Opened,
    Missing,
    NoOpener,
};
OpenPageResult OpenLocalPage(const char* path);
// The file:// address of an absolute path: every byte but the unreserved ones and '/' percent-encoded.
std::string FileURLOf(const std::string& absolutePath);

// Seconds since 1970-01-01 00:00 UTC: the wall clock, or the fixed clock while one is set.
s64 GetTime();
// Replaces the wall clock with a fixed one for a headless run that must replay alike: it starts at time
// (seconds since 1970-01-01 00:00 UTC) and moves only by AdvanceFixedTime, which the run calls with each
// frame's step, so the game's timed parts run at the frames' pace whatever the machine's speed. While it is
// set, local time is UTC (GetDateTime(true), DateTime's local fields, GetTimeZoneOffset 0), so the run reads
// the same calendar in every time zone. ClearFixedTime gives the wall clock and the local zone back. Main
// thread.
void SetFixedTime(s64 time);
// Moves the fixed clock on by seconds (fractions add up across calls, to the nanosecond); nothing without a
// fixed clock, or for a step that is not a positive number.
void AdvanceFixedTime(double seconds);
void ClearFixedTime();
// The local offset from UTC at that instant, in seconds (east positive); 0 while the fixed clock is set.
s64 GetTimeZoneOffset(s64 time);

// A calendar time as the C library breaks it down. Fields are those of struct tm: month 0 to 11, years
// since 1900, day of the week 0 = Sunday, day of the year 0 to 365.
struct DateTime
{
    bool local = false; // the fields are local time, else UTC
    s32 seconds = 0;
    s32 minutes = 0;
    s32 hours = 0;
    s32 dayOfMonth = 0;
    s32 month = 0;
    s32 year = 0;
    s32 dayOfWeek = 0;
    s32 dayOfYear = 0;
    s32 daylightSaving = 0;

    DateTime() = default;
    DateTime(bool local_, s32 seconds_, s32 minutes_, s32 hours_, s32 dayOfMonth_, s32 month_, s32 year_,
             s32 dayOfWeek_, s32 dayOfYear_, s32 daylightSaving_);

    // The broken-down local or UTC time of the instant; all nine fields 0 when the conversion fails.
    void SetTime(s64 time, bool local_);
    // The instant of the fields (out-of-range fields roll over).
    s64 ToTime() const;
    // ToTime, then SetTime with the result, so out-of-range fields (a 32nd day) roll over; returns the time.
    s64 Normalise();
};

// The current time, as local time when local is true, else UTC.
DateTime GetDateTime(bool local);
} // namespace Vellum
