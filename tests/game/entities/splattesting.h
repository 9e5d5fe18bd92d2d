// Test helper: a small fruit list with juice colours, seeds, a sprinkling type, a coconut and an invisible
// juice; the splat pool made fresh around each test with the effects generator seeded; and splats started
// until one survives its start, or landed outright.
#pragma once

#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/entities/fruitlisttesting.h"

#include <gtest/gtest.h>

#include <string>

namespace PulpstrikeTest
{
enum SplatTestType
{
    kApple,     // red juice
    kKiwifruit, // green juice, seeded splats
    kCoconut,
    kSprinkle, // "onlySprinkle"
    kClear,    // juice of alpha 0
    kSplatTestTypeCount
};

inline const Colour kAppleJuice(200, 20, 20, 255);
inline const Colour kKiwiJuice(40, 200, 40, 255);
inline const Colour kCriticalJuice(0, 0, 255, 255);

inline std::string SplatFruitListXml()
{
    return FruitListXml(FruitXml("apple", "", "<colours colour=\"200,20,20,255\"/>") +
                        FruitXml("kiwifruit", "hasSplatSeeds=\"1\"", "<colours colour=\"40,200,40,255\"/>") +
                        FruitXml("coconut", "", "<colours colour=\"250,250,250,255\"/>") +
                        FruitXml("sprinkle", "onlySprinkle=\"true\"", "<colours colour=\"255,255,0,255\"/>") +
                        FruitXml("clear", "", "<colours colour=\"10,10,10,0\"/>"));
}

// The splat pool and its fruit list. Reads the fruit list through files, which a fixture owns.
class SplatPoolFixture
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUpSplats(VellumTest::UIDataFiles& files, int poolSize = Pulpstrike::kSplatPoolSize)
    {
        Pulpstrike::FreeFruitData();
        files.Put("xml/fruitlist.xml", SplatFruitListXml());
        Pulpstrike::LoadFruitList();
        Vellum::Math::GetGlobalRandom().SetSeed(77);
        Pulpstrike::CreateSplatPool(poolSize);
        Pulpstrike::SetBladeSplatColour(Colour::Black);
        Pulpstrike::gameWork.scaledFrameTime = kFrame;
        Pulpstrike::gameWork.backgroundDelta = Vector2(0.0f, 0.0f);
        Pulpstrike::gameWork.gameSound = nullptr;
        // A frame with nothing active leaves the ageing factor at its least.
        Pulpstrike::UpdateSplats(0.0f);
    }
    static void TearDownSplats()
    {
        Pulpstrike::UnloadSplats();
        Pulpstrike::SetBladeSplatColour(Colour::Black);
        Pulpstrike::FreeFruitData();
    }

    // A splat started (from a free one) again and again until its start keeps it; null after 100 tries.
    static Pulpstrike::SplatEntity* StartSplat(int type, const Vector3& velocity = Vector3(0.0f, 20.0f, 0.0f),
                                               bool isDrip = false, bool silent = true,
                                               const Vector3& position = Vector3(0.0f, 0.0f, 0.0f))
    {
        for (int i = 0; i < 100; ++i)
        {
            Pulpstrike::SplatEntity* splat = Pulpstrike::GetFreeSplat();
            if (splat == nullptr)
            {
                return nullptr;
            }
            splat->Start(position, velocity, isDrip, silent, type);
            if (splat->m_active)
            {
                return splat;
            }
        }
        return nullptr;
    }
    // Frames of kFrame until the splat lands (true), or 60 frames without (false).
    static bool Land(Pulpstrike::SplatEntity& splat)
    {
        for (int i = 0; i < 60 && splat.m_shape == Pulpstrike::kSplatFlying; ++i)
        {
            Pulpstrike::UpdateSplats(kFrame);
        }
        return splat.m_shape != Pulpstrike::kSplatFlying;
    }
    // A landed round splat put straight in place: shape 0 upright (no turn, no mirror, no seeds), size
    // units across, the given colour and life.
    static void PlaceLanded(Pulpstrike::SplatEntity& splat, const Vector3& position, float size, Colour colour,
                            float life = 5.0f)
    {
        splat.m_active = true;
        splat.m_shape = 0;
        splat.m_position = Vector3(position.x, position.y, -50.0f);
        splat.m_size = Vector3(size, -size, size);
        splat.m_axisU = Vector3(0.5f, 0.0f, 0.0f);
        splat.m_axisV = Vector3(0.0f, 0.5f, 0.0f);
        splat.m_angle = 0.0f;
        splat.m_mirrored = false;
        splat.m_seeded = false;
        splat.m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        splat.m_colour = colour;
        splat.m_alpha = float(colour.a);
        splat.m_criticalTimer = 0.0f;
        splat.m_fruitType = kApple;
        splat.m_life = life;
        splat.m_fadeRate = 0.5f;
    }
};
} // namespace PulpstrikeTest
