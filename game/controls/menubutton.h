// A menu choice of the front end that is a real fruit (or bomb) turning where a button would be: the player
// chooses it by slicing it with the blade, as in play. The button asks the actor manager for the entity,
// pins it to its screen position, grows it in, spins, watches for the slice, for taps inside its rectangle
// and for the back event, calls its screen's delegates, and shrinks away once its entity is gone. A button
// with a negative fruit type has no entity and is a plain touch button. Around the fruit it draws a splash
// of scratch marks, an optional label plate with text, a bobbing new-item badge, a turning highlight
// starburst and any number of add-on controls that follow it.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/delegates/delegate.h"
#include "engine/types/referencecounter.h"
#include "engine/types/smartptr.h"
#include "game/hud/hudcontrol3d.h"

#include <list>

namespace Vellum
{
class FancyBakedString;
struct ImmediateVertex;
}

namespace Pulpstrike
{
class Bomb;
class Entity;

// A separate HUD control that follows a menu button, turns at its own speed and grows and shrinks with it.
struct MenuButtonAddOn
{
    HUDControl3d* control; // listed in the HUD, which deletes it
    float spinSpeed;       // degrees per second
    Vector3 size;          // at the button's full size
    Vector3 offset;        // from the button's screen position at its full size
};

// Does nothing: the delegate screens bind when they want no action.
void MenuButtonNoAction();

// HUD units; angles in the 16-bit units of the engine's sine table (65536 a full turn). The HUD owns and
// deletes the button; the entity is the actor manager's: the fruit's and the bomb's back links null the
// button's pointer when they die, so a dead entity is never touched. Main thread only.
class MenuButton : public HUDControl3d
{
public:
    static constexpr const char* kBackingFile = "title_screen/scratchs.tex";
    static constexpr const char* kHighlightFile = "blurry_backing.tex";
    static constexpr const char* kBadgeFile = "shop_n_dojo/new_item.tex";
    static constexpr int kControlType = 5;
    static constexpr int kFullAngle = 16380;       // the grown-in state, just under a quarter turn
    static constexpr float kGrowRate = 109200.0f;  // angle units per second: 0.15 s from 0 to full
    static constexpr float kHitMargin = 5.0f;      // the hit rectangle's widening on every side
    static constexpr int kStarburstVertices = 48;  // 8 rays of two triangles

    using Action = Vellum::Delegate0<void>;

    // texture: the label plate's picture (may be null). fruitType: negative for a plain button, below the
    // fruit list's type count for that fruit, else a bomb. size: the full size; zero derives it from the
    // fruit, the bomb or the texture.
    MenuButton(Vellum::SmartPtr<Vellum::Texture> texture, const Vector3& position, const Action& onSlice,
               int fruitType, const Vector3& size, const Action& onTap);
    // The same with the texture loaded by name in the player's language (null when no file is found).
    MenuButton(const char* textureName, const Vector3& position, const Action& onSlice, int fruitType,
               const Vector3& size, const Action& onTap);
    ~MenuButton() override;

    // The three class pictures, loaded once by the game's start-up; a missing one stays empty and is not
    // drawn.
    static void LoadTextures();
    static void UnloadTextures();
    static const Vellum::SmartPtr<Vellum::Texture>& GetBackingTexture() { return s_backingTexture; }
    static const Vellum::SmartPtr<Vellum::Texture>& GetHighlightTexture() { return s_highlightTexture; }
    static const Vellum::SmartPtr<Vellum::Texture>& GetBadgeTexture() { return s_badgeTexture; }
    // Tests and tools put pictures in.
    static void SetTextures(Vellum::SmartPtr<Vellum::Texture> backing, Vellum::SmartPtr<Vellum::Texture> highlight,
                            Vellum::SmartPtr<Vellum::Texture> badge);

    // Creates the fruit or bomb for the fruit type, once. Without an entity (a plain button, or the actor
    // manager gave none, which is logged once) the size comes from the texture unless given; with neither,
    // the button is never hit.
    void SpawnEntity();
    // Activation: a plain button's onSlice, then always onTap.
    void Trigger();
    // Lets the spawned fruit fall away unsliced; the button then shrinks away.
    void DropEntity();
    void SetShakeTime(float seconds) { m_shakeTime = seconds; }
    // The carried entity was changed (its type or its scale): the button grows and shrinks it from its new
    // scale. Nothing to do before the first update, which takes the entity's scale anyway.
    void RefreshEntity();

