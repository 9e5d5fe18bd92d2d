// The countdown timer: its unit properties, the countdown, the clock text and its template.
#include "engine/userinterface/components/componenttimer.h"

#include "engine/debug/debugreport.h"
#include "engine/stringtable/stringtable.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Vellum
{
namespace
{
// Both tables are indexed by the enum values: the parsers return the index of the matching name
// and the setters write the name at that index, so a new enum value needs its name at the same
// position.
const char* const kTimeFormatNames[] = {"Short", "Medium", "Long"};
const char* const kDisplayItemNames[] = {"Seconds", "Minutes", "Hours", "Days", "Weeks"};
// A step at least this long ends any countdown (the longest total is about 1.3e18 ms).
constexpr double kEndlessStepMilliseconds = 4.0e18;

// The unit length in seconds of a display item; items past Weeks count as Weeks.
s64 UnitSeconds(int item)
{
    switch (item)
    {
    case ComponentTimer::kDisplaySeconds:
        return 1;
    case ComponentTimer::kDisplayMinutes:
        return ComponentTimer::kSecondsPerMinute;
    case ComponentTimer::kDisplayHours:
        return ComponentTimer::kSecondsPerHour;
    case ComponentTimer::kDisplayDays:
        return ComponentTimer::kSecondsPerDay;
    default:
        return ComponentTimer::kSecondsPerWeek;
    }
}

// Pads only the single digits 0 to 9: 5 becomes "05" with pad set, while 12 and negative values go
// in unchanged.
void AppendNumber(AsciiString& text, int value, bool pad)
{
    if (pad && value >= 0 && value < 10)
    {
        text += '0';
    }
    text.Append(value);
}
} // namespace

const ComponentType& ComponentTimer::GetStaticType()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const ComponentType s_type("ComponentTimer", UICT_ComponentTimer, &ComponentText::GetStaticType());
    return s_type;
}

ComponentTimer::ComponentTimer()
{
    // Runs after the base constructor, so this type is the one left in place.
    m_typeInfo = &GetStaticType();
    m_timeFormatName.Register(this, "timeFormat", AsciiString("Short"));
    m_maxDisplayItemName.Register(this, "maxDisplayItem", AsciiString("Weeks"));
    m_weeks.Register(this, "weeks", 0);
    m_days.Register(this, "days", 0);
    m_hours.Register(this, "hours", 0);
    m_minutes.Register(this, "minutes", 0);
    m_seconds.Register(this, "seconds", 0);
    m_selfCountdown.Register(this, "selfCountdown", true);
    RegisterEvent("OnCountdownFinished", &m_onCountdownFinished);

    m_onFinishedLoadingEvent.Add(this, &ComponentTimer::HandleFinishedLoading);
    m_onPropertyChangedEvent.Add(this, &ComponentTimer::HandlePropertyChanged);
}

void ComponentTimer::Update(float dt)
{
    // The countdown runs before the base update, so the base works with the clock text of this
    // frame.
    if (m_selfCountdown.GetValue() && IsRunning())
    {
        Advance(dt, true);
    }
    ComponentText::Update(dt);
}

Component* ComponentTimer::Clone()
{
    Component* copy = ComponentText::Clone();
    ComponentTimer* timer = copy != nullptr ? copy->Cast<ComponentTimer>() : nullptr;
    // Before loading has finished, "text" still holds the template itself, and the base copy needs
    // no correction.
    if (timer != nullptr && IsInitialised())
    {
        // "text" holds the clock by now; the copy takes its template from "text" when it finishes loading.
        timer->m_text.SetValue(m_template);
    }
    return copy;
}

// ---- countdown --------------------------------------------------------------------------------------------

