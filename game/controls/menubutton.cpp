// The menu button's set-up, its entity, its per-frame update, touches and activation.
#include "game/controls/menubutton.h"

#include "engine/debug/debugreport.h"
#include "engine/font/fancybakedstring.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/gamehelpers.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/touchtable.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/hud/tutorialcontrol.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
// Runs a menu button that is either a plain touch rectangle or a live fruit or bomb to be sliced.
// SetUp spawns the entity; Update then advances the timers, grows or shrinks button and entity
// together, and handles touches. m_entity is the entity the button still steers, while
// m_spawnedEntity and m_spawnedBomb are links that are cleared from the entity's side when it
// dies. Once m_entity is let go, the button shrinks to nothing and sets m_finished. Release cuts
// the links before the button is destroyed.
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_backingTexture;
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_highlightTexture;
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_badgeTexture;

namespace
{
// At least minimum in size, keeping the sign (zero counts as positive).
float AtLeast(float value, float minimum)
{
    return value < 0.0f ? std::min(value, -minimum) : std::max(value, minimum);
}

// Dividing by the sine of the full angle makes the factor exactly 1 when growth ends, and it is 0
// at angle 0.
float AppearFactor(int angle)
{
    return Vellum::SinIdx(Vellum::u16(angle)) / Vellum::SinIdx(Vellum::u16(MenuButton::kFullAngle));
}

bool IsStill(const Entity* entity)
{
    return entity->m_velocity.x == 0.0f && entity->m_velocity.y == 0.0f;
}
} // namespace

void MenuButtonNoAction() {}

void MenuButton::LoadTextures()
{
    LoadLocalizedTexture(s_backingTexture, kBackingFile);
    LoadLocalizedTexture(s_highlightTexture, kHighlightFile);
    LoadLocalizedTexture(s_badgeTexture, kBadgeFile);
}

void MenuButton::UnloadTextures()
{
    s_backingTexture = nullptr;
    s_highlightTexture = nullptr;
    s_badgeTexture = nullptr;
}

void MenuButton::SetTextures(Vellum::SmartPtr<Vellum::Texture> backing, Vellum::SmartPtr<Vellum::Texture> highlight,
                             Vellum::SmartPtr<Vellum::Texture> badge)
{
    s_backingTexture = backing;
    s_highlightTexture = highlight;
    s_badgeTexture = badge;
}

MenuButton::MenuButton(Vellum::SmartPtr<Vellum::Texture> texture, const Vector3& position, const Action& onSlice,
                       int fruitType, const Vector3& size, const Action& onTap)
    : m_fruitType(fruitType), m_onSlice(onSlice), m_onTap(onTap)
{
    m_texture = texture;
    SetUp(position, size);
}

MenuButton::MenuButton(const char* textureName, const Vector3& position, const Action& onSlice, int fruitType,
                       const Vector3& size, const Action& onTap)
    : m_fruitType(fruitType), m_onSlice(onSlice), m_onTap(onTap)
{
    if (textureName != nullptr)
    {
        LoadLocalizedTexture(m_texture, textureName);
    }
    SetUp(position, size);
}

void MenuButton::SetUp(const Vector3& position, const Vector3& size)
{
    m_notOwned = false;
    m_position = position;
    // Only x and y count. This is settled before SpawnEntity, which reads it to decide whether to
    // derive a size.
    m_sizeGiven = std::fabs(size.x) + std::fabs(size.y) > 0.0f;
    m_scale = Vector3(0.0f, 0.0f, 0.0f);
    m_size = size;
    m_rotation = 0.0f;
    SpawnEntity();
    // Zero marks the entity's full scale as not captured yet; the first UpdateEntity captures it.
    m_entityScale = Vector3(0.0f, 0.0f, 0.0f);
    m_appearAngle = 0;
}

MenuButton::~MenuButton()
{
    MenuButton::Release();
}

Entity* MenuButton::GetSpawnedEntity() const
{
    return m_spawnedBomb != nullptr ? static_cast<Entity*>(m_spawnedBomb) : m_spawnedEntity;
}

