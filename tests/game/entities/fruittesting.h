// Test helper: fruit in play through the real actor manager and entity heap, over a small fruit list, with
// the game's effect player on a device-less sound manager (its "SFXPlay: <name>" lines count the sounds)
// and a recorder in place of the juice-splat pool. gameWork is set to a game in play and put back after.
#pragma once

#include "tests/game/core/gameworktesting.h"
#include "tests/game/entities/fruitlisttesting.h"

#include "engine/math/random.h"
#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "game/core/drawdepth.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitsplatthrower.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/sliceflash.h"
#include "game/gametask/gametask.h"
#include "game/sound/gamesound.h"

#include <vector>

namespace PulpstrikeTest
{
// The list most tests use: three scoring fruit, a score-5 one, a zero-score one and the spare last type.
inline std::string PlayFruitList()
{
    return "<critical score=\"5\" chance=\"5\" chance_inc=\"30\" splats=\"10\" scale=\"1.5\" spread=\"1.2\"/>" +
           FruitXml("apple", "chance=\"10\" hitInfluence=\"0.75\"",
                    "<impact_sound>Impact-Apple</impact_sound><impact_sound>Squish</impact_sound>") +
           FruitXml("plum", "chance=\"10\" hitInfluence=\"1\"") + FruitXml("kiwifruit", "chance=\"10\" hitInfluence=\"0\"") +
           FruitXml("pomegranate", "chance=\"0\" score=\"5\"") + FruitXml("starfruit", "chance=\"0\" score=\"0\"") +
           FruitXml("spare", "chance=\"0\"");
}

class FruitPlayTest : public FruitListTest
{
protected:
    static constexpr int kApple = 0, kPlum = 1, kKiwi = 2, kScoreFive = 3, kStarfruit = 4;

    void SetUp() override
    {
        FruitListTest::SetUp();
        ResetTestedGameWork();
        // Cuts, splats and the blade's drips draw on the global random: every test starts from one state.
        Vellum::Math::GetGlobalRandom().SetSeed(Vellum::Math::Random::kDefaultSeed);
        using Pulpstrike::gameWork;
        gameWork.saveData = &save;
        gameWork.roundOver = false;
        gameWork.restartPending = false;
        gameWork.menuTransition = 0.0f;
        gameWork.gameTime = 0.0f;
        gameWork.criticalChance = 35;
        gameWork.fruitMissed = false;
        gameWork.backgroundDelta = Vector2(0.0f, 0.0f);
        ASSERT_TRUE(Load(PlayFruitList()));
        Pulpstrike::Entity::CreateHeap(0x20000);
        actors = Pulpstrike::ActorManager::GetInstance();
        actors->Init(Pulpstrike::kEntityTypeCount, 0x2000);
        actors->SetCreateDelegate(Pulpstrike::ActorManager::CreateDelegate(&Pulpstrike::CreateGameEntity));
        Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
        waves.SetFruitMultiplier(1.0f);
        waves.SetCriticalRate(1.0f);
        output = new Vellum::Audio::NullAudioMixerOut();
        Vellum::Audio::SetAudioMixerOut(Vellum::SmartPtr<Vellum::Audio::AudioMixerOut>(output.Get()));
        soundManager.Init("sound", 0x80000, 0);
        sounds = new Pulpstrike::GameSound(&soundManager);
        gameWork.gameSound = sounds;
        Pulpstrike::ClearSliceFlashes();
        Pulpstrike::ResetFruitSliceState();
        Pulpstrike::ResetDrawDepths();
        s_splats.clear();
        Pulpstrike::SetFruitSplatThrower(&RecordSplat);
        Pulpstrike::SetCritHitStarter(&Pulpstrike::StartCritHit);
        Pulpstrike::gameWork.critHitTime = 0.0f;
        log.Clear();
    }
    void TearDown() override
    {
        actors->DestroyAllEntities();
        actors->Shutdown();
        Pulpstrike::Entity::DestroyHeap();
        Pulpstrike::gameWork.gameSound = nullptr;
        delete sounds;
        soundManager.Shutdown();
        Vellum::Audio::SetAudioMixerOut({});
        Pulpstrike::SetFruitSplatThrower(nullptr);
        Pulpstrike::SetCritHitStarter(nullptr);
        Pulpstrike::gameWork.critHitTime = 0.0f;
        Pulpstrike::ClearSliceFlashes();
        Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
        waves.SetFruitMultiplier(1.0f);
        waves.SetCriticalRate(1.0f);
        ResetTestedGameWork();
        FruitListTest::TearDown();
    }

    // A fruit of the type at position with velocity, launched with delay (none: in flight at once).
    Pulpstrike::Fruit* Throw(int type, Vector3 position, Vector3 velocity, float delay = 0.0f)
    {
        auto* fruit = static_cast<Pulpstrike::Fruit*>(actors->CreateEntity(Pulpstrike::kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        fruit->Init(0, Pulpstrike::EntityWord(type), 0);
        fruit->m_position = position;
        fruit->m_velocity = velocity;
        fruit->Launch(delay);
        return fruit;
    }
    // Frames of dt seconds, each an update and a draw, as the game task runs them.
    void Run(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Pulpstrike::gameWork.scaledFrameTime = dt;
            actors->Update(dt);
            actors->Draw();
        }
    }
    // Runs frames until the fruit's slice timer has split it.
    void RunUntilSplit(Pulpstrike::Fruit* fruit)
    {
        for (int i = 0; i < 20 && !fruit->IsPiece(); ++i)
        {
            Run(0.01f);
        }
        ASSERT_TRUE(fruit->IsPiece());
    }
    size_t Played(const std::string& effect) const
    {
        size_t n = 0;
        for (const auto& report : log.Reports())
        {
            n += report.message == "SFXPlay: " + effect ? 1 : 0;
        }
        return n;
    }
    static bool Alive(const Pulpstrike::Entity* e) { return (e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0; }
    static void RecordSplat(const Pulpstrike::FruitSplatRequest& request) { s_splats.push_back(request); }

    Pulpstrike::SaveData save;
    Pulpstrike::ActorManager* actors = nullptr;
    Vellum::SmartPtr<Vellum::Audio::NullAudioMixerOut> output;
    Vellum::SoundManagerVAM soundManager;
    Pulpstrike::GameSound* sounds = nullptr;
    static inline std::vector<Pulpstrike::FruitSplatRequest> s_splats;
};
} // namespace PulpstrikeTest
