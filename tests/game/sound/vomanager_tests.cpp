// The voice-over player: busy and forced lines, the pickers' cool-down and silent variants, the delayed
// start, the end of a line and its callback, the voice-over setting, stop and release.
#include "game/sound/vomanager.h"

#include "engine/math/random.h"
#include "tests/game/sound/gamesoundfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vellum;
using Pulpstrike::IgnoreSoundFinished;
using Pulpstrike::SoundFinishedCallback;
using Pulpstrike::VOManager;
using VellumTest::ReportCapture;

namespace
{
using PlayFunction = VellumSound* (VOManager::*)(float, float, const SoundFinishedCallback&);

// Fixture for the voice-over tests. A play call returns only the sound, not which line was picked,
// so the helpers start a line through any of the play functions and then find its name by asking
// the manager about each candidate.
class VoiceOverTest : public PulpstrikeTest::GameSoundTest
{
protected:
    void SetUp() override
    {
        PulpstrikeTest::GameSoundTest::SetUp();
        // Restarts the shared generator for each test, so that draws from it do not depend on
        // which tests ran before.
        Math::GetGlobalRandom().SetSeed(20240611);
    }

    static VellumSound* Play(VOManager& vo, PlayFunction play, float delay = 0.0f)
    {
        return (vo.*play)(delay, 1.0f, SoundFinishedCallback(&IgnoreSoundFinished));
    }

    // The line on the channel ("VO_Bomb_3"), or "" when it is idle or holds none of the game's lines.
    static std::string CurrentLine(const VOManager& vo, const VellumSound* sound)
    {
        // The numbers searched for combo and life lines go beyond the 14 and 3 that the tests
        // allow. A pick out of range is thus reported by name instead of coming back as an empty
        // string.
        const std::pair<const char*, int> families[] = {
            {"VO_Combo_", 28}, {"VO_Bomb_", 8}, {"VO_Life_", 6}, {"VO_HighScore_", 3}, {"VO_Equip_", 6}};
        for (const auto& [prefix, count] : families)
        {
            for (int n = 1; n <= count; ++n)
            {
                const std::string name = prefix + std::to_string(n);
                if (vo.IsCurrent(sound, HashStringNoCase(name.c_str())))
                {
                    return name;
                }
            }
        }
        return "";
    }
};
} // namespace

TEST_F(VoiceOverTest, AComboWaitsForAnIdleChannelWhileABombLineTakesItOver)
{
    VOManager vo(&manager);
    VellumSound* combo = nullptr;
    // About half of the combo picks are silent and return null, so one try is not enough. Thirty
    // silent picks in a row are next to impossible.
    for (int tries = 0; combo == nullptr && tries < 30; ++tries)
    {
        combo = Play(vo, &VOManager::PlayCombo);
    }
    ASSERT_NE(combo, nullptr);
    const std::string comboLine = CurrentLine(vo, combo);
    // rfind with position 0 looks only at the start of the string, so this is a prefix check.
    EXPECT_EQ(comboLine.rfind("VO_Combo_", 0), 0u) << comboLine;

    // Refused without a pick: the picker's chances stay as they were.
    const u32 total = vo.GetPicker(VOManager::kPickerCombo).GetTotalChance();
    EXPECT_EQ(Play(vo, &VOManager::PlayCombo), nullptr);
    // A silent pick returns null too, so the null above does not prove a refusal. The unchanged
    // total does.
    EXPECT_EQ(vo.GetPicker(VOManager::kPickerCombo).GetTotalChance(), total);
    EXPECT_EQ(CurrentLine(vo, combo), comboLine);

    // The bomb line comes back in the same sound object as the combo. The pointer cannot tell the
    // two apart, which is why the line's name is checked next.
    EXPECT_EQ(Play(vo, &VOManager::PlayBomb), combo);
    EXPECT_EQ(CurrentLine(vo, combo).rfind("VO_Bomb_", 0), 0u);
    Blocks(1);
    EXPECT_TRUE(combo->IsPlaying());
    EXPECT_EQ(EffectVoices(), 1u);
}

TEST_F(VoiceOverTest, APickedLineSitsOutTheNextThreePicks)
{
    VOManager vo(&manager);
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
    {
        // No Stop is needed between picks, because a bomb line takes over a busy channel.
        VellumSound* sound = Play(vo, &VOManager::PlayBomb);
        ASSERT_NE(sound, nullptr) << i;
        lines.push_back(CurrentLine(vo, sound));
    }
    for (size_t i = 1; i < lines.size(); ++i)
    {
        // The second condition keeps the look back inside the list: pick 1 is compared with pick 0
        // only, and from pick 3 on all three predecessors count.
        for (size_t back = 1; back <= 3 && back <= i; ++back)
        {
            ASSERT_NE(lines[i], lines[i - back]) << "pick " << i;
        }
    }
    // Every one of the eight lines comes round.
    std::vector<std::string> distinct(lines);
    std::sort(distinct.begin(), distinct.end());
    // unique drops only neighbouring duplicates, so the list has to be sorted first.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), 8u);
}

