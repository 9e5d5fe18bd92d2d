// Test helper: a challenge run on the game task (EGL pbuffer, the build's data and the shipped chapter), its
// controller made as the program makes it, the random generator seeded, and the shipped challenges found by
// name.
#pragma once

#include "tests/game/gametask/gametasktesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengeinfo.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/modes/modecontrol.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>

namespace PulpstrikeTest
{
class ChallengeRunTest : public GameTaskTestBase
{
protected:
    void SetUp() override
    {
        Pulpstrike::RegisterGameComponentBuilders();
        m_mountedBuildFolder = Vellum::FileSystemManager::GetInstance()->Find(kBuildMount) == nullptr;
        GameTaskTestBase::SetUp();
        // As start-up does: the texts first, for the fruit list's titles.
        Pulpstrike::LoadStringTables();
        Pulpstrike::LoadFruitList();
        ASSERT_NE(Pulpstrike::GetFruitTypeInfo(0), nullptr) << "the shipped fruit list";
        ASSERT_TRUE(Pulpstrike::IsStaticDataLoaded());
        ASSERT_GE(Pulpstrike::GetChallengeTiers().size(), 2u);
        // Both generators a round draws on (the challenge fruit comes from the waves' one).
        Vellum::Math::GetGlobalRandom().SetSeed(55);
        Pulpstrike::WaveManager::GetInstance().SetSeed(55);
        Pulpstrike::gameWork.gameMode = 1;
        Pulpstrike::gameWork.roundOver = false;
        Pulpstrike::gameWork.menuTransition = 0.0f;
        Pulpstrike::CreateModeControl();
        ASSERT_NE(Control(), nullptr);
    }
    void TearDown() override
    {
        Pulpstrike::DeleteModeControl();
        Pulpstrike::ChallengeConditions::SetDeveloperOverride(0);
        // The next test's game task starts without the list, as this one did: a list left loaded would make
        // the main menu's fruit live in its play field.
        Pulpstrike::FreeFruitData();
        Pulpstrike::UnloadStringTables();
        GameTaskTestBase::TearDown();
        // The build folder's mount goes with the test that made it: a later fixture's missing file must stay
        // missing.
        if (m_mountedBuildFolder)
        {
            Vellum::FileSystemManager::GetInstance()->Unmount(kBuildMount);
        }
    }

    static Pulpstrike::ChallengeControl* Control() { return Pulpstrike::ChallengeControl::GetCurrent(); }
    static Pulpstrike::ChallengeTier* TierAt(std::size_t index) { return Pulpstrike::GetChallengeTiers().at(index); }
    static Pulpstrike::ChallengeTier* BonusTier() { return Pulpstrike::GetChallengeTiers().back(); }
    // The shipped challenge of that name in any tier, or null.
    static Pulpstrike::ChallengeInfo* FindChallenge(const char* name)
    {
        for (Pulpstrike::ChallengeTier* tier : Pulpstrike::GetChallengeTiers())
        {
            for (const Pulpstrike::ChallengeTier::ChallengeGroup* group : tier->GetGroups())
            {
                for (Pulpstrike::ChallengeInfo* info : group->GetChallenges())
                {
                    if (std::strcmp(info->GetName(), name) == 0)
                    {
                        return info;
                    }
                }
            }
        }
        return nullptr;
    }
    // The tier whose groups hold the challenge, or null.
    static Pulpstrike::ChallengeTier* TierOf(const Pulpstrike::ChallengeInfo* info)
    {
        for (Pulpstrike::ChallengeTier* tier : Pulpstrike::GetChallengeTiers())
        {
            for (const Pulpstrike::ChallengeTier::ChallengeGroup* group : tier->GetGroups())
            {
                for (const Pulpstrike::ChallengeInfo* other : group->GetChallenges())
                {
                    if (other == info)
                    {
                        return tier;
                    }
                }
            }
        }
        return nullptr;
    }
    // The run started on the map, then the named challenge put in its tier's selected round and set up (as
    // the map's choice would) and, with play, the UI's result that starts it.
    void BeginChallenge(const char* name, bool play)
    {
        Pulpstrike::ChallengeControl* control = Control();
        if (control->GetState() == Pulpstrike::ChallengeControl::kStateInit)
        {
            control->Start();
        }
        Pulpstrike::ChallengeInfo* info = FindChallenge(name);
        ASSERT_NE(info, nullptr) << name;
        Pulpstrike::ChallengeTier* tier = TierOf(info);
        ASSERT_NE(tier, nullptr) << name;
        control->SetCurrentTier(tier);
        if (tier->GetSelection(0) == nullptr)
        {
            tier->ResetRounds();
        }
        tier->RestoreSelection(name, tier->GetSelectedIndex(), 0);
        ASSERT_EQ(tier->GetCurrentChallenge(), info);
        control->SetCurrentChallenge(info);
        control->SetUpChallenge(false);
        if (play)
        {
            control->OnUiFinished(tier->GetBossId() != 0 ? 0 : 2);
        }
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
        }
    }
    Vellum::Component* Hud(const char* path) const
    {
        Vellum::Component* screen = Control()->GetScreen();
        return screen != nullptr ? screen->GetComponent(Vellum::AsciiString(path)) : nullptr;
    }
    static Pulpstrike::Fruit* PlaceFruit(int type, Vector3 position)
    {
        auto* fruit =
            static_cast<Pulpstrike::Fruit*>(Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        fruit->Init(0, Pulpstrike::EntityWord(type), 0);
        fruit->m_position = position;
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
        return fruit;
    }
    static int Live(int entityType)
    {
        int live = 0;
        Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
        Pulpstrike::ActorManager::Iterator it;
        for (Pulpstrike::Entity* e = actors->GetFirst(entityType, it); e != nullptr; e = actors->GetNext(entityType, it))
        {
            live += (e->m_flags & (Pulpstrike::Entity::FLAG_DEAD | Pulpstrike::Entity::FLAG_ASLEEP)) == 0 ? 1 : 0;
        }
        return live;
    }
    int LifetimeStat(const char* name) const
    {
        const auto it = save.lifetimeStats.find(Vellum::HashStringNoCase(name));
        return it != save.lifetimeStats.end() ? int(it->second.value) : 0;
    }

private:
    // The name the game task's fixture mounts the build folder under.
    static inline const Vellum::u32 kBuildMount = Vellum::HashStringNoCase("base");
    bool m_mountedBuildFolder = false;
};
} // namespace PulpstrikeTest
