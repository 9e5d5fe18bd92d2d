// A power-up: a named bundle of game modifiers with a colour, a timer bar and a pop-up picture, read from
// the power-up list. The manager keeps one definition per name; every activation runs an instance, a clone
// of the definition that owns clones of its modifiers, fades its timer bar in and out and reports when it
// has finished.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <memory>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
class GameModifier;
class PurchasableInfo;
class ScreenEffect;

// Owns its modifiers and its purchase data; textures are shared. Times in seconds. Nothing derives from it,
// so its destructor need not be virtual. Main thread only.
class PowerUp final
{
public:
    static constexpr int kNameSize = 64;

    PowerUp();
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;
    ~PowerUp();

    // Builds a definition from a "power" element: name (required: without it the assertion
    // parent->Attribute("name") is reported and false returned), "single", "automatic", "colour", the "bar"
    // and "popup" textures, "purchase_info" (makes the power single) and the modifier children in document
    // order, and the first "effect". Modifier kinds this build does not have, and later effects, are skipped
    // with one log line each.
    // Modifiers shorter than the longest by more than 0.1 s do not follow an activation's duration.
    bool Load(const TiXmlElement* element);
    // A new instance of this definition, owned by the caller: no fade, no remaining time, no deferred points.
    PowerUp* Clone() const;
    // Takes ownership of modifier and makes this power its owner.
    void AddModifier(GameModifier* modifier);

    // Shows the pop-up at position and pays the cost (both unless restoring), then starts every modifier
    // that is not waiting with restoring and duration (may be null); with startEffects, then the instance's
    // own copy of the screen effect, once.
    void Start(bool startEffects, bool restoring, const Vector3& position, const float* duration);
    // Updates the modifiers (ending and deleting the expired ones) and the bar's fade: in at 4 per second
    // while a modifier runs, out at 12 per second after the last has ended. True when the instance is done:
    // a purchased one once its games are used up and no modifier is left, any other once its bar has faded.
    virtual bool Update(float dt);
    // Stops the screen effect, then ends and deletes every modifier (a waiting one is not stopped, only
    // deleted, unless force).
    void Stop(bool force);
    // The timer bar at the top edge of the virtual screen, sliding in with the fade and draining from the
    // right with the longest remaining time (over a faint track of the full bar); nothing without a bar
    // texture or while invisible.
    void Draw() const;

    // For a power restored from the save: the total time, the fade matching the time already run.
    void SetTotalTime(float seconds);
    int AddDeferredPoints(int points);
    // Hands the points to every score modifier of the power, in order.
    void ForwardDeferredPoints(int points);

    // The purchase cost in coins, 0 without purchase data.
    int GetCost() const;
    // The purchase data (owned by the power) or null.
    PurchasableInfo* GetPurchasableInfo() const { return m_purchasableInfo.get(); }
    // The longest length among the modifiers, -1 without any.
    float GetLongestLength() const;
    // Timed: a total time above 0, not automatic, not bought. Timed powers share the row of timer bars.
    bool IsTimed() const;
    // The three purchase pictures, when there is purchase data.
    void LoadTextures();
    void ReleaseTextures();

    Vellum::u32 GetNameHash() const { return m_nameHash; }
    const char* GetName() const { return m_name; }
    bool IsSingle() const { return m_single; }
    bool IsAutomatic() const { return m_automatic; }
    float GetTotalTime() const { return m_totalTime; }
    float GetLongestRemaining() const { return m_longestRemaining; }
    void SetLongestRemaining(float seconds) { m_longestRemaining = seconds; }
    float GetFade() const { return m_fade; }
    void SetFade(float fade) { m_fade = fade; }
    int GetDeferredPoints() const { return m_deferredPoints; }
    float GetBarOffset() const { return m_barOffset; }
    void SetBarOffset(float x) { m_barOffset = x; }
    const Colour& GetColour() const { return m_colour; }
    const Vellum::SmartPtr<Vellum::Texture>& GetBarTexture() const { return m_barTexture; }
    const Vellum::SmartPtr<Vellum::Texture>& GetPopupTexture() const { return m_popupTexture; }
    const std::vector<GameModifier*>& GetModifiers() const { return m_modifiers; }
    // The first "effect" of the definition (the instance's own copy on an instance), or null.
    ScreenEffect* GetEffect() const { return m_effect.get(); }

private:
    // Creates the modifier an element names, loaded; null, with a log line, for any other name.
    static GameModifier* CreateModifier(const TiXmlElement* element, const char* powerName);
    // The left fraction of the bar picture, left-aligned in the bar's place, in colour.
    static void DrawBarPart(Vellum::Texture& bar, float width, float height, float x, float y, float fraction,
                            Colour colour);

    std::vector<GameModifier*> m_modifiers; // owned, document order
    Vellum::u32 m_nameHash = 0;
    char m_name[kNameSize] = {};
    bool m_single = false;
    bool m_automatic = false;
    std::unique_ptr<PurchasableInfo> m_purchasableInfo;
    std::unique_ptr<ScreenEffect> m_effect;
    float m_longestRemaining = 0.0f;
    float m_totalTime = 0.0f;
    Colour m_colour = Colour::White;
    float m_fade = 0.0f; // 0 to 1, the timer bar's visibility
    Vellum::SmartPtr<Vellum::Texture> m_barTexture;
    Vellum::SmartPtr<Vellum::Texture> m_popupTexture;
    int m_deferredPoints = -1; // -1: none
    float m_barOffset = 0.0f;  // the timer bar's x, eased by the manager
};
} // namespace Pulpstrike
