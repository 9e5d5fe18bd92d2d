// The fruit component: its entity's set-up, placement, slice reports and release.
#include "game/screens/componentfruit.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/hud/tutorialcontrol.h"

#include <cmath>
#include <strings.h>

namespace Pulpstrike
{
namespace
{
// Ties a UI component to a live Fruit or Bomb entity, so that a menu item can be cut like one in
// play. Recreate makes or reuses the entity that the "fruittype" property asks for and sets it up.
// Update then copies the component's place and scale onto it, reports a cut once through
// m_sliceEvent, and replaces an entity that died while still linked. The component deletes no
// entity itself: it flags or kills it and drops its pointer. A bomb also holds the address of
// m_bomb, so that link must be undone through LetGoOfBomb before the component goes away.
float AtLeast(float value, float limit)
{
    const float magnitude = std::fabs(value) > limit ? std::fabs(value) : limit;
    return std::signbit(value) ? -magnitude : magnitude;
}

// The comparison is exact. For the rotation speed and a fruit's rotation, a zero vector means "not
// set", while even a tiny value counts as set.
bool IsZero(const Vector3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

bool IsDead(const Entity* entity)
{
    return (entity->m_flags & Entity::FLAG_DEAD) != 0;
}
} // namespace

const Vellum::ComponentType& ComponentFruit::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentFruit",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentFruit"),
                                              &Vellum::ComponentVisual::GetStaticType());
    return s_type;
}

ComponentFruit::ComponentFruit()
{
    m_typeInfo = &GetStaticType();
    m_fruitTypeName.Register(this, Vellum::AsciiString("fruittype"), Vellum::AsciiString());
    m_fruitScale.Register(this, Vellum::AsciiString("fruitscale"), 0.0f);
    m_rotationSpeed.Register(this, Vellum::AsciiString("rotationspeed"), Vellum::ComponentRotation(0.0f, 0.0f, 0.0f));
    m_recreate.Register(this, Vellum::AsciiString("recreate"), false);
    m_tutorialStart.Register(this, Vellum::AsciiString("tutorialStart"), false);
    m_shadowOffset.Register(this, Vellum::AsciiString("fruitShadowOffset"), Vector3(0.0f, 0.0f, 0.0f));
    // Kept so that OnPropertyChanged can recognise this property by comparing entry pointers, as
    // it does for the others.
    m_enabledEntry = GetPropertyEntry(Vellum::AsciiString("enabled"));
    m_onTouchUpEvent.Add(this, &ComponentFruit::OnTouchUp);
}

// Has to run while the members still exist: it takes the address of m_bomb back from the bomb and
// makes the tutorial control forget this component.
ComponentFruit::~ComponentFruit()
{
    ReleaseEntities();
}

// The property is optional, and a component without it does not answer the back key.
bool ComponentFruit::RespondsToBackButton() const
{
    const Vellum::UIPropertyRef<bool> responds = GetPropertyIfPresent<bool>(Vellum::AsciiString("respondsToBackButton"));
    return responds.GetEntry() != nullptr && responds.GetValue();
}

// Slows the spin by kTamedSpinScale, but keeps x and y turning at their minimum rate or faster, in
// the direction they had. z is only scaled and may be 0.
Vector3 ComponentFruit::TameSpin(const Vector3& spin)
{
    const Vector3 scaled = spin * kTamedSpinScale;
    return Vector3(AtLeast(scaled.x, kMinSpinX), AtLeast(scaled.y, kMinSpinY), scaled.z);
}

// Zero selects the default rate. Other values lose their fraction, so 2.9 gives 2 and 0.5 gives 0,
// not the default.
int ComponentFruit::BombSpinRate(float z)
{
    return z == 0.0f ? kDefaultBombSpin : int(z);
}

// Moves the origin from the corner to the middle of the screen and turns y over. On a 480 by 320
// UI, (120, 80) becomes (0.25, 0.25), then (-0.25, -0.25), and ends a quarter of the view's width
// left of the middle and a quarter of its height up. A UI size of 0 counts as fraction 0, which
// avoids the division.
Vector3 ComponentFruit::UiToView(const Vector3& uiPosition)
{
    const Vector2T<float>& size = Vellum::UserInterfaceManager::GetInstance()->GetScreenSize();
    Vector3 p = uiPosition;
    p.x = size.x > 0.0f ? p.x / size.x : 0.0f;
    p.y = size.y > 0.0f ? p.y / size.y : 0.0f;
    p += Vector3(-0.5f, -0.5f, 0.0f);
    p = Vector3(p.x * GetScreenWidth(), p.y * GetScreenHeight(), p.z);
    p.y = -p.y;
    return p;
}

