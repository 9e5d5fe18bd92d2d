// The in-game pop-ups and their pool.
#include "game/controls/misscontrol.h"

#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Runs a fixed pool of short-lived pop-ups for combos, bonuses and dropped fruit. A caller takes
// an entry from GetFreeFromPool and calls one of the Show methods, which resets it, picks a
// picture and starts a timer that runs down. Update pushes crowded pop-ups apart, plays the sounds
// when the timer passes kVisibleSeconds and retires the entry at zero, while Draw turns the same
// timer into a bouncing scale. The pictures are shared by the live pop-ups, and the pace of all
// timers follows how many pop-ups were updated in the frame before.
constexpr int kFirstCombo = 3;
constexpr int kLastCombo = 10;
constexpr int kFirstAccuracy = 3;
constexpr int kLastAccuracy = 5;
// A twenty-fourth of the visible time is the last quarter turn of BounceFactor's sine, where the
// picture shrinks from full size to nothing.
constexpr float kHurriedSeconds = MissControl::kVisibleSeconds / 24.0f;
constexpr float kSpreadRadius = 70.0f;
constexpr float kSpreadStiffness = 15.0f;
constexpr float kIconSize = 62.0f;
constexpr Vellum::s16 kIconShakeFrames = 30;

MissControl* s_pool = nullptr;
int s_poolCount = 0;
// Where the search for an idle entry starts. It stays on the entry handed out and moves on only
// when that one is found active.
int s_cursor = 0;
int s_liveCount = 0;
// Counts pop-up updates since the last UpdateSpeedFactor, which turns the count into the pace and
// clears it.
int s_updatedThisFrame = 0;
float s_speedFactor = 1.0f;

struct SharedPictures
{
    Vellum::SmartPtr<Vellum::Texture> fruitDropped;
    Vellum::SmartPtr<Vellum::Texture> bean;
    Vellum::SmartPtr<Vellum::Texture> beanBonus;
    Vellum::SmartPtr<Vellum::Texture> critical;
    Vellum::SmartPtr<Vellum::Texture> ultraRare;
    // Indexed by the number in the file name, so slots below the first number are unused.
    Vellum::SmartPtr<Vellum::Texture> accuracy[kLastAccuracy + 1];
    Vellum::SmartPtr<Vellum::Texture> combo[kLastCombo + 1]; // 0 to 2 stay empty
};

SharedPictures& Pictures()
{
    // Emptied when the last pop-up goes, so nothing is left to release at exit.
    static SharedPictures s_pictures;
    return s_pictures;
}

void LoadPictures()
{
    SharedPictures& p = Pictures();
    LoadLocalizedTexture(p.fruitDropped, "hud/hudfruitdropped.tex");
    LoadLocalizedTexture(p.bean, "effects/hud_bean.tex");
    LoadLocalizedTexture(p.beanBonus, "effects/hud_bean_bonus.tex");
    LoadLocalizedTexture(p.critical, "effects/critical.tex");
    LoadLocalizedTexture(p.ultraRare, "effects/ultra_rare_plus_50.tex");
    char name[48];
    for (int i = kFirstAccuracy; i <= kLastAccuracy; ++i)
    {
        std::snprintf(name, sizeof(name), "effects/accuracy_%d.tex", i);
        LoadLocalizedTexture(p.accuracy[i], name);
    }
    for (int i = kFirstCombo; i <= kLastCombo; ++i)
    {
        std::snprintf(name, sizeof(name), "effects/combo_%d.tex", i);
        LoadLocalizedTexture(p.combo[i], name);
    }
}

// Drops the shared references only; a pop-up still holding a picture would keep it through its own
// pointer.
void ReleasePictures()
{
    Pictures() = SharedPictures();
}

// The pop-up's half size on screen, from its picture (64 x 64 for one that failed to load).
Vector3 HalfSize(const Vellum::Texture* picture)
{
    if (picture == nullptr)
    {
        return Vector3(MissControl::kMissingPictureSize * 0.5f, MissControl::kMissingPictureSize * 0.5f, 0.0f);
    }
    return Vector3((float(picture->GetInfo().GetWidth()) + 1.0f) * 0.5f, (float(picture->GetInfo().GetHeight()) + 1.0f) * 0.5f, 0.0f);
}
} // namespace

Vector3 FlipY(const Vector3& position)
{
    return Vector3(position.x, -position.y, position.z);
}

// The pictures must be loaded before Init, which takes its default picture and scale from them.
// Init also marks the entry active, so the flag is cleared afterwards to leave a new entry idle.
MissControl::MissControl()
{
    m_locked = true;
    if (s_liveCount == 0)
    {
        LoadPictures();
    }
    ++s_liveCount;
    Init();
    m_active = false;
}

MissControl::~MissControl()
{
    Release();
    --s_liveCount;
    if (s_liveCount == 0)
    {
        ReleasePictures();
    }
}

