// What a power-up shows and plays while it runs: HUD images that slide, scale, fade and pulse, particle
// emitters, tints of the HUD and the play field, and sounds, each tied to a window of the power's time. A
// definition is read from an "effect" element of the power-up list; each activation runs its own copy.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/utils/namedtexture.h"

#include <vector>

class TiXmlElement;

namespace Vellum
{
class VellumSound;
}

namespace Pulpstrike
{
class EmitterInstance;
class HUDControl;
class HUDControl3d;
class PowerUp;

// Windows are fractions of the total time T compared with the remaining time R: a record with timeStart s
// and timeEnd e is in its window while e T <= R <= s T. Main thread only.
class ScreenEffect
{
public:
    static constexpr int kNameSize = 16;
    static constexpr int kSoundNameSize = 32;

    // Image transitions.
    static constexpr Vellum::u32 kTransitionScale = 1;
    static constexpr Vellum::u32 kTransitionFade = 2;
    // What an image hands over to.
    enum DeferType
    {
        kDeferNone = 0,
        kDeferPoints = 1, // the score multiplier board
        kDeferTime = 2,   // the time-sink control
    };

    struct Emmiter
    {
        Vellum::u32 particle = 0; // the emitter template's name hash
        EmitterInstance* emitter = nullptr; // kept only for an endless emitter; the particle system's
        Vector3 pos{0.0f, 0.0f, 0.0f};
        Vector3 anchor{0.0f, 0.0f, 0.0f};
    };

    struct EffectImage
    {
        NamedTexture texture;
        HUDControl3d* control = nullptr; // the HUD's once added
        bool added = true;
        int deferType = kDeferNone;
        Vector3 pos{0.0f, 0.0f, 0.0f};
        Vector3 anchor{0.0f, 0.0f, 0.0f};
        Vellum::u32 drawOrder = 1;
        Vellum::u16 pulsePhase = 0;
        float pulseSpeed = 0.0f;
        float pulseScalePositive = 0.0f;
        float pulseScaleNegative = 0.0f;
        float progress = 0.0f;
        float transitionTime = 0.0f;
        Vector3 transitionMoveIn{0.0f, 0.0f, 0.0f};
        Vector3 transitionMoveOut{0.0f, 0.0f, 0.0f};
        float timeStart = 1.0f;
        float timeEnd = 0.0f;
        Vector3 scale{0.0f, 0.0f, 0.0f};
        Colour colour{255, 255, 255, 255};
        Vellum::u32 transition = 0;
        bool scaleToScreen = false;
    };

    struct ScreenTint
    {
        float progress = 0.0f;
        float transitionTime = 0.0f;
        float timeStart = 1.0f;
        float timeEnd = 0.0f;
        float backTint[3] = {0.0f, 0.0f, 0.0f};
        float hudTint[3] = {0.0f, 0.0f, 0.0f};
    };

    // A record that holds a channel releases it when it goes, which stops its sound.
    struct SoundEffect
    {
        SoundEffect() = default;
        // A copy plays nothing yet; a move takes the channel along.
        SoundEffect(const SoundEffect& other);
        SoundEffect& operator=(const SoundEffect& other);
        SoundEffect(SoundEffect&& other) noexcept;
        SoundEffect& operator=(SoundEffect&& other) noexcept;
        ~SoundEffect();
        void ReleaseChannel();

        char name[kSoundNameSize] = {};
        float timeStart = 1.0f;
        float timeEnd = -1.0f;
        Vellum::VellumSound* channel = nullptr; // moved, never copied
    };

    ScreenEffect();
    // Copies hold no HUD controls, emitters or channels of the original. A started effect must stay where
    // it is: its controls call back into it.
    ScreenEffect(const ScreenEffect& other);
    ScreenEffect& operator=(const ScreenEffect& other) = delete;
    // Stops a started effect.
    ~ScreenEffect();

    // Reads the "effect" element: "name", "length" and the "emmiter", "image", "tint" and "sound" children
    // (a child for the other kind of device is skipped).
    void Load(const TiXmlElement* element);
    // Every named image texture not held yet; ReleaseTextures drops them all.
    void LoadTextures();
    void ReleaseTextures();
    // Creates the emitters and the HUD controls; at most once.
    void Start();
    // One frame of dt seconds with the power's remaining time R and total time T (the effect's own clock
    // replaces both while it has one).
    void Update(float dt, float remaining, float total);
    // Hands over the board and the time-sink control, finishes the other controls, releases emitters and
    // sounds, and empties the effect.
    void Stop();

    void SetOwner(PowerUp* owner) { m_owner = owner; }
    PowerUp* GetOwner() const { return m_owner; }
    const char* GetName() const { return m_name; }
    Vellum::u32 GetNameHash() const { return m_nameHash; }
    float GetLength() const { return m_length; }
    float GetRemaining() const { return m_remaining; }
    bool IsStarted() const { return m_started; }
    const std::vector<Emmiter>& GetEmitters() const { return m_emitters; }
    const std::vector<EffectImage>& GetImages() const { return m_images; }
    const std::vector<ScreenTint>& GetTints() const { return m_tints; }
    const std::vector<SoundEffect>& GetSounds() const { return m_sounds; }

    // The layer mask of a "drawOrder" name: missing 1, unknown 0.
    static Vellum::u32 DrawOrderFromName(const char* name);

private:
    // The HUD has removed one of the effect's controls (a HUD clear): forget it.
    void OnControlRemoved(HUDControl* control);
    static void LoadEmitter(const TiXmlElement* element, Emmiter& out);
    static void LoadImage(const TiXmlElement* element, EffectImage& out);
    static void LoadTint(const TiXmlElement* element, ScreenTint& out);
    static void LoadSound(const TiXmlElement* element, SoundEffect& out);
    // Progress of a record in its window; comingIn tells whether it is still moving in.
    static float StepProgress(float progress, float transitionTime, float dt, float remaining, float start,
                              float end, bool& comingIn);
    void UpdateImage(EffectImage& image, float dt, float remaining, float total) const;
    void UpdateSounds(float remaining, float total);

    std::vector<Emmiter> m_emitters;
    std::vector<EffectImage> m_images;
    std::vector<ScreenTint> m_tints;
    std::vector<SoundEffect> m_sounds;
    char m_name[kNameSize] = {};
    Vellum::u32 m_nameHash = 0;
    PowerUp* m_owner = nullptr;
    float m_remaining = 0.0f;
    float m_length = 0.0f;
    bool m_started = false;
};
} // namespace Pulpstrike