// The rectangle is centred on the world position, and the y scale serves both sides. A 40 by 20
// component at (100, 50) with scale 2 gives 80 by 40, from (60, 30) to (140, 70).
VellumRectangleT<float> ComponentFruit::GetBounds()
{
    const float s = GetWorldScale().y;
    const float w = GetWidth() * s;
    const float h = GetHeight() * s;
    const Vector3& at = GetWorldPosition();
    const float left = at.x - w * 0.5f;
    const float top = at.y - h * 0.5f;
    return VellumRectangleT<float>(left, top, left + w, top + h);
}

// A touch does not cut the fruit; it only shortens the tutorial's wait for this component. handled
// stays untouched.
void ComponentFruit::OnTouchUp(Vellum::Component* sender, const Vector2& position, bool& handled)
{
    (void)sender;
    (void)position;
    (void)handled;
    if (IsEnabled() && IsInputEnabled() && gameWork.tutorialControl != nullptr)
    {
        gameWork.tutorialControl->ShortenWait(this);
    }
}

// Property changes are ignored until the component is initialised, so the entity is first made
// here, from the loaded values.
void ComponentFruit::OnFinishedLoading()
{
    Vellum::ComponentVisual::OnFinishedLoading();
    Recreate();
}

void ComponentFruit::Place(Vector3& position, Vector3& scale, const Vector3& baseScale)
{
    float screenScale = 1.0f;
    if (Vellum::Component* screen = GetScreen())
    {
        screenScale = screen->GetWorldTransform().GetScale().y;
    }
    // Takes the screen's own scale out again: a world scale of 3 on a screen scaled by 2 leaves
    // 1.5. A screen scale of 0 gives size 0 instead of a division by zero.
    const float s = screenScale != 0.0f ? GetWorldScale().y / screenScale : 0.0f;
    scale = baseScale * s;
    position = UiToView(GetWorldPosition());
}

// With "recreate" on, a cut entity stays linked until it dies and Update comes here each time, so
// m_sliceReported holds the event to one per cut. Update sets the flag after the call and clears
// it when it next sees an uncut entity.
void ComponentFruit::ReportSlice()
{
    if (m_sliceReported)
    {
        return;
    }
    bool handled = false;
    m_sliceEvent.Invoke(this, GetId(), handled);
    if (!handled)
    {
        DEBUG_LOG(" UNHANDLED FRUIT ACTION - %s\n", GetId().c_str());
    }
}

void ComponentFruit::Replace()
{
    // A screen may give the fruit's slot a grow-in animation; most do not, and then the new fruit just grows.
    static const Vellum::AsciiString s_animateIn("animate_in");
    if (HasAnimationInTree(s_animateIn, true))
    {
        PlayAnimation(s_animateIn, true);
    }
    Recreate();
    // Recreate has just set up the entity; zero scale keeps it from showing at full size until
    // Place writes its position and scale in an update.
    if (m_fruit != nullptr)
    {
        m_fruit->m_scale = Vector3(0.0f, 0.0f, 0.0f);
    }
    if (m_bomb != nullptr)
    {
        m_bomb->m_scale = Vector3(0.0f, 0.0f, 0.0f);
    }
}

