// The in-game pop-up: a picture that pops up at a point of the play field, bounces in, holds, bounces out and
// disappears, announcing a combo, an accuracy grade, a magic bean, an ultra-rare bonus or a power-up's icon.
// Pop-ups come from one fixed pool made with the HUD; each caller takes the next free entry and calls one
// Show operation on it at once.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class HUD;

// One pool entry: locked (the HUD's close-all leaves it) and not owned by the HUD. Main thread only.
class MissControl : public HUDControl3d
{
public:
    // A running pop-up is visible while its timer is at most this, in seconds.
    static constexpr float kVisibleSeconds = 1.66f;
    // A Show's timer: a short wait, then the visible life.
    static constexpr float kShowSeconds = 1.81f;
    // The drawn size of a hold, as a fraction of the full size.
    static constexpr float kHoldScale = 0.65f;
    // The size a Show gives a picture that failed to load (nothing is drawn).
    static constexpr float kMissingPictureSize = 64.0f;

    // An idle entry; the first live instance loads the shared pictures.
    MissControl();
    // The last live instance releases the shared pictures.
    ~MissControl() override;

    // ---- the pool ----
    // Deletes an existing pool, then makes count idle entries, each appended to hud (null: none) not owned,
    // and starts the speed factor afresh at 1.
    static void CreatePool(int count, HUD* hud);
    // Deletes the pool's entries. A HUD that still lists them is passed so they leave it first.
    static void DestroyPool(HUD* stillListing = nullptr);
    static int GetPoolCount();
    static MissControl* GetPoolEntry(int index);
    // From the cursor, the first idle entry (the cursor stays on it); when all are busy, the entry at the
    // cursor where the search began, to be restarted. Null without a pool.
    static MissControl* GetFreeFromPool();
    // Every running pop-up with more than 1.66 / 24 s left jumps to its final shrink.
    static void HurryAll();
    // Run by HUD::Update before any control: the speed factor becomes the pop-ups updated in the previous
    // HUD update plus 0.5.
    static void UpdateSpeedFactor();
    static float GetSpeedFactor();
    // Nothing to do ahead of the first pool.
    static void Preload() {}

    // ---- the shows (each restarts the entry) ----
    // accuracy: "effects/accuracy_3..5.tex" by count (<= 0, 1, >= 2); else "effects/combo_3..10.tex" by
    // count (below 3 shows the picture for 3).
    void ShowCombo(const Vector3& position, int count, int ignored, bool accuracy);
    void ShowBean(const Vector3& position, bool bonus);
    // Lives twice as long.
    void ShowUltraRare(const Vector3& position);
    // With an icon: the icon, silent, where it is asked. Without: the dropped-fruit picture, visible at once,
    // shaking for 30 frames when strength >= 1, kept on screen.
    void ShowIcon(const Vector3& position, int strength, Vellum::SmartPtr<Vellum::Texture> icon);

    void Init() override;
    void Release() override;
    // Back to opaque white, no shake; a running pop-up is removed at once (no removal event).
    void Reset() override;
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    int GetControlType() const override { return kTypeMissPopup; }
    // A running pop-up carries on through a pause change.
    void OnPauseChanged() override {}

    // The drawn fraction of the full size at a timer value (0 while waiting to appear).
    static float BounceFactor(float timer);

    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    bool IsPopup() const { return m_popup; }
    bool IsCombo() const { return m_combo; }
    int GetValue() const { return m_value; }
    float GetSpeed() const { return m_speed; }
    int GetShake() const { return m_shake; }
    // Show operations run on this entry since it was made.
    int GetShowCount() const { return m_shows; }
    // The shared picture of a combo count (3 to 10), an accuracy grade (3 to 5), or by name; null when it
    // failed to load.
    static Vellum::Texture* GetComboTexture(int count);

private:
    void BeginShow(Vellum::Texture* picture);
    void PlayAppearance();

    float m_timer = 0.0f;
    bool m_popup = false;
    bool m_combo = false;
    Vellum::s32 m_value = 0;
    bool m_sound = true;
    bool m_voice = true;
    Vellum::s16 m_shake = 0;
    float m_speed = 1.0f;
    int m_shows = 0;
};

// A play-field position as the engine UI's pop-ups take it: (x, -y, z).
Vector3 FlipY(const Vector3& position);
} // namespace Pulpstrike
