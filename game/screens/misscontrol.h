// The pool of miss pop-ups: the crosses that show where a fruit fell unsliced, and the combo pop-ups. Each is
// a locked, not-owned HUD control made once at the game task's bring-up; the pool owns them. Until the
// classic mode draws them, a pop-up only records what it is asked to show and stays up for a second.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
class HUD;

// One pop-up. Main thread only.
class MissControl : public HUDControl
{
public:
    // How long a shown pop-up stays up, in seconds.
    static constexpr float kShowSeconds = 1.0f;

    // Starts inactive, locked (it survives HUD::CloseAll) and not owned.
    MissControl();

    // Loads the pop-ups' textures; nothing to load until the pop-ups draw.
    static void LoadTextures() {}
    // The per-frame step HUD::Update runs first: the factor becomes the number of pop-ups updated in the
    // previous frame plus 0.5, and the count starts again.
    static void StepPoolCounter();
    static float GetPoolFactor();
    // A pop-up of the pool, round-robin from a cursor: the first inactive one, else the one at the cursor.
    // Null while the pool is empty.
    static MissControl* GetFreeFromPool();

    // Shows a miss at position: with texture when one is given, else with value.
    void Show(const Vector3& position, int value, Vellum::SmartPtr<Vellum::Texture> texture);
    // Shows the combo pop-up of count fruit at position for player (accuracy: the accuracy form).
    void ShowCombo(const Vector3& position, int count, int player, bool accuracy);

    void Update(float dt) override;
    int GetControlType() const override { return kTypeMissPopup; }

    // What the pop-up was last asked to show.
    struct Request
    {
        bool combo = false;
        Vector3 position{0.0f, 0.0f, 0.0f};
        int value = 0; // the miss value or the combo count
        int player = 0;
        bool accuracy = false;
        Vellum::Texture* texture = nullptr;
    };
    const Request& GetLastRequest() const { return m_request; }
    int GetShowCount() const { return m_shows; }

private:
    void Start(const Request& request);

    Request m_request;
    float m_timeLeft = 0.0f;
    int m_shows = 0;
    Vellum::SmartPtr<Vellum::Texture> m_texture;
};

// Makes count pop-ups, each added to the back of hud (which may be null); the pool owns them. A second call
// replaces the first pool.
void CreateMissPopups(int count, HUD* hud);
// Takes the pop-ups out of the HUD they were added to (when it still exists: pass it) and deletes them.
void DestroyMissPopups(HUD* hud);
// The pool's size (0 before CreateMissPopups and after DestroyMissPopups).
int GetMissPopupCount();
} // namespace Pulpstrike
