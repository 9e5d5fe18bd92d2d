// The round check, switched on by "-roundcheck" (with "-seed S", and "-shard I N" to play only every Nth
// round from the Ith, counting from 1): the program runs headless as the autoplay does and plays every
// challenge round of the chapter once. Its player is the autoplay bot, whose pointer the mouse reads: it cuts
// every fruit it can reach and keeps clear of the bombs, and plays each round as its rules ask (StyleFor).
//
// The bot walks the menus into a challenge run; each time a round of a tier (not the bonus round) begins, the
// check puts the next round of its list in its place, so that every round is played whatever the map offers.
// A run lost three times over ends, and the bot starts the next one. One line per round says how it ended:
// its time, the fruit thrown, the least its waves throw and what its conditions ask. A round passes when it is
// won and its waves throw at least half again what it asks. The last line is "N of M rounds won"; the exit
// status is 0 only when every round passed.
#pragma once

#include "engine/input/recordedmousesource.h"
#include "game/autoplay/autoplaybot.h"
#include "game/debug/observedscene.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Pulpstrike
{
class ChallengeControl;
class ChallengeInfo;

// What one round's play came to, and how it reads.
struct RoundOutcome
{
    std::string id;    // "ch1.03": the chapter and the round's place in the chapter's list
    std::string title; // the round's instructions as the player reads them
    bool won = false;
    float seconds = 0.0f;    // game time from the round's start to its end
    float clockLeft = 0.0f;  // on a timed round's clock at the end
    bool timed = false;
    int thrown = 0;          // fruit seen in flight
    int leastThrown = 0;     // the fewest fruit its waves throw (0: waves without end)
    int asked = 0;           // the count its conditions ask (0: a round of time, score or combos)
    int counted = 0;         // of that count, what the player made
    bool endless = false;    // waves without end (a round its time or score decides)
    std::string why;         // of a lost round: the conditions that failed it or that it did not reach

    // Won, and with a count asked: waves that throw at least half again of it.
    bool Passed() const;
    // "round ch1.03 \"Slice 20 floating fruit\": won in 41.2 s, 31 thrown (the waves throw at least 30) of 20
    // asked".
    std::string Describe() const;
};

class RoundCheck
{
public:
    // A round longer than this fails it; menus that start no round for this long end the run (seconds).
    static constexpr float kLongestRound = 240.0f;
    static constexpr float kLongestMenus = 60.0f;
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // The round list's numbering: ch<chapter>.<place>.
    static constexpr int kChapter = 1;

    // Reads "-roundcheck", "-seed S" and "-shard I N"; sets up the headless run before start-up.
    static void NoteCommandLine(int argc, char** argv);
    static bool IsOn() { return s_check != nullptr; }
    static void Frame(float frameTime)
    {
        if (s_check != nullptr)
        {
            s_check->Step(frameTime);
        }
    }
    // exitCode when the check is off, else its verdict after the last line; the check is gone after.
    static int Finish(int exitCode);

    // The fewest fruit the challenge's waves throw, its forced wave's fruit spawners' least launches times its
    // wave count (0 when its waves never end or no wave is forced). Reads the waves' current forced wave.
    static int LeastThrown(const ChallengeInfo& challenge);
    // Of the running conditions at a round's end: "failed NoDrops" for each that failed the round, "missed
    // Time20" for each goal not reached (with what was made of a count: "missed Score150 at 41 of 150"),
    // joined by commas.
    static std::string DescribeConditions();
    // The count the running conditions ask (the first counting condition to pass), 0 without one; and what of
    // it is made.
    static int AskedCount(int* counted);
    // How the running challenge asks to be played: a stroke limit is met with one held sweep, a count of combos
    // with strokes lined up through several fruit, keepy-uppy with bounces, a run of one kind by cutting only
    // the challenge's fruit (the type number given, -1 without).
    static AutoplayBot::Style StyleFor(int challengeFruit);

    RoundCheck(Vellum::u32 seed, int shard, int shards);
    ~RoundCheck();
    RoundCheck(const RoundCheck&) = delete;
    RoundCheck& operator=(const RoundCheck&) = delete;

private:
    void Step(float frameTime);
    void StepMenus(float frameTime);
    void StepRound(ChallengeControl& control, float frameTime);
    void BeginRound(ChallengeControl& control);
    void EndRound();
    void CountThrown();
    void Point(const AutoplayBot::Pointer& pointer);
    void Stop(const char* why);
    void BuildList();

    Vellum::u32 m_seed = 1;
    int m_shard = 1;
    int m_shards = 1;
    AutoplayBot m_bot;
    Vellum::RecordedMouseSource m_mouse;
    bool m_started = false;
    bool m_listed = false;
    bool m_done = false;
    bool m_stopped = false; // ended before every round was played
    std::vector<const ChallengeInfo*> m_rounds; // the list, in the chapter's order
    std::vector<int> m_places;                  // each one's place in the chapter (from 1)
    size_t m_next = 0;
    bool m_inRound = false;
    bool m_checking = false; // the round in play is one of the list (not the bonus round)
    float m_menuTime = 0.0f;
    RoundOutcome m_current;
    std::vector<RoundOutcome> m_outcomes;
    std::vector<std::string> m_screens;
    std::vector<ObservedEntity> m_entities;
    std::unordered_set<const void*> m_inFlight; // the fruit of the last frame

    static RoundCheck* s_check;
};
} // namespace Pulpstrike
