// Calendar-time conversions of the C library, and the address check of OpenURL.
#include "engine/platform/platformutilities.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <strings.h>

namespace Vellum
{
namespace
{
bool s_timeFixed = false;
constexpr s64 kNanosecondsPerSecond = 1000000000;
s64 s_fixedTime = 0;        // whole seconds of the fixed clock
// Stays within 0 to 999999999 between calls; AdvanceFixedTime carries whole seconds over into
// s_fixedTime.
s64 s_fixedNanoseconds = 0; // and the part of a second it has moved on since, in whole nanoseconds

// The fixed clock keeps UTC as the local time, so that a run on it reads the same calendar in every time zone.
bool IsLocalTimeUTC()
{
    return s_timeFixed;
}

// Copies the fields unchecked, out-of-range ones included: the C library's conversion back to an
// instant is what rolls them over.
tm ToTm(const DateTime& value)
{
    tm broken = {};
    broken.tm_sec = value.seconds;
    broken.tm_min = value.minutes;
    broken.tm_hour = value.hours;
    broken.tm_mday = value.dayOfMonth;
    broken.tm_mon = value.month;
    broken.tm_year = value.year;
    broken.tm_wday = value.dayOfWeek;
    broken.tm_yday = value.dayOfYear;
    broken.tm_isdst = value.daylightSaving;
    return broken;
}
} // namespace

bool IsOpenableURL(const char* url)
{
    if (url == nullptr)
    {
        return false;
    }
    for (const char* scheme : {"http://", "https://"})
    {
        const size_t length = std::strlen(scheme);
        if (strncasecmp(url, scheme, length) == 0 && url[length] != '\0')
        {
            return true;
        }
    }
    return false;
}

std::string FileURLOf(const std::string& absolutePath)
{
    static const char s_hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath)
    {
        // Where char is signed, a byte above 127 would be negative and shift to a negative index
        // into s_hex.
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~' || byte == '/';
        if (unreserved)
        {
            url += c;
        }
        else
        {
            // The two hex digits are the byte's high and low halves: a space, 0x20, becomes "%20".
            url += '%';
            url += s_hex[byte >> 4];
            url += s_hex[byte & 0x0F];
        }
    }
    return url;
}

s64 GetTime()
{
    return s_timeFixed ? s_fixedTime : s64(std::time(nullptr));
}

void SetFixedTime(s64 time)
{
    s_fixedTime = time;
    s_fixedNanoseconds = 0;
    s_timeFixed = true;
}

void AdvanceFixedTime(double seconds)
{
    // Written as a negated comparison so that NaN is turned away too; infinity has no s64 value
    // and is caught by isfinite.
    if (!s_timeFixed || !(seconds > 0.0) || !std::isfinite(seconds))
    {
        return;
    }
    // Whole nanoseconds, so that the same steps add up to the same instant on every machine.
    const double whole = std::floor(seconds);
    s_fixedTime += s64(whole);
    // Rounding may yield a full 1000000000, which the carry below absorbs. Two steps of 0.75 give
    // 750000000, then 1500000000, which leaves one second more and 500000000.
    s_fixedNanoseconds += std::llround((seconds - whole) * double(kNanosecondsPerSecond));
    s_fixedTime += s_fixedNanoseconds / kNanosecondsPerSecond;
    s_fixedNanoseconds %= kNanosecondsPerSecond;
}

void ClearFixedTime()
{
    // The old instant stays behind unused, as SetFixedTime overwrites both of its parts before the
    // clock is read again.
    s_timeFixed = false;
}

s64 GetTimeZoneOffset(s64 time)
{
    if (IsLocalTimeUTC())
    {
        return 0;
    }
    const time_t instant = time_t(time);
    tm local = {};
    tm utc = {};
    localtime_r(&instant, &local);
    gmtime_r(&instant, &utc);
    // mktime reads both breakdowns as local time, so their difference is the offset: in a zone
    // that keeps UTC+2 all year, 14:00 less 12:00 gives 7200.
    return s64(std::mktime(&local)) - s64(std::mktime(&utc));
}

DateTime::DateTime(bool local_, s32 seconds_, s32 minutes_, s32 hours_, s32 dayOfMonth_, s32 month_,
                   s32 year_, s32 dayOfWeek_, s32 dayOfYear_, s32 daylightSaving_)
    : local(local_), seconds(seconds_), minutes(minutes_), hours(hours_), dayOfMonth(dayOfMonth_),
      month(month_), year(year_), dayOfWeek(dayOfWeek_), dayOfYear(dayOfYear_),
      daylightSaving(daylightSaving_)
{
}

// While the fixed clock is set, the fields are UTC even for local_ true, yet the flag is stored as
// asked, so Normalise keeps the caller's choice.
void DateTime::SetTime(s64 time, bool local_)
{
    local = local_;
    const time_t instant = time_t(time);
    tm broken = {};
    const tm* converted =
        local_ && !IsLocalTimeUTC() ? localtime_r(&instant, &broken) : gmtime_r(&instant, &broken);
    if (converted == nullptr)
    {
        // A failed conversion may have left some fields written, so they are all cleared before
        // the copy.
        broken = tm{};
    }
    seconds = broken.tm_sec;
    minutes = broken.tm_min;
    hours = broken.tm_hour;
    dayOfMonth = broken.tm_mday;
    month = broken.tm_mon;
    year = broken.tm_year;
    dayOfWeek = broken.tm_wday;
    dayOfYear = broken.tm_yday;
    daylightSaving = broken.tm_isdst;
}

s64 DateTime::ToTime() const
{
    tm broken = ToTm(*this);
    if (IsLocalTimeUTC())
    {
        return s64(timegm(&broken));
    }
    const s64 time = s64(std::mktime(&broken));
    // mktime has taken the fields for local time, so UTC fields need the offset added back: at
    // UTC+2 all year, 12:00 is first read as 10:00 UTC, and 7200 seconds more restore 12:00.
    return local ? time : time + GetTimeZoneOffset(time);
}

s64 DateTime::Normalise()
{
    const s64 time = ToTime();
    // This also recomputes the day of the week and of the year, which ToTime does not take into
    // account: day 32 of month 0 becomes day 1 of month 1, with dayOfYear 31.
    SetTime(time, local);
    return time;
}

DateTime GetDateTime(bool local)
{
    DateTime value;
    // Goes through GetTime, so it follows the fixed clock while one is set.
    value.SetTime(GetTime(), local);
    return value;
}
} // namespace Vellum
