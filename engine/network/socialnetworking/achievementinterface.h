// An achievement as the game and the aggregate proxy reach it.
#pragma once

namespace Vellum
{
class AchievementInterface
{
public:
    // The game's id of the achievement; never null.
    virtual const char* GetId() const = 0;
    // The count at which the achievement is complete.
    virtual int GetRange() const = 0;
    // The count reached.
    virtual int GetProgress() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetDescription() const = 0;
    virtual bool IsComplete() const = 0;
    // Hidden until earned.
    virtual bool IsSecret() const = 0;
    // Completes the achievement unless it is already at its target.
    virtual void Unlock() = 0;
    // Completes it and reports it even when it is already at its target.
    virtual void ForceUnlock() = 0;
    virtual void SetProgress(int progress) = 0;
    // One more, up to the target.
    virtual void IncrementProgress() = 0;
    // Reports the current state to the service.
    virtual void Submit() = 0;
    // Frees the object (its provider's Shutdown does).
    virtual void Release() = 0;

protected:
    ~AchievementInterface() = default; // Release frees an object
};
} // namespace Vellum
