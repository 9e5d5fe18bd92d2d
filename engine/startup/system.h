// The platform object as the rest of the program sees it: it starts and stops the platform services and,
// once per frame, measures the frame time and pumps the window system's events. Linux:
// engine/startup/linux/systemlinux.h (SystemLinux).
#pragma once

namespace Vellum
{
// Main thread only.
class System
{
public:
    // The process's one platform object: constructed before the program's entry function, destroyed at exit.
    static System& GetInstance();

    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    // Starts the platform services. True when the platform knows the device's id.
    virtual bool Init() = 0;
    // Stops what Init started.
    virtual void Shutdown() = 0;
    // One frame: frameTime receives the seconds since the previous call (0 on the first) and every pending
    // window-system event is handled. True while the application runs.
    virtual bool Update(float& frameTime) = 0;
    // Ends the main loop at the next Update.
    virtual void Quit() = 0;
    // The exit question's answers read by GetExitPromptResult.
    static constexpr int kExitConfirmed = 2;
    static constexpr int kExitNotConfirmed = 3;
    // Asks the player whether to leave; the answer is read with GetExitPromptResult, which is
    // kExitNotConfirmed until a question was answered yes.
    virtual void PromptExit() {}
    virtual int GetExitPromptResult() const { return kExitNotConfirmed; }

protected:
    System() = default;
};
} // namespace Vellum
