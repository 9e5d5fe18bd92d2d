// The platform object of the Linux build: starts and stops the platform services, and once per frame
// measures the frame time, pumps the window system's events and keeps a short history of frame rates.
#pragma once

#include "engine/startup/system.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// One global instance, constructed before the program's entry function and destroyed at exit. It is the only
// place where the quit event ends the main loop. Main thread only.
class SystemLinux : public System
{
public:
    static constexpr u32 kRateRingSize = 30;
    static constexpr u32 kDeviceIdSize = 128; // bytes, terminator included

    // Exit prompt results.
    static constexpr s32 kExitConfirmed = 2;
    static constexpr s32 kExitNotConfirmed = 3;

    static SystemLinux& GetInstance();

    SystemLinux();
    SystemLinux(const SystemLinux&) = delete;
    SystemLinux& operator=(const SystemLinux&) = delete;
    ~SystemLinux() override;

    // Starts the platform services: running again, random seed from the clock, the event queue, the
    // device-property table and the device id. True when a device id was found.
    bool Init() override;
    // Stops the event queue and destroys the device-property table.
    void Shutdown() override;
    // One frame: first waits, when a frame-rate limit is set, until one frame period has passed since the
    // previous call began its frame; then frameTime receives the seconds since that frame began (0 on the
    // first call), every pending event is handled, the frame-rate statistics are updated. True while the
    // application runs.
    bool Update(float& frameTime) override;
    // Ends the main loop at the next Update.
    void Quit() override;

    // Sleeps the calling thread; 0 gives up the rest of the time slice.
    void Sleep(u32 milliseconds);
    // At most this many frames per second from Update on (the display's refresh rate, for a loop whose buffer
    // swap does not wait for it); 0, the start value, sets no limit. A swap that does wait takes the whole
    // period itself, and Update then hardly waits at all.
    void SetFrameRateLimit(u32 framesPerSecond) { m_frameRateLimit = framesPerSecond; }
    u32 GetFrameRateLimit() const { return m_frameRateLimit; }
    // Above 0, every Update reports exactly this frame time and waits for nothing (the frame-rate limit is
    // ignored): a headless run plays as fast as the machine goes, its game time the same as at that rate.
    // 0, the start value, measures the clock.
    void SetFixedFrameTime(float seconds) { m_fixedFrameTime = seconds > 0.0f ? seconds : 0.0f; }
    float GetFixedFrameTime() const { return m_fixedFrameTime; }
    // Confirms leaving at once (this platform asks no question here).
    void PromptExit() { m_exitPromptResult = kExitConfirmed; }
    s32 GetExitPromptResult() const { return m_exitPromptResult; }
    // Copies at most 127 characters of text; null clears the id.
    void SetDeviceId(const char* text);
    const char* GetDeviceId() const { return m_deviceId; }
    // Equal when all 128 bytes of the two ids are equal.
    bool IsSameDevice(const SystemLinux& other) const;

    bool IsRunning() const { return m_running; }
    float GetTotalTime() const { return m_totalTime; }
    s16 GetCurrentFrameRate() const { return m_currentFrameRate; }
    s16 GetAverageFrameRate() const { return m_averageFrameRate; }
    s16 GetMinimumFrameRate() const { return m_minimumFrameRate; }
    s16 GetMaximumFrameRate() const { return m_maximumFrameRate; }
    u8 GetHighestUsedSlot() const { return m_highestUsedSlot; }
    u8 GetRingPosition() const { return m_ringPosition; }
    s16 GetRingSlot(u32 slot) const { return slot < kRateRingSize ? m_rateRing[slot] : s16(0); }

    // The statistics step of Update for one frame time: total time, current rate (0 for a time of exactly
    // 0, else 1 / frameTime truncated), the ring of the last 30 rates and their minimum, maximum and mean.
    void RecordFrameTime(float frameTime);
    // Frame time of the millisecond clock: the difference wraps at 65,536 ms. previousMs becomes nowMs.
    static float MillisecondFrameTime(u32 nowMs, u32& previousMs);
    // Nanoseconds from nowNs until a frame that began at frameStartNs has lasted one period at
    // framesPerSecond; 0 when it has, and without a limit (framesPerSecond 0).
    static s64 FramePacingWait(s64 nowNs, s64 frameStartNs, u32 framesPerSecond);

private:
    float MeasureFrameTime();
    void PumpEvents();
    // Sleeps until the frame-rate limit allows the next frame to begin and notes when it was due.
    void WaitForNextFrame();

    bool m_running = true;
    s16 m_currentFrameRate = 60;
    s16 m_averageFrameRate = 60;
    s16 m_minimumFrameRate = 60;
    s16 m_maximumFrameRate = 60;
    u8 m_highestUsedSlot = 0;
    u8 m_ringPosition = 0;
    s16 m_rateRing[kRateRingSize] = {};
    s32 m_exitPromptResult = kExitNotConfirmed;
    float m_totalTime = 0.0f;
    char m_deviceId[kDeviceIdSize] = {};

    s64 m_previousCounter = 0;
    bool m_counterStarted = false;
    u32 m_previousMilliseconds = 0;
    bool m_eventsStarted = false;
    u32 m_frameRateLimit = 0; // frames per second, 0 none
    float m_fixedFrameTime = 0.0f; // seconds, 0 none
    s64 m_frameStartNs = -1;  // CLOCK_MONOTONIC when the current frame began; -1 before the first
};
} // namespace Vellum