// Types from 0 to MAX_FRUIT_TYPES - 1 give a fruit, higher ones a bomb and negative ones no
// entity. An existing link prevents a second spawn. If creation fails, the button is sized as a
// plain one.
void MenuButton::SpawnEntity()
{
    if (m_fruitType >= 0 && GetSpawnedEntity() == nullptr)
    {
        Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
        m_backingFlipped = random.GetRandom(2) != 0;
        const bool fruit = m_fruitType < MAX_FRUIT_TYPES;
        m_entity = ActorManager::GetInstance()->CreateEntity(fruit ? kEntityTypeFruit : kEntityTypeBomb);
        if (m_entity != nullptr)
        {
            m_entity->m_position = GetScreenPosition();
            m_entity->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
            m_entity->Init(0, EntityWord(m_fruitType), 0);
            m_layerMask = 64;
            if (random.GetRandom(2) == 0)
            {
                m_spinSpeed = -m_spinSpeed;
            }
            if (fruit)
            {
                SpawnFruit();
            }
            else
            {
                SpawnBomb();
            }
            // Returns with m_scale still 0, so an entity button grows in, whereas a plain one gets
            // its full size at once below.
            return;
        }
        DEBUG_LOG("MenuButton::SpawnEntity> no %s for fruit type %d; the button is a plain one",
                  fruit ? "fruit" : "bomb", m_fruitType);
        m_noEntity = true;
    }
    if (!m_sizeGiven && m_texture != nullptr)
    {
        m_size.x = float(m_texture->GetInfo().GetWidth() + 1);
        m_size.y = float(m_texture->GetInfo().GetHeight() + 1);
    }
    if (m_entity == nullptr)
    {
        m_scale = m_size;
    }
}

void MenuButton::SpawnFruit()
{
    auto* fruit = static_cast<Fruit*>(m_entity);
    fruit->m_shadowOffset = Vector3(-10.0f, 20.0f, 0.0f);
    Vector3 spin = fruit->m_spin[0] * 0.2f;
    // A spin of 2 is 0.4 after the scaling and is raised to 0.75; -10 becomes -2 and stays.
    spin.x = AtLeast(spin.x, 0.75f);
    spin.y = AtLeast(spin.y, 0.5f);
    fruit->m_spin[0] = spin;
    fruit->m_spin[1] = spin;
    fruit->SetMoving(false);
    fruit->Launch(0.0f);
    fruit->m_isMenuFruit = true;
    // The fruit holds the address of this member, so the button must stay where it is in memory
    // and have the fruit forget it before it goes.
    fruit->m_menuOwner = &m_spawnedEntity;
    fruit->m_drawDepth = 150.0f;
    if (!m_sizeGiven)
    {
        m_size = fruit->m_scale * 200.0f;
    }
    m_spawnedEntity = fruit;
}

void MenuButton::SpawnBomb()
{
    auto* bomb = static_cast<Bomb*>(m_entity);
    bomb->SetMoving(false);
    bomb->m_launchDelay = 0.0f;
    // The bomb is given the slice action itself; UpdateEntity calls m_onSlice only for fruit.
    bomb->SetMenuItem(m_onSlice, &m_spawnedBomb);
    bomb->m_scale *= 0.85f;
    if (!m_sizeGiven)
    {
        const float size = 2.0f * (gameWork.bombSize > 0.0f ? gameWork.bombSize : 50.0f);
        m_size = Vector3(size, size, size);
    }
    m_spawnedBomb = bomb;
}

// For a button with an entity the slice action belongs to the slice, so a tap runs only m_onTap.
void MenuButton::Trigger()
{
    if (IsPlain() && !m_onSlice.IsEmpty())
    {
        m_onSlice();
    }
    if (!m_onTap.IsEmpty())
    {
        m_onTap();
    }
}

// Lets an unsliced fruit fall away without running m_onSlice; bombs and sliced fruit are left
// alone. With m_entity cleared, the following updates shrink the button until it is finished.
void MenuButton::DropEntity()
{
    auto* fruit = m_spawnedBomb == nullptr ? static_cast<Fruit*>(m_spawnedEntity) : nullptr;
    if (fruit == nullptr || fruit->IsSliced())
    {
        return;
    }
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    fruit->m_isPiece = true;
    const float y = random.GetRandomFloat(10.0f);
    const float x = -random.GetRandomFloat(5.0f);
    fruit->m_velocity = Vector3(x, y, 0.0f);
    fruit->m_savedVelocity = fruit->m_velocity;
    fruit->ForgetMenuOwner();
    m_entity = nullptr;
    m_spawnedEntity = nullptr;
}

void MenuButton::RefreshEntity()
{
    if (m_entity != nullptr && m_entityScale.x != 0.0f)
    {
        m_entityScale = m_entity->m_scale;
    }
}

void MenuButton::PreDraw(float dt)
{
    (void)dt;
    if (!IsPlain())
    {
        m_layerMask = 64;
    }
}

