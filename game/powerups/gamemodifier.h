// The base of every effect a power-up applies to play: the nominal length, the countdown, the optional start
// delay on the game clock, and the rules for starting and extending a modifier. Subclasses give the
// per-frame effect, their own parameters and their cloning.
#pragma once

class TiXmlElement;

namespace Pulpstrike
{
class PowerUp;

// A power-up definition owns loaded prototypes; each activation runs clones of them (Clone, Start, Update
// once per frame until it returns true or the owner stops it, Stop unless still waiting, delete). Times are
// seconds; the game clock is the remaining time of a timed game (GetGameClock). Main thread only.
class GameModifier
{
public:
    // GetType's numbers.
    enum Type
    {
        kTypeBase = -1,
        kTypeTime = 0,
        kTypeSlash = 1,
        kTypeScore = 2,
        kTypeWave = 3,
        kTypeTimeSink = 4,
        kTypeSpawn = 5,
        kTypeExplodyFruit = 6,
        kTypeCombo = 7,
    };

    GameModifier() = default;
    virtual ~GameModifier() = default;

    virtual void Reset() = 0;
    // Runs the start delay, the countdown and Tick; true when the modifier has ended (its time ran out this
    // frame, in which case Tick is not called, or Tick asked to end). dt is the power-up frame time.
    virtual bool Update(float dt);
    // The subclass's per-frame effect; true ends the modifier now.
    virtual bool Tick(float dt) = 0;
    // Starts or extends the countdown: a running modifier gains its length, an idle one gets it. A duration
    // (may be null) replaces that time when the modifier follows its power's duration, never below 0.01 s
    // for a modifier with a length (0 without one). While a game clock runs the result is capped by it, with
    // 5 s more while "overtime" runs and 50 s more for or while "freeze", scaled by the power-up time scale.
    // restoring is for the subclasses: the power comes back from the save file or was given a duration.
    virtual void Start(bool restoring, const float* duration);
    virtual void Stop() {}
    virtual int GetType() const { return kTypeBase; }
    // Reads the subclass's own attributes and children of the modifier's element (never null).
    virtual void LoadParams(const TiXmlElement* element) = 0;
    // A new modifier of the same class with every member copied and the loaded flag cleared; the caller owns
    // it.
    virtual GameModifier* Clone() const = 0;

    // Reads "length" and "waitUntilTime" (each unchanged when absent; a delay above -1 makes the modifier
    // wait), then LoadParams. Called once on each prototype.
    void Load(const TiXmlElement* element);
    // Stops the countdown and calls Reset.
    void ResetTimer();

    float GetLength() const { return m_length; }
    float GetTimeRemaining() const { return m_timeRemaining; }
    bool IsWaiting() const { return m_waiting; }
    bool IsLoaded() const { return m_loaded; }
    float GetWaitUntilTime() const { return m_waitUntilTime; }
    void SetFollowsPowerDuration(bool follows) { m_followsPowerDuration = follows; }
    bool FollowsPowerDuration() const { return m_followsPowerDuration; }
    // The power-up that owns this modifier (not owned; null until it is added to one).
    PowerUp* GetPower() const { return m_power; }
    void SetPower(PowerUp* power) { m_power = power; }

    // The game clock: the save record's remaining play time of a timed game, -1 without a save record (and
    // until a timed game sets it).
    static float GetGameClock();
    // Adds seconds to the clock the in-game time control shows and counts down; nothing without one.
    static void AddToTimeControl(float seconds);

protected:
    GameModifier(const GameModifier&) = default;
    GameModifier& operator=(const GameModifier&) = default;

    // A copy of modifier with the loaded flag cleared, for Clone.
    template <typename T> static T* CloneOf(const T& modifier)
    {
        T* clone = new T(modifier);
        clone->m_loaded = false;
        return clone;
    }

    float m_length = 0.0f;
    float m_timeRemaining = 0.0f; // 0 or less: not counting down
    bool m_loaded = false;
    float m_waitUntilTime = -1.0f; // game clock
    bool m_waiting = false;
    bool m_followsPowerDuration = true;
    PowerUp* m_power = nullptr;
};
} // namespace Pulpstrike
