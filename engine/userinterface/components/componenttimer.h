// The countdown timer: a text component that holds a remaining time, counts it down by itself every frame
// ("selfCountdown"), shows it as a colon-separated clock ("1:02:05") and fires "OnCountdownFinished" once
// when the time runs out.
//
// The time is set through five integer properties ("weeks", "days", "hours", "minutes", "seconds") that a
// screen or a UI command writes like any other, or from code (SetTime, SetTotalSeconds). The largest unit
// shown ("maxDisplayItem") takes all that is left: with "Hours", 90061 s shows 25:01:01.
//
// "text" as loaded, or as later set from outside, is the template: empty shows the clock alone; otherwise
// the template (or, when it is a key of the UI manager's default string table, that entry's text) with the
// clock in place of each "{0}". The timer writes "text" itself and keeps "localiseText" off.
//
// Time is kept as whole seconds (64 bits) and milliseconds, with the fraction of a millisecond carried
// from frame to frame, so many small frames add up exactly; the countdown ends when no time at all is left.
// The total is clamped to 0 .. GetMaxTotalSeconds. Only the short clock has a layout: "Medium" and "Long"
// show an empty time and warn at every formatting. Main thread only.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uievent.h"

namespace Vellum
{
class ComponentTimer : public ComponentText
{
public:
    enum TimeFormat : int
    {
        kTimeFormatShort = 0,
        kTimeFormatMedium = 1,
        kTimeFormatLong = 2,
    };
    // The largest unit the clock shows.
    enum DisplayItem : int
    {
        kDisplaySeconds = 0,
        kDisplayMinutes = 1,
        kDisplayHours = 2,
        kDisplayDays = 3,
        kDisplayWeeks = 4,
    };
    static constexpr s64 kSecondsPerMinute = 60;
    static constexpr s64 kSecondsPerHour = 3600;
    static constexpr s64 kSecondsPerDay = 86400;
    static constexpr s64 kSecondsPerWeek = 604800;

    ComponentTimer();
    ~ComponentTimer() override = default;

    static const ComponentType& GetStaticType();

    // With "selfCountdown", counts down by dt seconds (firing the end event); then the text's update.
    void Update(float dt) override;
    // A copy of a loaded timer takes this timer's template, not the clock text it shows.
    Component* Clone() override;

    // Some time is left.
    bool IsRunning() const { return m_remainingSeconds > 0 || m_remainingMilliseconds > 0; }
    // Counts down by seconds (fractions of a millisecond carried to the next call). True when this call
    // ended the countdown; fire raises "OnCountdownFinished" then. A step that is not positive, or a
    // timer that is not running, changes nothing and answers false.
    bool Advance(float seconds, bool fire);
    bool AdvanceMilliseconds(s64 milliseconds, bool fire);

    // Restarts the time at seconds (clamped), spread over the unit properties.
    void SetTotalSeconds(s64 seconds);
    // Restarts the time from the five units (written to their properties as given, then totalled).
    void SetTime(int weeks, int days, int hours, int minutes, int seconds);
    // Stores the format; 0 to 2 also write "timeFormat" ("Short", "Medium", "Long").
    void SetTimeFormat(int format);
    // Stores the largest unit; 0 to 4 also write "maxDisplayItem" ("Seconds" .. "Weeks"), which spreads
    // the time over the units again.
    void SetMaxDisplayItem(u32 item);

    int GetTimeFormat() const { return m_timeFormat; }
    int GetMaxDisplayItem() const { return m_maxDisplayItem; }
    s64 GetRemainingSeconds() const { return m_remainingSeconds; }
    // 0 to 999, beyond the whole seconds.
    int GetRemainingMilliseconds() const { return m_remainingMilliseconds; }
    const AsciiString& GetTemplate() const { return m_template; }
    // The longest time the unit properties can hold: all of the largest shown unit's int range.
    s64 GetMaxTotalSeconds() const;

    // The short clock of five units: leading units that are 0 are left out; minutes and seconds get a
    // leading "0" below 10 after a larger unit, days and hours never do (1:0:00:00 is one day).
    static AsciiString FormatShort(int weeks, int days, int hours, int minutes, int seconds);
    // "Short" 0, "Medium" 1, "Long" 2; -1 for anything else (letter case counts).
    static int ParseTimeFormat(const AsciiString& text);
    // "Seconds" 0 .. "Weeks" 4; -1 for anything else (letter case counts).
    static int ParseDisplayItem(const AsciiString& text);

    UIEvent2<Component*, bool&> m_onCountdownFinished; // "OnCountdownFinished"

private:
    // The remaining seconds from the five unit properties; units that do not add up to a time within
    // range (a negative unit, too large a total) are clamped and spread out again.
    void Compose();
    // The remaining seconds over the unit properties, the largest shown unit taking all that is left.
    void Decompose();
    void Subtract(s64 milliseconds);
    // Writes "text": the clock, inside the template when there is one.
    void FormatText();
    void ReadTimeFormat();
    void ReadMaxDisplayItem();
    void HandleFinishedLoading(Component* component, bool& handled);
    void HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry, bool& handled);

    UIPropertyRef<AsciiString> m_timeFormatName;
    UIPropertyRef<AsciiString> m_maxDisplayItemName;
    UIPropertyRef<int> m_weeks;
    UIPropertyRef<int> m_days;
    UIPropertyRef<int> m_hours;
    UIPropertyRef<int> m_minutes;
    UIPropertyRef<int> m_seconds;
    UIPropertyRef<bool> m_selfCountdown;

    int m_timeFormat = kTimeFormatShort;
    int m_maxDisplayItem = kDisplayWeeks;
    s64 m_remainingSeconds = 0;
    int m_remainingMilliseconds = 0;
    double m_carriedMilliseconds = 0.0; // 0 <= x < 1
    bool m_bFormatting = false;         // the timer is writing "text"
    bool m_bWritingUnits = false;       // the timer is writing the unit properties
    AsciiString m_template;
};
} // namespace Vellum