void MenuButton::Update(float dt)
{
    // A negative time means switched off and stays so. The highlight loops once a second (0 to 8
    // at 8 a second), the badge every half second.
    if (m_highlightTime >= 0.0f)
    {
        m_highlightTime += dt * 8.0f;
        if (m_highlightTime >= 8.0f)
        {
            m_highlightTime = 0.0f;
        }
    }
    if (m_badgeTime >= 0.0f)
    {
        m_badgeTime += dt * 2.0f;
        if (m_badgeTime >= 1.0f)
        {
            m_badgeTime = 0.0f;
        }
    }
    UpdateAddOns(dt);
    if (!IsPlain())
    {
        UpdateEntity(dt);
    }
    UpdateTouch();
    // Comes after UpdateTouch, which can still change m_scale for a pressed plain button.
    m_backingSize = m_scale.x * 1.125f;
    if (m_shakeTime > 0.0f)
    {
        m_shakeTime = std::max(0.0f, m_shakeTime - dt);
    }
}

void MenuButton::UpdateEntity(float dt)
{
    if (dt > 0.0f)
    {
        m_rotation += m_spinSpeed * dt;
        if (m_rotation < 0.0f)
        {
            m_rotation += 360.0f;
        }
    }
    // A spawned entity that died is gone from both members through its back link.
    if (m_entity != nullptr && m_entity != GetSpawnedEntity())
    {
        m_entity = nullptr;
    }
    // Taken before the entity may be let go below, so the frame of the slice still takes the
    // growing branch and shrinking starts at the next update.
    const bool hadEntity = m_entity != nullptr;
    if (m_entity != nullptr)
    {
        const float r = m_size.x != 0.0f ? m_scale.x / m_size.x : 0.0f;
        // The first pass stores the full scale and hides the entity; later passes scale it with
        // the button, so at m_scale 50 of m_size 100 it has half its full scale.
        if (m_entityScale.x == 0.0f)
        {
            m_entityScale = m_entity->m_scale;
            m_entity->m_scale = Vector3(0.0f, 0.0f, 0.0f);
        }
        else
        {
            m_entity->m_scale = m_entityScale * r;
        }
        m_entity->m_position = GetScreenPosition();
        if (m_spawnedBomb == nullptr)
        {
            auto* fruit = static_cast<Fruit*>(m_entity);
            if (fruit->IsPiece())
            {
                const Vector3 change = fruit->m_velocity - fruit->m_savedVelocity;
                // A piece counts as sliced only if its velocity has changed since it was saved.
                // The squared threshold 0.001 corresponds to a change of about 0.03.
                if (change.x * change.x + change.y * change.y + change.z * change.z > 0.001f)
                {
                    if (!m_onSlice.IsEmpty())
                    {
                        m_onSlice();
                    }
                    if (gameWork.tutorialControl != nullptr)
                    {
                        gameWork.tutorialControl->RestartWait(nullptr);
                    }
                    fruit->m_scale = m_entityScale;
                    if (m_spawnedEntity == fruit && IsStill(fruit))
                    {
                        fruit->m_drawWhole = true;
                    }
                    if (m_scatterOthersOnSlice)
                    {
                        GetGameTaskCalls().ScatterMenuFruit();
                    }
                }
                // The link m_spawnedEntity is left alone, so the code below can go on scaling the
                // fruit while it lives.
                m_entity = nullptr;
            }
        }
        else
        {
            m_position.z = -5.0f;
            m_entity->m_position.z = 0.0f;
            if (!m_spawnedBomb->CanBeKnocked())
            {
                m_entity->m_scale = m_entityScale;
                m_entity = nullptr;
            }
        }
    }
    if (hadEntity)
    {
        if (m_appearAngle < kFullAngle)
        {
            m_appearAngle = int(std::min(float(m_appearAngle) + dt * kGrowRate, float(kFullAngle)));
            m_scale = m_size * AppearFactor(m_appearAngle);
        }
        else
        {
            m_scale = m_size;
        }
        return;
    }
    // A let-go entity at rest shrinks with the button; a moving one keeps its full scale as it
    // flies off.
    Entity* spawned = GetSpawnedEntity();
    if (spawned != nullptr)
    {
        const float r = m_size.x != 0.0f ? m_scale.x / m_size.x : 0.0f;
        if (IsStill(spawned))
        {
            if (m_spawnedBomb == nullptr)
            {
                static_cast<Fruit*>(spawned)->m_drawWhole = true;
            }
            spawned->m_scale = m_entityScale * r;
        }
        else
        {
            spawned->m_scale = m_entityScale;
        }
    }
    m_appearAngle = int(float(m_appearAngle) - dt * kGrowRate);
    if (m_appearAngle <= 0)
    {
        // Clamped before AppearFactor, whose u16 cast would wrap a negative angle to a large one.
        m_appearAngle = 0;
        m_finished = true;
    }
    m_position.z = -5.0f;
    m_scale = m_size * AppearFactor(m_appearAngle);
}