bool ComponentTimer::Advance(float seconds, bool fire)
{
    // Written as a negated comparison so that a NaN step is turned away together with zero and
    // negative ones.
    if (!IsRunning() || !(seconds > 0.0f))
    {
        return false;
    }
    // The fraction left by the last call is added first. Two frames of 16.6 ms take 16 ms and
    // carry 0.6, then make 17.2, take 17 ms and carry 0.2: 33 ms in all, where dropping the
    // fractions would give 32.
    const double milliseconds = double(seconds) * 1000.0 + m_carriedMilliseconds;
    s64 step = 0;
    // Converting a double beyond the 64-bit range to s64 is undefined, so huge or infinite steps
    // are replaced by one that is longer than any total and still fits.
    if (milliseconds >= kEndlessStepMilliseconds)
    {
        step = s64(kEndlessStepMilliseconds);
        m_carriedMilliseconds = 0.0;
    }
    else
    {
        const double whole = std::floor(milliseconds);
        m_carriedMilliseconds = milliseconds - whole;
        step = s64(whole);
    }
    // A step of 0 is normal for very short frames: nothing is subtracted and false comes back, but
    // the carried fraction has already grown.
    return AdvanceMilliseconds(step, fire);
}

bool ComponentTimer::AdvanceMilliseconds(s64 milliseconds, bool fire)
{
    if (!IsRunning() || milliseconds <= 0)
    {
        return false;
    }
    Subtract(milliseconds);
    // The text is brought up to date before the event fires, so a listener finds the clock at
    // zero.
    FormatText();
    if (IsRunning())
    {
        return false;
    }
    // Cleared before the event, so a listener that restarts the timer begins without a leftover
    // fraction, and nothing written here afterwards disturbs the new time.
    m_carriedMilliseconds = 0.0;
    if (fire)
    {
        bool handled = false;
        m_onCountdownFinished.Invoke(this, handled);
    }
    return true;
}

void ComponentTimer::Subtract(s64 milliseconds)
{
    // Both parts are joined into milliseconds so that borrowing needs no special case: 2 s 300 ms
    // less 500 ms is 2300 - 500 = 1800, split again into 1 s 800 ms. The clock therefore rounds
    // down, and it shows 0 during the last fraction of a second while the timer is still running.
    const s64 total = m_remainingSeconds * 1000 + m_remainingMilliseconds;
    const s64 left = milliseconds >= total ? 0 : total - milliseconds;
    m_remainingSeconds = left / 1000;
    m_remainingMilliseconds = int(left % 1000);
    Decompose();
}

// ---- setting the time -------------------------------------------------------------------------------------

s64 ComponentTimer::GetMaxTotalSeconds() const
{
    const s64 unit = UnitSeconds(m_maxDisplayItem);
    // The largest shown unit may reach INT_MAX, and the smaller ones can add up to one second less
    // than that unit. With "Hours" this is INT_MAX hours, 59 minutes and 59 seconds.
    return s64(INT_MAX) * unit + (unit - 1);
}

void ComponentTimer::SetTotalSeconds(s64 seconds)
{
    m_remainingMilliseconds = 0;
    m_carriedMilliseconds = 0.0;
    m_remainingSeconds = std::clamp<s64>(seconds, 0, GetMaxTotalSeconds());
    Decompose();
    // Until loading has finished, "text" holds the template, and formatting would overwrite it
    // before it is saved. HandleFinishedLoading formats the clock later from the units written
    // here.
    if (IsInitialised())
    {
        FormatText();
    }
}

void ComponentTimer::SetTime(int weeks, int days, int hours, int minutes, int seconds)
{
    m_remainingMilliseconds = 0;
    m_carriedMilliseconds = 0.0;
    // Keeps HandlePropertyChanged from totalling after each write, when new weeks would be mixed
    // with old days and hours. Compose runs once, after all five are in place.
    m_bWritingUnits = true;
    m_weeks.SetValue(weeks);
    m_days.SetValue(days);
    m_hours.SetValue(hours);
    m_minutes.SetValue(minutes);
    m_seconds.SetValue(seconds);
    m_bWritingUnits = false;
    Compose();
    if (IsInitialised())
    {
        FormatText();
    }
}

void ComponentTimer::SetTimeFormat(int format)
{
    m_timeFormat = format;
    // A format outside the names is stored without touching the property, which also keeps the
    // table index in range. FormatText shows such a value as the short clock.
    if (format >= kTimeFormatShort && format <= kTimeFormatLong)
    {
        m_timeFormatName.SetValue(AsciiString(kTimeFormatNames[format]));
    }
}