// Replaces any earlier pool. A count of zero or less leaves none, and GetFreeFromPool then returns
// null.
void MissControl::CreatePool(int count, HUD* hud)
{
    DestroyPool();
    // A new pool starts at the normal pace: the count of an earlier pool's last frames is not carried over.
    s_updatedThisFrame = 0;
    s_speedFactor = 1.0f;
    if (count <= 0)
    {
        return;
    }
    s_pool = new MissControl[size_t(count)];
    s_poolCount = count;
    s_cursor = 0;
    for (int i = 0; i < count; ++i)
    {
        if (hud != nullptr)
        {
            hud->AddControl(&s_pool[i], false);
        }
        // The entries live in one array that DestroyPool frees as a whole, so none of them may be
        // deleted singly.
        s_pool[i].m_notOwned = true;
    }
}

// A HUD that still lists the entries must be passed in: they are taken off its list before the
// array is freed, or it would be left with dangling pointers.
void MissControl::DestroyPool(HUD* stillListing)
{
    if (stillListing != nullptr)
    {
        for (int i = 0; i < s_poolCount; ++i)
        {
            stillListing->RemoveControl(&s_pool[i]);
        }
    }
    delete[] s_pool;
    s_pool = nullptr;
    s_poolCount = 0;
    s_cursor = 0;
}

int MissControl::GetPoolCount()
{
    return s_poolCount;
}

MissControl* MissControl::GetPoolEntry(int index)
{
    return index >= 0 && index < s_poolCount ? &s_pool[index] : nullptr;
}

// Returns an idle entry without reserving it; it becomes active only when a Show method runs, so
// two calls in a row can give the same one. Callers must handle null for an empty pool.
MissControl* MissControl::GetFreeFromPool()
{
    if (s_poolCount <= 0)
    {
        return nullptr;
    }
    const int start = s_cursor;
    for (int looked = 0; looked < s_poolCount; ++looked)
    {
        if (!s_pool[s_cursor].m_active)
        {
            return &s_pool[s_cursor];
        }
        s_cursor = (s_cursor + 1) % s_poolCount;
    }
    // Every entry is busy, so the one the search began at is given out and its current show will
    // be cut short.
    return &s_pool[start];
}

// Timers are only ever lowered, so a pop-up already in its last shrink is left alone. One still
// waiting to appear jumps past kVisibleSeconds, and since Update then never sees that crossing, it
// makes no sound.
void MissControl::HurryAll()
{
    for (int i = 0; i < s_poolCount; ++i)
    {
        if (s_pool[i].m_active && s_pool[i].m_timer > kHurriedSeconds)
        {
            s_pool[i].m_timer = kHurriedSeconds;
        }
    }
}

void MissControl::UpdateSpeedFactor()
{
    // The more pop-ups there are, the faster they all finish: one gives 1.5, three give 3.5, and
    // none gives 0.5.
    s_speedFactor = float(s_updatedThisFrame) * 1.0f + 0.5f;
    s_updatedThisFrame = 0;
}

namespace
{
// The HUD steps the pool's counter first in every update.
const bool s_stepInstalled = (HUD::SetUpdateStep(&MissControl::UpdateSpeedFactor), true);
} // namespace

float MissControl::GetSpeedFactor()
{
    return s_speedFactor;
}

Vellum::Texture* MissControl::GetComboTexture(int count)
{
    // Counts outside the pictures' range take the nearest one: 2 shows the picture for 3, and 14
    // the one for 10.
    return Pictures().combo[std::clamp(count, kFirstCombo, kLastCombo)].Get();
}

// Restores every setting a previous show may have left behind, which is why the Show methods set
// their own values after it and not before.
void MissControl::Init()
{
    m_active = true;
    m_popup = false;
    m_sound = true;
    m_voice = true;
    m_layerMask = 1;
    m_rotation = 0.0f;
    m_texture = Pictures().critical;
    // Must be zero before the Reset call at the end, which deactivates a pop-up whose timer is
    // still running.
    m_timer = 0.0f;
    m_finished = false;
    m_combo = false;
    m_speed = 1.0f;
    m_value = 0;
    if (m_texture != nullptr)
    {
        // A default picture 128 wide gives 65, the same side as the fallback below.
        const float side = float(m_texture->GetInfo().GetWidth()) * 0.5f + 1.0f;
        m_scale = Vector3(side, side, 0.0f);
    }
    else
    {
        m_scale = Vector3(65.0f, 65.0f, 0.0f);
    }
    Reset();
}

void MissControl::Release()
{
    m_texture = nullptr;
}

// On a running pop-up this ends the show, making it transparent and inactive; on one whose timer
// is out it only restores the colour and stops the shake.
void MissControl::Reset()
{
    m_colour = Colour(255, 255, 255, 255);
    m_shake = 0;
    if (m_timer > 0.0f)
    {
        m_colour.a = 0;
        m_active = false;
    }
}

