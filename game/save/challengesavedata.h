// The challenge mode's part of the save: the persistent chance, death and play counts of its groups and
// challenges, the tiers of the chapter in play, and the resume values of a challenge left in the middle. The
// challenge mode fills and reads it; the save file only stores it.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

#include <map>
#include <vector>

namespace Pulpstrike
{
struct ChallengeSaveData
{
    struct SelectionInfo
    {
        Vellum::s32 chance = 0;
        Vellum::s32 death = 0;
        Vellum::s32 plays = 0;
    };
    struct TierInfo
    {
        char name[128] = {}; // at most 127 characters
        Vellum::s32 index = 0;
        Vellum::s32 challengeIndex = 0;
        Vellum::s32 result = 0;
    };

    std::map<Vellum::u32, SelectionInfo> groups;     // "grp", keyed by the group's 32-bit id
    std::map<Vellum::u32, SelectionInfo> challenges; // "chl"
    std::vector<TierInfo> tiers;
    bool hasData = false; // a challenge in play is stored; the challenge mode sets it

    // The resume values of the "challengeData" element, in the file's order.
    Vellum::s32 state = 0;
    Vellum::s32 currentChallenge = 0;
    Vellum::s32 uistate = 0;
    float uiTime = 0.0f;
    Vellum::s32 uimapstate = 0;
    float uimapTime = 0.0f;
    Vellum::s32 quickShotState = 0;
    float quickShotTime = 0.0f;
    Vellum::s32 comboPoints = 0;
    float challengeTime = 0.0f;
    Vellum::s32 challengeFruit = 0;
    Vellum::s32 lastRoundScore = 0;
    Vellum::s32 score = 0;
    Vellum::s32 fails = 0;
    Vellum::s32 resultMenuState = 0;
    float resultMenuTime = 0.0f;
    float resultDisplayScore = 0.0f;
    float resultDisplayScoreTotal = 0.0f;
    Vellum::s32 instructMenuState = 0;
    float instructMenuTime = 0.0f;
    Vellum::s32 finaleScreenState = 0;
    Vellum::s32 finaleScreenTotalState = 0;
    float finaleScreenTime = 0.0f;
    Vellum::s32 finaleScreenFinalTotal = 0;
    Vellum::s32 finaleScreenFinalRoundScore = 0;
    Vellum::s32 finaleScreenSpareLives = 0;
    Vellum::s32 finaleScreenBonusPerLife = 0;
    float finaleScreenDisplayScore = 0.0f;
    Vellum::s32 finaleFailScreenState = 0;
    float finaleFailScreenTime = 0.0f;
    float finaleFailScreenDisplayScore = 0.0f;
    float megaBomb = 0.0f;
    float megaFruit = 0.0f;
    float Stack1 = 0.0f;
    float Stack2 = 0.0f;
    Vector3 snakeVec{0.0f, 0.0f, 0.0f};
    Vellum::s32 snakeNum1 = 0;
    Vellum::s32 snakeNum2 = 0;
    Vellum::s32 snakeNum3 = 0;
    // The current tier's round count (0: not recorded, as in older files).
    Vellum::s32 roundCount = 0;
};
} // namespace Pulpstrike