void ComponentFruit::Update(float dt)
{
    Vellum::ComponentVisual::Update(dt);
    // A page animating out (its input off) no longer answers the back key: a second back, pressed while the
    // page it led to comes in, belongs to that page alone.
    if (BackRequested() && RespondsToBackButton() && IsInputEnabled())
    {
        // Back cuts the entity itself, with a sideways direction, so the checks below handle it
        // the same way as a player's cut.
        const Vector3 direction(1.0f, 0.0f, 0.0f);
        if (m_fruit != nullptr)
        {
            m_fruit->Slice(nullptr, 0, 0, &direction);
        }
        if (m_bomb != nullptr)
        {
            m_bomb->Slice(nullptr, 0, 0, &direction);
        }
    }
    const bool input = IsInputEnabled();
    if (m_fruit != nullptr)
    {
        Fruit* fruit = m_fruit;
        // The entity can be hit only while the component takes input, so a page that is animating
        // out cannot be cut.
        fruit->EnableCollision(input);
        if (IsDead(fruit))
        {
            // Must be null before Replace, or Recreate would set up the dead fruit again instead
            // of making a new one.
            m_fruit = nullptr;
            Replace();
        }
        else if (fruit->IsSliced())
        {
            if (fruit->m_drawWhole)
            {
                // Thrown off by the game's scatter, not cut: nothing to report.
                m_fruit = nullptr;
            }
            else
            {
                ReportSlice();
                m_sliceReported = true;
                // Without "recreate" the link ends at the cut, and the slot stays empty when the
                // fruit later dies. With it the pointer is kept, so that the death is seen above
                // and brings a replacement.
                if (!IsRecreate())
                {
                    m_fruit = nullptr;
                }
            }
        }
        else
        {
            m_sliceReported = false;
            Place(fruit->m_position, fruit->m_scale, fruit->m_baseScale);
        }
    }
    // m_bombLinked tells a bomb that cleared m_bomb itself from one the component gave up:
    // LetGoOfBomb resets both, so only the first case leads to a replacement.
    if (m_bombLinked && m_bomb == nullptr)
    {
        // The bomb died and let go of itself.
        m_bombLinked = false;
        Replace();
    }
    else if (m_bomb != nullptr)
    {
        Bomb* bomb = m_bomb;
        if (IsDead(bomb))
        {
            LetGoOfBomb();
            // The bomb follows the fruit's pattern: unlinked first, so that Recreate makes a new
            // one.
            Replace();
        }
        else if (!bomb->CanBeKnocked())
        {
            ReportSlice();
            m_sliceReported = true;
            if (!IsRecreate())
            {
                LetGoOfBomb();
            }
        }
        else
        {
            m_sliceReported = false;
            Place(bomb->m_position, bomb->m_scale, bomb->m_baseScale);
        }
    }
}

// Ends the link from both sides. The owner is cleared only if it still points at this component's
// m_bomb; the bomb itself lives on, so a caller that wants to end it needs its own copy of the
// pointer first.
void ComponentFruit::LetGoOfBomb()
{
    if (m_bomb != nullptr && m_bomb->m_owner == &m_bomb)
    {
        m_bomb->m_owner = nullptr;
    }
    m_bomb = nullptr;
    m_bombLinked = false;
}

// Needs m_fruit. Without a set speed it works from the spin the fruit already has, which is why
// Recreate calls it after Init. Both spin slots end up equal.
void ComponentFruit::SetFruitSpin()
{
    const Vector3 speed = GetRotationSpeed();
    m_fruit->m_spin[0] = IsZero(speed) ? TameSpin(m_fruit->m_spin[0]) : speed;
    m_fruit->m_spin[1] = m_fruit->m_spin[0];
}

void ComponentFruit::SetBombAngle()
{
    // The step through int lets the value wrap into 16 bits. A z of 0 gives 220 * 182 = 40040; a z
    // of 360 gives 105560, which wraps to 40024.
    m_bomb->m_angle = Vellum::u16(int((GetRotation().angles.z + 220.0f) * 182.0f));
}