// Common start of the pool's picture shows. The caller sets m_position first, and anything that
// Init resets, such as m_combo or m_speed, afterwards.
void MissControl::BeginShow(Vellum::Texture* picture)
{
    const Vector3 position = m_position;
    Init();
    m_texture = picture;
    m_popup = true;
    m_position = position;
    m_timer = kShowSeconds;
    m_colour.a = 255;
    m_shake = 0;
    ++m_shows;
    const Vector3 half = HalfSize(picture);
    const float w = GetScreenWidth() * 0.5f;
    const float h = GetScreenHeight() * 0.5f;
    // Positions are measured from the screen's centre, so the edges lie at plus and minus half its
    // size. With w of 240 and a half width of 50, an x of 220 is pulled in to 190. The left and
    // lower edges are tested last and win for a picture larger than the screen.
    if (m_position.x + half.x > w)
    {
        m_position.x = w - half.x;
    }
    if (m_position.y + half.y > h)
    {
        m_position.y = h - half.y;
    }
    if (m_position.x - half.x < -w)
    {
        m_position.x = -w + half.x;
    }
    if (m_position.y - half.y < -h)
    {
        m_position.y = -h + half.y;
    }
    m_scale = half * 2.0f;
}

void MissControl::ShowCombo(const Vector3& position, int count, int ignored, bool accuracy)
{
    (void)ignored;
    SharedPictures& p = Pictures();
    Vellum::Texture* picture = nullptr;
    if (accuracy)
    {
        // The pictures for accuracy are numbered 3 to 5: a count of 0 or less takes 3, 1 takes 4
        // and anything higher takes 5.
        picture = p.accuracy[count <= 0 ? 3 : (count == 1 ? 4 : 5)].Get();
    }
    else
    {
        picture = GetComboTexture(count);
    }
    m_position = position;
    BeginShow(picture);
    // Set after BeginShow, whose Init clears both; PlayAppearance picks the combo sound from them.
    m_combo = true;
    m_value = count;
}

void MissControl::ShowBean(const Vector3& position, bool bonus)
{
    m_position = position;
    BeginShow(bonus ? Pictures().beanBonus.Get() : Pictures().bean.Get());
}

void MissControl::ShowUltraRare(const Vector3& position)
{
    m_position = position;
    BeginShow(Pictures().ultraRare.Get());
    // Half the pace, so this pop-up stays twice as long as another shown beside it.
    m_speed = 0.5f;
}

void MissControl::ShowIcon(const Vector3& position, int strength, Vellum::SmartPtr<Vellum::Texture> icon)
{
    Init();
    m_position = position;
    m_colour.a = 255;
    m_popup = true;
    ++m_shows;
    if (icon != nullptr)
    {
        // Silences the effect only; m_voice stays on, so the voice line may still play. A given
        // icon is also placed exactly where asked, without being moved inside the screen.
        m_sound = false;
        m_texture = icon;
        m_timer = kShowSeconds;
        m_shake = 0;
        m_scale = Vector3(float(icon->GetInfo().GetWidth()) + 1.0f, float(icon->GetInfo().GetHeight()) + 1.0f, 0.0f);
        return;
    }
    m_texture = Pictures().fruitDropped;
    // Starts right at the visible limit, so the picture shows at once and the first timer step
    // triggers the sound.
    m_timer = kVisibleSeconds;
    m_shake = strength >= 1 ? kIconShakeFrames : 0;
    m_scale = Vector3(kIconSize, kIconSize, 0.0f);
    const float half = kIconSize * 0.5f;
    const float w = GetScreenWidth() * 0.5f;
    const float h = GetScreenHeight() * 0.5f;
    m_position.x = m_position.x - half <= -w ? -w + half : (m_position.x + half >= w ? w - half : m_position.x);
    m_position.y = m_position.y - half <= -h ? -h + half : (m_position.y + half >= h ? h - half : m_position.y);
}

