// A spawner of a wave: which fruit or bombs it launches, how many, how far apart in time, and from where and
// how they are thrown. Wave lists fill them from "Spawn" elements; code that throws things of its own (the
// challenge stacks, extra fruit, the developer menu) builds default ones and sets the fields it needs.
#pragma once

#include "engine/containers/vector3.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
// Placement sides of a spawner.
enum SpawnerPlacement
{
    SPAWNER_BOTTOM = 0,
    SPAWNER_TOP = 1,
    SPAWNER_LEFT = 2,
    SPAWNER_RIGHT = 3,
    SPAWNER_LEFT_RIGHT = 4,
    SPAWNER_MAX = 5
};

// Override modes: a spawner that spawns by itself and may be taken over (normal), one that is never taken
// over ("DONT_OVERRIDE") and one that takes over a random normal spawner's place ("OVERRIDE_ANY").
constexpr int kSpawnerNeverOverridden = 0;
constexpr int kSpawnerNormal = 1;
constexpr int kSpawnerOverrideAny = 2;

// posX and posY hold this while not set.
constexpr int kSpawnerPosNotSet = 99999;

// Type ids: a bomb, and a random fruit decided at launch.
constexpr int kSpawnTypeBomb = -2;
constexpr int kSpawnTypeRandom = -1;

struct SPAWNER_INFO
{
    std::vector<int> typeIds;          // one per name, resolved when the wave starts
    std::vector<std::string> typeNames; // fruit-list names, "bomb", "1fruit" or "challengeFruit"
    float dt = 1.0f;                   // time scale of what it launches
    int overrideMode = kSpawnerNormal;
    int replacedBy = -1; // index of the spawner that took this one's place, -1 none
    Vector3 gravity{0.0f, -1.0f, 0.0f};
    int posX = kSpawnerPosNotSet;
    int posY = kSpawnerPosNotSet; // distance below the bottom edge
    int sinAngle = 0;             // degrees
    int cosAngle = 0;             // degrees
    int radius = 0;
    float velX = 0.0f; // units per 1/60 s; both 0: a random throw in a fan
    float velY = 0.0f;
    float velXScale = 1.0f;
    float velYScale = 1.0f;
    float horizMin = -1.0f; // start x range, in units of 150
    float horizMax = 1.0f;
    int placement = SPAWNER_BOTTOM;
    float min = 0.0f; // launches per wave: min to max (max excluded), each raised by its increment per repeat
    float minInc = 0.0f;
    float max = 0.0f;
    float maxInc = 0.0f;
    float delay = 0.0f; // seconds between two launches, raised by delayInc per repeat
    float delayInc = 0.0f;
    int replaceWithChallengeFruit = 0;
    bool mirror = false; // stored, no effect in play
    bool copy = false;

    // ---- run time ----
    int remaining = 0; // launches still to come in this wave
    int initialCount = 0;
    float timer = 0.0f; // seconds: the launch delay of the next thing launched; below -10: not launched
    int challengeFruitUsed = 0;
};
} // namespace Pulpstrike