// Measures m_size rather than m_scale, so neither growth nor the pressed shrink changes the area
// that responds. Edges count as inside.
bool MenuButton::IsInside(const Vector3& point) const
{
    const Vector3 centre = GetScreenPosition();
    const float halfW = m_size.x / 2.0f + kHitMargin;
    const float halfH = m_size.y / 2.0f + kHitMargin;
    return point.x >= centre.x - halfW && point.x <= centre.x + halfW && point.y >= centre.y - halfH &&
           point.y <= centre.y + halfH;
}

void MenuButton::UpdateTouch()
{
    if (gameWork.cancelRequested && m_isBackButton)
    {
        // Slicing the entity sends the cancel through the entity's own slice handling; with no
        // entity left, Trigger is called directly.
        if (m_entity != nullptr)
        {
            const Vector3 direction(1.0f, 0.0f, 0.0f);
            m_entity->Slice(nullptr, 0, 0, &direction);
        }
        else
        {
            Trigger();
        }
    }
    // A plain button with neither a picture nor a given size has no rectangle to hit.
    const bool hittable = m_size.x != 0.0f || m_size.y != 0.0f;
    const Vector3 centre = GetScreenPosition();
    const float halfW = m_size.x / 2.0f + kHitMargin;
    const float halfH = m_size.y / 2.0f + kHitMargin;
    if (m_touchId == -1 && hittable)
    {
        const int slot = FindTouchInRect(centre.x - halfW, centre.x + halfW, centre.y - halfH, centre.y + halfH, -1);
        m_touchId = slot != -1 && GetTouchState(slot) == 2 ? slot : -1;
        if (IsPlain())
        {
            m_scale = m_size;
        }
    }
    if (m_touchId == -1)
    {
        return;
    }
    if (GetTouchState(m_touchId) == 0)
    {
        // The touch is forgotten whether or not it counts. The position tested next is the one
        // stored while it was last held, so sliding off before letting go cancels the press.
        m_touchId = -1;
        if (IsInside(m_touchPosition))
        {
            Trigger();
        }
        return;
    }
    m_touchPosition = gameWork.touches[m_touchId];
    if (IsPlain())
    {
        m_scale = IsInside(m_touchPosition) ? m_size * 0.95f : m_size;
    }
}

void MenuButton::KillEntity()
{
    // Falls back to m_entity when no link is set. The bomb check below must come before the cast
    // to Fruit, since each kind has its own Kill.
    Entity* entity = GetSpawnedEntity() != nullptr ? GetSpawnedEntity() : m_entity;
    if (entity != nullptr)
    {
        if (entity == m_spawnedBomb)
        {
            m_spawnedBomb->Kill();
        }
        else
        {
            static_cast<Fruit*>(entity)->Kill(false);
        }
    }
    m_entity = nullptr;
    m_spawnedEntity = nullptr;
    m_spawnedBomb = nullptr;
}

bool MenuButton::Close()
{
    // The entity goes even when the button is locked; only m_finished is held back then.
    KillEntity();
    if (m_locked)
    {
        return false;
    }
    m_finished = true;
    return true;
}

// Unlike KillEntity, this leaves the entity alive and only cuts its way back to the button, so it
// cannot write into a destroyed one. The pointers are cleared as they are dealt with, so the
// destructor can run it again after an earlier call.
void MenuButton::Release()
{
    if (m_spawnedEntity != nullptr)
    {
        static_cast<Fruit*>(m_spawnedEntity)->ForgetMenuOwner();
        m_spawnedEntity = nullptr;
    }
    if (m_spawnedBomb != nullptr)
    {
        m_spawnedBomb->m_owner = nullptr;
        m_spawnedBomb = nullptr;
    }
    m_entity = nullptr;
    delete m_label;
    m_label = nullptr;
    RemoveAllAddOns();
    m_texture = nullptr;
}
} // namespace Pulpstrike