    void Init() override { Reset(); }
    // Unlinks the entity, deletes the label, finishes the add-ons, drops the texture.
    void Release() override;
    void Reset() override {}
    // An entity button draws its backing in the pass of mask 64 and the rest in that of 128.
    void PreDraw(float dt) override;
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // tint must not be null (asserted "tints").
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    // Kills the entity; then, unless locked, finishes.
    bool Close() override;
    int GetControlType() const override { return kControlType; }
    // Full size at once.
    void OnPauseChanged() override { m_appearAngle = kFullAngle; }
    virtual void OnExtra() {}

    // A label in the game's big font under the button (nothing while that font is not loaded); a plate
    // colour other than white colours the plate whatever the button's state.
    void SetLabel(const char* text, Colour plateColour, Colour textColour, float fontSize);
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlightTime >= 0.0f; }
    void SetNewBadge(bool on);
    bool HasNewBadge() const { return m_badgeTime >= 0.0f; }
    // uvRect: null or u min, v min, u max, v max. A zero size takes the texture's size (times size.z, 0
    // counting as 1) over the UV rectangle.
    void AddAddOn(Vellum::SmartPtr<Vellum::Texture> texture, const float* uvRect, float rotation, float spinSpeed,
                  Vector3 offset, Vector3 size, Colour colour, Vellum::u32 layerMask);
    // Finishes every add-on after unbinding its removal callback.
    void RemoveAllAddOns();
    void OnAddOnRemoved(HUDControl* control);

    // No entity: a negative fruit type, or the actor manager had none to give.
    bool IsPlain() const { return m_fruitType < 0 || m_noEntity; }
    Entity* GetEntity() const { return m_entity; }
    // The fruit or bomb the button spawned while it lives and still belongs to the button.
    Entity* GetSpawnedEntity() const;
    int GetAppearAngle() const { return m_appearAngle; }
    const std::list<MenuButtonAddOn>& GetAddOns() const { return m_addOns; }
    float GetBackingSize() const { return m_backingSize; }
    // The starburst's vertices as the last draw coloured them (built on first use).
    static const Vellum::ImmediateVertex* GetStarburst();

    int m_fruitType;
    Action m_onSlice;
    Action m_onTap;
    float m_spinSpeed = 0.0f; // degrees per second
    bool m_scatterOthersOnSlice = true;
    Vector3 m_size;           // the full size
    bool m_isBackButton = false;
    Vector3 m_labelOffset{0.0f, -35.0f, 0.0f};
    Colour m_plateColour{255, 255, 255, 255};
    bool m_backingFlipped = false;

private:
    void SetUp(const Vector3& position, const Vector3& size);
    void SpawnFruit();
    void SpawnBomb();
    void UpdateAddOns(float dt);
    void UpdateEntity(float dt);
    void UpdateTouch();
    bool IsInside(const Vector3& point) const;
    void KillEntity();
    void DrawBacking(const Vector3* tint, int alpha);
    void DrawPlate(const Vector3* tint, int alpha);
    void DrawBadge(const Vector3* tint, int alpha);
    void DrawStarburst(const Vector3* tint);

    Entity* m_entity = nullptr; // driven now; null once sliced, released or gone
    int m_appearAngle = 0;
    int m_touchId = -1;
    Vector3 m_touchPosition{0.0f, 0.0f, 0.0f};
    float m_backingSize = 0.0f;
    float m_highlightTime = -1.0f; // 0 to 8, 8 steps a second
    float m_badgeTime = -1.0f;     // 0 to 1, two bobs a second
    Vector3 m_entityScale{0.0f, 0.0f, 0.0f};
    std::list<MenuButtonAddOn> m_addOns;
    Vellum::FancyBakedString* m_label = nullptr; // owned
    // Nulled by the fruit's or the bomb's back link when it dies.
    Entity* m_spawnedEntity = nullptr;
    Bomb* m_spawnedBomb = nullptr;
    bool m_sizeGiven = false;
    bool m_noEntity = false;
    float m_shakeTime = 0.0f;

    static Vellum::SmartPtr<Vellum::Texture> s_backingTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_highlightTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_badgeTexture;
};
} // namespace Pulpstrike