void ComponentTimer::SetMaxDisplayItem(u32 item)
{
    // Capped before the conversion so that a large u32 can't turn negative. Values past Weeks
    // behave like Weeks, both in UnitSeconds and in the comparisons of Decompose.
    m_maxDisplayItem = int(std::min<u32>(item, INT_MAX));
    if (item <= u32(kDisplayWeeks))
    {
        m_maxDisplayItemName.SetValue(AsciiString(kDisplayItemNames[item]));
    }
}

// Units that are valid stay as written: 90 seconds remain 90 in the property until the next
// Decompose turns them into 1 minute 30. The milliseconds are kept as well, unless the total is
// negative.
void ComponentTimer::Compose()
{
    const int units[] = {m_weeks.GetValue(), m_days.GetValue(), m_hours.GetValue(), m_minutes.GetValue(),
                         m_seconds.GetValue()};
    // Each unit fits an int, so the sum stays far inside 64 bits.
    const s64 total = units[0] * kSecondsPerWeek + units[1] * kSecondsPerDay + units[2] * kSecondsPerHour +
                      units[3] * kSecondsPerMinute + s64(units[4]);
    const s64 limit = GetMaxTotalSeconds();
    m_remainingSeconds = std::clamp<s64>(total, 0, limit);
    const bool negativeUnit =
        std::any_of(std::begin(units), std::end(units), [](int unit) { return unit < 0; });
    // The total is clamped to 0 here, and leftover milliseconds would keep IsRunning true.
    if (total < 0)
    {
        m_remainingMilliseconds = 0;
    }
    // A negative unit is rewritten even when the sum is valid: 1 minute and -30 seconds total 30,
    // and the properties then read 0 and 30.
    if (negativeUnit || total < 0 || total > limit)
    {
        Decompose(); // the units say what the clamped total is
    }
}

void ComponentTimer::Decompose()
{
    // Clamped again because the limit depends on the largest shown unit, which may have become
    // smaller since the time was set. It also guarantees that each count below fits an int.
    m_remainingSeconds = std::clamp<s64>(m_remainingSeconds, 0, GetMaxTotalSeconds());
    s64 left = m_remainingSeconds;
    const auto take = [&left](bool shown, s64 unit)
    {
        // A hidden unit gets 0 and leaves its time to the smaller ones. For 90061 s, "Weeks" gives
        // 1 day, 1 hour, 1 minute and 1 second; "Hours" skips weeks and days and gives 25 hours, 1
        // minute and 1 second.
        const s64 count = shown ? left / unit : 0;
        left -= count * unit;
        return int(count);
    };
    const int item = m_maxDisplayItem;
    const int weeks = take(item >= kDisplayWeeks, kSecondsPerWeek);
    const int days = take(item >= kDisplayDays, kSecondsPerDay);
    const int hours = take(item >= kDisplayHours, kSecondsPerHour);
    const int minutes = take(item >= kDisplayMinutes, kSecondsPerMinute);
    // The timer's own writes: the total they add up to is already known.
    const bool wasWriting = m_bWritingUnits;
    m_bWritingUnits = true;
    m_weeks.SetValue(weeks);
    m_days.SetValue(days);
    m_hours.SetValue(hours);
    m_minutes.SetValue(minutes);
    m_seconds.SetValue(int(left));
    // Puts back the earlier value instead of false, so a caller that is itself writing units stays
    // guarded.
    m_bWritingUnits = wasWriting;
}

// ---- text -------------------------------------------------------------------------------------------------

AsciiString ComponentTimer::FormatShort(int weeks, int days, int hours, int minutes, int seconds)
{
    // Each flag includes the ones above it, so once a unit is shown all smaller ones follow, even
    // at 0. Units 0, 0, 1, 2, 5 give "1:02:05", and five zeros give "0".
    const bool w = weeks > 0;
    const bool d = w || days > 0;
    const bool h = d || hours > 0;
    const bool m = h || minutes > 0;
    AsciiString text;
    if (w)
    {
        AppendNumber(text, weeks, false);
        text += ':';
    }
    if (d)
    {
        AppendNumber(text, days, false);
        text += ':';
    }
    if (h)
    {
        AppendNumber(text, hours, false);
        text += ':';
    }
    if (m)
    {
        AppendNumber(text, minutes, h);
        text += ':';
    }
    AppendNumber(text, seconds, m);
    return text;
}