void MissControl::Update(float dt)
{
    float scaledDt = dt;
    if (m_popup)
    {
        ++s_updatedThisFrame;
        const float zoom = gameWork.camera != nullptr ? gameWork.camera->GetViewScale() : 1.0f;
        const float radius = kSpreadRadius * zoom * zoom;
        Vector3 push(0.0f, 0.0f, 0.0f);
        // Each active neighbour nearer than the radius pushes this pop-up directly away, harder
        // the closer it is. At zoom 1 and a distance of 35, a step of 1/60 s moves it 35 * 15 / 60
        // = 8.75 units. Only this one moves; the neighbour does its own share in its own update.
        for (int i = 0; i < s_poolCount; ++i)
        {
            const MissControl& other = s_pool[i];
            if (&other == this || !other.m_active)
            {
                continue;
            }
            Vector3 d(other.m_position.x - m_position.x, other.m_position.y - m_position.y, 0.0f);
            const float lengthSquared = d.LengthSquared();
            if (lengthSquared >= radius * radius)
            {
                continue;
            }
            float length = 1.0f;
            if (lengthSquared > 0.0f)
            {
                length = std::sqrt(lengthSquared);
            }
            else
            {
                // Two pop-ups on the same point have no direction between them and would divide by
                // zero, so a random direction of length 1 is used.
                const Vellum::u16 angle = Vellum::u16(Vellum::Math::GetGlobalRandom().GetRandom(0xFF3A));
                d = Vector3(Vellum::CosIdx(angle), Vellum::SinIdx(angle), 0.0f);
            }
            push -= d * ((radius - length) / length * dt * kSpreadStiffness);
        }
        m_position.x += push.x;
        m_position.y += push.y;
        scaledDt = s_speedFactor * m_speed * dt;
    }
    // Comes after the pushing, so pop-ups still spread apart while the game is paused but their
    // timers stand still.
    if (gameWork.paused)
    {
        return;
    }
    const float previous = m_timer;
    m_timer -= scaledDt;
    m_position.z = 0.0f;
    // True for a single step, as the timer only runs down. The test includes equality because
    // ShowIcon can start the timer exactly at the limit.
    if (previous >= kVisibleSeconds && m_timer < kVisibleSeconds)
    {
        PlayAppearance();
    }
    if (m_timer <= 0.0f)
    {
        // Called while the entry is still active. The callback must not start a new show on this
        // same pop-up, since the next statement would switch it off.
        m_onRemoved(this);
        m_active = false;
    }
}

void MissControl::PlayAppearance()
{
    if (m_sound)
    {
        // The item manager is asked only for combos, with 0 standing for a combo of 3; when it
        // reports that it played its own sound, the standard one is skipped.
        const bool bladeReplaces = m_combo && ItemManager::GetInstance().PlayComboSound(m_value - 3);
        if (!bladeReplaces && gameWork.gameSound != nullptr)
        {
            char name[24];
            if (m_combo)
            {
                // A combo of 3 plays combo-1, and one of 10 or more plays combo-8.
                std::snprintf(name, sizeof(name), "combo-%i", std::clamp(int(m_value) - 2, 1, 8));
            }
            else
            {
                std::snprintf(name, sizeof(name), "New-best-score");
            }
            // Stops an earlier run of the same effect so that the two do not overlap.
            gameWork.gameSound->StopEffectByName(name);
            gameWork.gameSound->PlaySFX(name, 0.25f, 1.0f, SoundFinishedCallback(), 1.0f);
        }
    }
    if (m_voice && gameWork.voManager != nullptr)
    {
        gameWork.voManager->PlayCombo(0.4f, 1.0f, SoundFinishedCallback());
    }
}

// Gives the drawn scale for a timer that runs down. The phase falls through six turns, from 393120
// to 0: in the first quarter turn the picture grows from nothing to full size, in the next it
// settles to kHoldScale, and there it holds. The last two quarters mirror this, swelling to full
// size and then shrinking away.
float MissControl::BounceFactor(float timer)
{
    if (timer > kVisibleSeconds)
    {
        return 0.0f;
    }
    const float phase = timer / kVisibleSeconds * 360.0f * 6.0f * 182.0f;
    float s = std::fabs(Vellum::SinIdx(Vellum::u16(int(phase))));
    // The limits are 90 and 2070 degrees at 182 units each; outside them the plain sine is used,
    // so the scale can reach zero at both ends.
    if (phase > 16380.0f && phase < 376740.0f)
    {
        s = (phase < 32760.0f || phase > 360360.0f) ? std::max(s, kHoldScale) : kHoldScale;
    }
    return s;
}

void MissControl::Draw(const Vector3* tint)
{
    Vector3 offset(0.0f, 0.0f, 0.0f);
    if (m_shake > 0)
    {
        Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
        offset.x = float(int(random.GetRandom(8)) - 4);
        offset.y = float(int(random.GetRandom(8)) - 4);
        // The shake is counted in draws, not in seconds.
        --m_shake;
    }
    if (m_timer > kVisibleSeconds || m_texture == nullptr)
    {
        return;
    }
    // The drawn quad is the bounced size at the jittered point; the stored size and point stay.
    const Vector3 scale = m_scale;
    const Vector3 position = m_position;
    // The base class draws from the members, so they are changed for that call and put back; left
    // changed, the bounce would multiply up and the jitter would carry the pop-up away from its
    // place.
    m_scale = scale * BounceFactor(m_timer);
    m_position = position + offset;
    HUDControl3d::Draw(tint);
    m_scale = scale;
    m_position = position;
}
} // namespace Pulpstrike