// Leaves at most one of m_fruit and m_bomb set. An entity of the right kind is reused and
// initialised again, so a changed type or scale needs no new one; an entity of the other kind is
// unlinked and marked dead. The name is compared without regard to case.
void ComponentFruit::Recreate()
{
    ActorManager* actors = ActorManager::GetInstance();
    const Vellum::AsciiString name = GetFruitType();
    if (strcasecmp(name.c_str(), "bomb") == 0)
    {
        if (m_fruit != nullptr)
        {
            m_fruit->m_flags |= Entity::FLAG_DEAD;
            m_fruit = nullptr;
        }
        if (m_bomb == nullptr)
        {
            m_bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
            m_bombLinked = m_bomb != nullptr;
        }
    }
    else
    {
        if (m_bomb != nullptr)
        {
            // The copy is needed because LetGoOfBomb clears m_bomb. Unlinking before Kill also
            // keeps Update from taking this death for one that calls for a replacement.
            Bomb* bomb = m_bomb;
            LetGoOfBomb();
            bomb->Kill();
            bomb->m_flags |= Entity::FLAG_DEAD;
        }
        if (m_fruit == nullptr)
        {
            m_fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
            if (m_fruit == nullptr)
            {
                DEBUG_LOG("ComponentFruit> %s: no fruit could be made", GetId().c_str());
            }
        }
    }
    if (m_fruit != nullptr)
    {
        m_fruitType = FruitTypeFromName(Vellum::HashStringNoCase(name.c_str()), false);
        m_fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        m_fruit->Init(0, EntityWord(m_fruitType), 0);
        const Vector3 rotation = GetRotation().angles;
        if (!IsZero(rotation))
        {
            m_fruit->SetRotation(rotation);
        }
        SetFruitSpin();
        m_fruit->m_isMenuFruit = true;
        // The fruit does not move by itself, because Place writes its position in Update.
        m_fruit->SetMoving(false);
        m_fruit->m_baseScale = m_fruit->m_baseScale * GetFruitScale();
        m_fruit->m_shadowOffset = GetShadowOffset();
    }
    if (m_bomb != nullptr)
    {
        // A bomb has no fruit type, so the value past the last one stands in for it.
        m_fruitType = MAX_FRUIT_TYPES;
        m_bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        m_bomb->Init(0, EntityWord(m_fruitType), 0);
        // Hands the bomb the address of m_bomb, through which it can clear the pointer when it
        // dies.
        m_bomb->SetMenuItem(Bomb::MenuSliceCallback(), &m_bomb);
        m_bomb->SetMoving(false);
        m_bomb->m_baseScale = m_bomb->m_baseScale * GetFruitScale();
        m_bomb->m_spinSpeed[0] = Vellum::s16(BombSpinRate(GetRotationSpeed().z));
        m_bomb->m_spinSpeed[1] = 0;
        SetBombAngle();
        m_bomb->m_shadowOffset = GetShadowOffset();
    }
    if (IsTutorialStart() && gameWork.tutorialControl != nullptr)
    {
        gameWork.tutorialControl->RestartWait(this);
    }
}

// Called when the component is disabled or destroyed. An uncut fruit is marked dead, while a cut
// one is only let go, so its pieces can finish. Calling it again with nothing linked does no harm
// to the entities.
void ComponentFruit::ReleaseEntities()
{
    if (m_fruit != nullptr && !IsDead(m_fruit) && !m_fruit->IsSliced())
    {
        m_fruit->m_flags |= Entity::FLAG_DEAD;
    }
    m_fruit = nullptr;
    if (m_bomb != nullptr)
    {
        Bomb* bomb = m_bomb;
        // Unlinked before Kill, so the dying bomb no longer has the address of m_bomb, which
        // matters when the component is being destroyed.
        LetGoOfBomb();
        // A hit bomb finishes its flight.
        if (bomb->CanBeKnocked())
        {
            bomb->Kill();
        }
    }
    m_bombLinked = false;
    if (gameWork.tutorialControl != nullptr)
    {
        gameWork.tutorialControl->ForgetTarget(this);
    }
}

void ComponentFruit::OnPropertyChanged(const Vellum::UIPropertyMapEntryGeneric* entry)
{
    Vellum::ComponentVisual::OnPropertyChanged(entry);
    if (!IsInitialised() || entry == nullptr)
    {
        return;
    }
    // Type and scale go through the whole set-up again; the other properties below are written
    // straight to the linked entity.
    if (entry == m_fruitTypeName.GetEntry() || entry == m_fruitScale.GetEntry())
    {
        Recreate();
    }
    else if (entry == m_rotationSpeed.GetEntry())
    {
        if (m_fruit != nullptr)
        {
            SetFruitSpin();
        }
        if (m_bomb != nullptr)
        {
            m_bomb->m_spinSpeed[0] = Vellum::s16(BombSpinRate(GetRotationSpeed().z));
        }
    }
    else if (entry == m_rotation.GetEntry())
    {
        const Vector3 rotation = GetRotation().angles;
        // A zero rotation leaves the fruit as it is turned now, whereas the bomb's angle follows
        // every value, zero included.
        if (m_fruit != nullptr && !IsZero(rotation))
        {
            m_fruit->SetRotation(rotation);
        }
        if (m_bomb != nullptr)
        {
            SetBombAngle();
        }
    }
    else if (entry == m_enabledEntry)
    {
        // Enabling sets up an entity again, since disabling has let go of the previous one.
        if (IsEnabled())
        {
            Recreate();
        }
        else
        {
            ReleaseEntities();
        }
    }
    else if (entry == m_shadowOffset.GetEntry())
    {
        if (m_fruit != nullptr)
        {
            m_fruit->m_shadowOffset = GetShadowOffset();
        }
        if (m_bomb != nullptr)
        {
            m_bomb->m_shadowOffset = GetShadowOffset();
        }
    }
}
} // namespace Pulpstrike