void ComponentTimer::FormatText()
{
    // Only the short clock has a layout: the two longer formats are named so that a screen can ask for
    // them, and show an empty time with a warning at every formatting so that a screen asking for one stands
    // out.
    AsciiString clock;
    if (m_timeFormat == kTimeFormatMedium)
    {
        DEBUG_WARNING("Medium time format not implemented!");
    }
    else if (m_timeFormat == kTimeFormatLong)
    {
        DEBUG_WARNING("Long time format not implemented!");
    }
    else
    {
        clock = FormatShort(m_weeks.GetValue(), m_days.GetValue(), m_hours.GetValue(), m_minutes.GetValue(),
                            m_seconds.GetValue());
    }
    // Tells HandlePropertyChanged that the coming change of "text" is the clock. Without it the
    // clock would be taken for a new template and formatted again.
    m_bFormatting = true;
    if (m_template.IsEmpty())
    {
        m_text.SetValue(clock);
    }
    else
    {
        AsciiString format = m_template;
        if (StringTable* table = UserInterfaceManager::GetInstance()->GetDefaultStringTable())
        {
            // Looked up at each formatting, so the clock follows whatever the default table holds
            // at that moment. Without a table or a matching key the template itself is the format.
            if (const StringTableEntry* entry = table->GetString(m_template.c_str()))
            {
                format = AsciiString(entry->text);
            }
        }
        AsciiString text;
        FormatString(text, format.c_str(), clock);
        m_text.SetValue(text);
    }
    m_bFormatting = false;
}

int ComponentTimer::ParseTimeFormat(const AsciiString& text)
{
    for (int i = 0; i <= kTimeFormatLong; ++i)
    {
        if (text.Equals(kTimeFormatNames[i]))
        {
            return i;
        }
    }
    return -1;
}

int ComponentTimer::ParseDisplayItem(const AsciiString& text)
{
    for (int i = 0; i <= kDisplayWeeks; ++i)
    {
        if (text.Equals(kDisplayItemNames[i]))
        {
            return i;
        }
    }
    return -1;
}

void ComponentTimer::ReadTimeFormat()
{
    const int format = ParseTimeFormat(m_timeFormatName.GetValue());
    // An unknown name leaves the last valid format in force.
    if (format < 0)
    {
        DEBUG_WARNING("Unknown time format value %s", m_timeFormatName.GetValue().c_str());
        return;
    }
    m_timeFormat = format;
}

void ComponentTimer::ReadMaxDisplayItem()
{
    const int item = ParseDisplayItem(m_maxDisplayItemName.GetValue());
    if (item < 0)
    {
        DEBUG_WARNING("Unknown max display value %s", m_maxDisplayItemName.GetValue().c_str());
        return;
    }
    m_maxDisplayItem = item;
}

// ---- events -----------------------------------------------------------------------------------------------

void ComponentTimer::HandleFinishedLoading(Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    // Has to come first, since FormatText overwrites "text" at the end of this method.
    m_template = m_text.GetValue();
    // The template is looked up by the timer itself, around the clock.
    m_localiseText.SetValue(false);
    ReadTimeFormat();
    // Read before the time is totalled, because both the limit and the spreading depend on it.
    ReadMaxDisplayItem();
    Compose();
    // Compose leaves valid units as they are, so this step spreads loaded values: 90 seconds
    // become 1 minute 30.
    Decompose();
    FormatText();
}

void ComponentTimer::HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                           bool& handled)
{
    // Changes before loading has finished are skipped because HandleFinishedLoading reads every
    // property afresh.
    if (component != this || m_bWritingUnits || !IsInitialised())
    {
        return;
    }
    if (m_text == entry)
    {
        if (!m_bFormatting)
        {
            m_template = m_text.GetValue();
            FormatText();
        }
    }
    else if (m_maxDisplayItemName == entry)
    {
        ReadMaxDisplayItem();
        // The total stays and is spread over the new set of units, after clamping to the new
        // limit.
        Decompose();
        FormatText();
    }
    else if (m_timeFormatName == entry)
    {
        ReadTimeFormat();
        FormatText();
    }
    else if (m_weeks == entry || m_days == entry || m_hours == entry || m_minutes == entry ||
             m_seconds == entry)
    {
        Compose();
        FormatText();
        handled = true;
    }
}
} // namespace Vellum
