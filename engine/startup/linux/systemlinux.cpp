// The Linux platform object: SDL2's event queue as the message pump, CLOCK_MONOTONIC as the frame clock.
#include "engine/startup/linux/systemlinux.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/startup/deviceproperties.h"
#include "engine/platform/linux/platformeventhandler.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <sched.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
// Built before the program's entry function runs.
[[maybe_unused]] SystemLinux& s_constructedBeforeMain = SystemLinux::GetInstance();
} // namespace

// The local static is constructed on the first call, so any static initialiser that calls this
// gets a finished object, whatever the order of the source files.
SystemLinux& SystemLinux::GetInstance()
{
    static SystemLinux s_system;
    return s_system;
}

System& System::GetInstance()
{
    return SystemLinux::GetInstance();
}

SystemLinux::SystemLinux() = default;

SystemLinux::~SystemLinux() = default;

// Returns false only when no device id is found; by then the clock total is reset, the random
// generator seeded and the property table created.
bool SystemLinux::Init()
{
    m_running = true;
    m_totalTime = 0.0f;

    // The seed packs the UTC clock's second of the minute and its millisecond.
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc = {};
    gmtime_r(&now.tv_sec, &utc);
    // Milliseconds stay below 1000 and fit the low 16 bits, so the two parts never overlap: second
    // 37 and millisecond 250 give 37 * 65536 + 250 = 2425082.
    const u32 seed = (u32(utc.tm_sec) << 16) | u32(now.tv_nsec / 1000000);

    // SDL counts subsystem starts, so the flag keeps repeated Init calls to one start, matched by
    // the one quit in Shutdown. A failed start leaves it false, and the next Init tries again.
    if (!m_eventsStarted)
    {
        m_eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    Math::GetGlobalRandom().SetSeed(seed);

    if (!DeviceProperties::Exists())
    {
        DeviceProperties::Create();
    }

    // Declared outside the branch because id may point into its text until SetDeviceId has copied
    // it.
    AsciiString platformId;
    const char* id = nullptr;
    if (DeviceProperties::GetPlatformDeviceId(platformId))
    {
        id = platformId.c_str();
    }
    else if (DeviceProperties* table = DeviceProperties::GetInstance();
             table != nullptr && table->HasProperty(DeviceId))
    {
        id = table->GetProperty(DeviceId);
    }
    if (id == nullptr)
    {
        return false;
    }
    SetDeviceId(id);
    return true;
}

void SystemLinux::Shutdown()
{
    if (m_eventsStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        m_eventsStarted = false;
    }
    DeviceProperties::Destroy();
}

float SystemLinux::MillisecondFrameTime(u32 nowMs, u32& previousMs)
{
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 5 is 21 ms, or 0.021 s.
    // The mask keeps 16 bits, so a gap of 70000 ms reads as 4.464 s.
    const float frameTime = float((nowMs - previousMs) & 0xFFFFu) * 0.001f;
    previousMs = nowMs;
    return frameTime;
}

float SystemLinux::MeasureFrameTime()
{
    timespec now = {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
    {
        const s64 counter = s64(now.tv_sec) * 1000000000ll + s64(now.tv_nsec);
        // The first measurement compares the counter with itself and so returns 0.
        if (!m_counterStarted)
        {
            m_previousCounter = counter;
            m_counterStarted = true;
        }
        // The difference is taken in whole nanoseconds before any conversion, because a float
        // cannot hold the full counter precisely.
        const float frameTime = float(double(counter - m_previousCounter) / 1000000000.0);
        m_previousCounter = counter;
        return frameTime;
    }
    clock_gettime(CLOCK_REALTIME, &now);
    const u32 milliseconds = u32(s64(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
    return MillisecondFrameTime(milliseconds, m_previousMilliseconds);
}

void SystemLinux::PumpEvents()
{
    // The window system's events join the queue first; then the queue is drained until it is empty, events
    // that handlers post meanwhile (the quit event of a confirmed close) included.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    {
        if (event.type == SDL_QUIT)
        {
            // Only clears the running flag; the handlers still see this event and the rest of the
            // queue.
            Quit();
        }
        PlatformEventHandlerList::GetInstance().Dispatch(event);
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT)
        {
            // SDL leaves the dropped text to the receiver of the event, so it is freed here, once
            // the handlers are done with it.
            SDL_free(event.drop.file);
        }
    }
}

s64 SystemLinux::FramePacingWait(s64 nowNs, s64 frameStartNs, u32 framesPerSecond)
{
    if (framesPerSecond == 0)
    {
        return 0;
    }
    // At 60 frames per second the period is 16666666 ns; a frame begun 10000000 ns ago leaves a
    // wait of 6666666 ns, and one already overdue leaves 0.
    const s64 periodNs = 1000000000ll / s64(framesPerSecond);
    const s64 wait = frameStartNs + periodNs - nowNs;
    return wait > 0 ? wait : 0;
}

void SystemLinux::WaitForNextFrame()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    s64 nowNs = s64(now.tv_sec) * 1000000000ll + s64(now.tv_nsec);
    const s64 wait = m_frameStartNs < 0 ? 0 : FramePacingWait(nowNs, m_frameStartNs, m_frameRateLimit);
    if (wait > 0)
    {
        // To an absolute time, so that an interrupted sleep resumes towards the same moment.
        const s64 wakeNs = nowNs + wait;
        const timespec wake = {time_t(wakeNs / 1000000000ll), long(wakeNs % 1000000000ll)};
        // clock_nanosleep returns the error number itself and does not set errno.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR)
        {
        }
        // The frame was due at wakeNs; the next is due one period later, however late this one woke.
        nowNs = wakeNs;
    }
    // Without a wait this is the current time, so a late frame restarts the schedule and no burst
    // of short frames follows to catch up.
    m_frameStartNs = nowNs;
}

bool SystemLinux::Update(float& frameTime)
{
    if (m_fixedFrameTime > 0.0f)
    {
        frameTime = m_fixedFrameTime;
    }
    else
    {
        // The wait comes before the measurement, so the reported time includes it. A fixed frame
        // time skips both the pacing and the clock.
        WaitForNextFrame();
        frameTime = MeasureFrameTime();
    }
    // Pumped before the running flag is returned, so a quit event ends the loop in the same call.
    PumpEvents();
    sched_yield();
    RecordFrameTime(frameTime);
    return m_running;
}

void SystemLinux::RecordFrameTime(float frameTime)
{
    m_totalTime += frameTime;
    m_currentFrameRate = frameTime == 0.0f ? s16(0) : s16(s32(1.0f / frameTime));

    const u8 written = m_ringPosition;
    m_rateRing[written] = m_currentFrameRate;
    m_ringPosition = u8((m_ringPosition + 1) % kRateRingSize);
    // Grows until the ring has been filled once, then stays at the last slot, so the loop below
    // never counts unwritten slots. After rates of 60 and 50 the minimum is 50, the maximum 60 and
    // the average 55.
    m_highestUsedSlot = std::max(m_highestUsedSlot, written);

    s16 minimum = m_currentFrameRate;
    s16 maximum = m_currentFrameRate;
    s32 sum = 0;
    for (u32 slot = 0; slot <= m_highestUsedSlot; ++slot)
    {
        minimum = std::min(minimum, m_rateRing[slot]);
        maximum = std::max(maximum, m_rateRing[slot]);
        sum += m_rateRing[slot];
    }
    m_minimumFrameRate = minimum;
    m_maximumFrameRate = maximum;
    m_averageFrameRate = s16(sum / s32(m_highestUsedSlot + 1));
}

void SystemLinux::Quit()
{
    m_running = false;
}

void SystemLinux::Sleep(u32 milliseconds)
{
    if (milliseconds == 0)
    {
        sched_yield();
        return;
    }
    usleep(useconds_t(milliseconds) * 1000u);
}

void SystemLinux::SetDeviceId(const char* text)
{
    // IsSameDevice compares the whole buffer, so bytes left from a longer earlier id would make
    // equal ids differ. Copying at most kDeviceIdSize - 1 characters keeps the final zero; longer
    // ids are cut.
    std::memset(m_deviceId, 0, sizeof(m_deviceId));
    if (text != nullptr)
    {
        std::strncpy(m_deviceId, text, kDeviceIdSize - 1);
    }
}

bool SystemLinux::IsSameDevice(const SystemLinux& other) const
{
    return std::memcmp(m_deviceId, other.m_deviceId, kDeviceIdSize) == 0;
}
} // namespace Vellum