TEST_F(VoiceOverTest, AboutHalfOfTheComboAndLifePicksPlayNothing)
{
    struct Case
    {
        PlayFunction play;
        const char* prefix;
        int variants;
    };
    const Case cases[] = {{&VOManager::PlayCombo, "VO_Combo_", 14}, {&VOManager::PlayLife, "VO_Life_", 3}};
    for (const Case& c : cases)
    {
        // A new manager for each case, so that the pickers and the channel start fresh.
        VOManager vo(&manager);
        int silent = 0;
        const int picks = 1000;
        for (int i = 0; i < picks; ++i)
        {
            VellumSound* sound = Play(vo, c.play);
            if (sound == nullptr)
            {
                ++silent;
                continue;
            }
            const std::string line = CurrentLine(vo, sound);
            ASSERT_EQ(line.rfind(c.prefix, 0), 0u) << line;
            // The digits after the prefix are the variant: "VO_Combo_14" gives 14, the highest
            // allowed for a combo.
            EXPECT_LE(std::stoi(line.substr(std::string(c.prefix).size())), c.variants) << line;
            // Frees the channel before the next pick. A combo is refused while a line plays, and
            // that null would be counted as a silent pick.
            vo.Stop();
        }
        EXPECT_GT(silent, picks * 4 / 10) << c.prefix;
        EXPECT_LT(silent, picks * 6 / 10) << c.prefix;
    }
}

TEST_F(VoiceOverTest, ADelayedLineStartsOnceTheDelayHasRunOut)
{
    VOManager vo(&manager);
    VellumSound* line = Play(vo, &VOManager::PlayHighScore, 0.4f);
    ASSERT_NE(line, nullptr);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Sound blocks run between the updates to show that only the time given to Update counts
        // towards the delay. Three steps of 0.1 s leave about 0.1 s of the 0.4 s.
        Blocks(3);
        vo.Update(0.1f);
        ASSERT_FALSE(vo.IsIdle()) << frame;
        ASSERT_FALSE(line->IsPlaying()) << frame;
    }
    // Slightly more than the time left, so that rounding in the float sums cannot keep the line
    // waiting. The delay then reads exactly zero, not a small negative rest.
    vo.Update(0.11f);
    EXPECT_TRUE(line->IsPlaying());
    EXPECT_EQ(vo.GetDelay(), 0.0f);
}

TEST_F(VoiceOverTest, AnEndedLineFreesTheChannelUnlessItsCallbackHoldsIt)
{
    // Notes each sound reported as finished and answers with hold, where true keeps the channel
    // taken. It is declared before the manager and so outlives it, as the callback points to it.
    struct Recorder
    {
        bool Finished(VellumSound* sound)
        {
            seen.push_back(sound);
            return hold;
        }
        bool hold = true;
        std::vector<VellumSound*> seen;
    } recorder;
    VOManager vo(&manager);
    VellumSound* line = vo.PlayEquip(0.0f, 0.7f, SoundFinishedCallback(&recorder, &Recorder::Finished));
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->GetVoice()->GetVolume(), 0.7f);
    Blocks(1);
    vo.Update(1.0f / 30);
    EXPECT_TRUE(recorder.seen.empty());

    // Every line is shorter than two seconds.
    Blocks(60);
    vo.Update(1.0f / 30);
    EXPECT_EQ(recorder.seen, std::vector<VellumSound*>{line});
    EXPECT_FALSE(vo.IsIdle());
    recorder.hold = false;
    // The held line is offered to the callback again on this update. Now the answer is false, so
    // the channel becomes idle and the sound is unloaded.
    vo.Update(1.0f / 30);
    EXPECT_TRUE(vo.IsIdle());
    EXPECT_FALSE(line->IsLoaded());
}

TEST_F(VoiceOverTest, SwitchedOffEveryLineIsRefusedAndStopSilencesTheChannel)
{
    VOManager vo(&manager);
    VellumSound* line = Play(vo, &VOManager::PlayBomb);
    ASSERT_NE(line, nullptr);
    vo.SetEnabled(false);
    // The bomb line is the telling one: it would take over the busy channel if voice-overs were
    // on, so its null can only come from the setting.
    for (PlayFunction play : {&VOManager::PlayBomb, &VOManager::PlayLife, &VOManager::PlayHighScore,
                              &VOManager::PlayEquip, &VOManager::PlayCombo})
    {
        EXPECT_EQ(Play(vo, play), nullptr);
    }
    vo.Stop();
    Blocks(1);
    EXPECT_TRUE(vo.IsIdle());
    EXPECT_EQ(EffectVoices(), 0u);
    vo.SetEnabled(true);
    // The unlock pop-up's requests have no lines.
    EXPECT_EQ(Play(vo, &VOManager::PlayUnlock), nullptr);
    // Voice-overs are on again and the channel is idle, so neither of them can be the reason for
    // these nulls.
    EXPECT_EQ(Play(vo, &VOManager::PlayUnlockItem), nullptr);
    EXPECT_TRUE(vo.IsIdle());
}

TEST_F(VoiceOverTest, ReleaseFreesOnlyTheLineItNames)
{
    VOManager vo(&manager);
    VellumSound* line = Play(vo, &VOManager::PlayEquip);
    ASSERT_NE(line, nullptr);
    const std::string name = CurrentLine(vo, line);
    {
        ReportCapture capture;
        // Equip lines end at 6, so this name cannot be the one playing. The mismatch is reported
        // and the line plays on.
        vo.Release(line, "VO_Equip_9");
        EXPECT_TRUE(capture.HasMessage("VOManager::Release failed (VO_Equip_9)"));
    }
    EXPECT_TRUE(vo.IsPlaying(name.c_str()));
    vo.Release(line, name.c_str());
    EXPECT_TRUE(vo.IsIdle());
    // Lets the mixer run once after the release before its voices are counted.
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 0u);
}
