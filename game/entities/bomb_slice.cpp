// The bomb's cut: a menu bomb knocked off with its callback, a challenge bomb knocked away, and the classic
// game-over cut; and how the cut reaches the game flow.
#include "game/entities/bomb.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/entities/bomb_state.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "engine/types/stringhash.h"
#include "game/save/savedata.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

namespace Pulpstrike
{
using namespace BombState;

namespace
{
// The camera's shake when a challenge bomb is cut: duration, scale and amplitude.
constexpr float kChallengeShakeTime = 2.0f;
constexpr float kChallengeShakeScale = 3.0f;
constexpr float kChallengeShakeAmplitude = 9.0f;

// Both handlers share the one logged flag, so a missing handler is reported once in total, not
// once for each.
void CallHandler(BombHitHandler handler, const Vector3& point)
{
    if (handler != nullptr)
    {
        handler(point);
        return;
    }
    static bool s_logged = false;
    if (!s_logged)
    {
        DEBUG_LOG("Bomb::Slice> no game flow is installed for a cut bomb; it only explodes");
        s_logged = true;
    }
}
} // namespace

// Sorts the cut by the bomb's state and the game mode. Paths that reach the end set m_exploded;
// the early returns leave it unchanged. A null slicer on a bomb that is not harmless goes straight
// to the end, with no handler, shake or mode call.
bool Bomb::Slice(Entity* slicer, int, int, const Vector3*)
{
    if (m_knocked)
    {
        return false;
    }
    if (m_harmless)
    {
        // Set before the callback runs, so another cut made from inside it stops at the first
        // test.
        MakeUncuttable();
        Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
        // Centres the sideways speed on zero: a draw of 2 gives -3, a draw of 8 gives 3. The
        // upward speed is not shifted.
        const float vx = random.GetRandomFloat(10.0f) - 5.0f;
        const float vy = random.GetRandomFloat(5.0f);
        m_velocity = Vector3(vx, vy, 0.0f);
        SetMoving(true);
        if (!m_onMenuSlice.IsEmpty())
        {
            // The callback must not delete this bomb, since m_exploded is written afterwards.
            m_onMenuSlice();
        }
    }
    else if (slicer != nullptr && CanBeDefused())
    {
        Defuse();
        return false;
    }
    else if (slicer != nullptr)
    {
        // A copy, so the handler, the shake and the mode all get the place of the cut even if the
        // bomb is moved meanwhile.
        const Vector3 point = m_position;
        if (gameWork.gameMode == 1)
        {
            // From here on GetHighestBombLevel skips this bomb, so it no longer feeds the fuse
            // sound.
            m_harmless = true;
            CallHandler(s_onChallengeBombHit, point);
            if (gameWork.camera != nullptr)
            {
                gameWork.camera->Shake(point, kChallengeShakeTime, kChallengeShakeScale, kChallengeShakeAmplitude);
            }
        }
        else if (gameWork.roundOver)
        {
            // The game has ended already: the cut comes too late to count.
            return false;
        }
        else
        {
            CallHandler(s_onBombHit, point);
        }
        if (BaseModeControl* mode = GetModeControl())
        {
            // Reached after both the challenge and the classic cut, once their handler has run.
            mode->OnBombHit(point);
        }
    }
    m_exploded = true;
    return false;
}
void Bomb::Defuse()
{
    static const Vellum::u32 s_defusedId = Vellum::HashStringNoCase("bombs_defused");
    static const Vellum::u32 s_effectId = Vellum::HashStringNoCase("starfruit");
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat("bombs_defused", s_defusedId, 1, true, true);
    }
    ParticleManager& particles = ParticleManager::GetInstance();
    if (particles.HasEmitter(s_effectId))
    {
        if (EmitterInstance* effect = particles.CreateEmitter(s_effectId, nullptr, false))
        {
            // The position is copied once, so the effect does not follow the bomb as it flies on.
            effect->m_position = m_position;
        }
    }
    m_harmless = true;
    MakeUncuttable();
    ReleaseFuse();
}
} // namespace Pulpstrike
