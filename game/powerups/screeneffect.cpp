// Reading a power-up's screen effect, and running its images, tints, emitters and sounds over the power's
// time.
#include "game/powerups/screeneffect.h"

#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol3d.h"
#include "game/powerups/powerhudcalls.h"
#include "game/powerups/powerup.h"
#include "game/sound/gamesound.h"
#include "game/utils/attributeparse.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/particletemplate.h"
#include "game/utils/vectorparse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// The virtual screen the images' sizes are written for.
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
// Angle units per second of a pulse speed of 1 (about half a turn).
constexpr float kPulseRate = 32760.0f;
// Emitters stop spawning this many seconds before the end.
constexpr float kEmitterStopTime = 0.8f;
// A power ended with at most this fraction of its time left ran out; more was cut short.
constexpr float kRanOutFraction = 0.01f;
// Looping sounds of a window play softer than one-shots.
constexpr float kWindowSoundLevel = 0.66f;
// A sound's timeStart once it has started.
constexpr float kSoundStarted = 100.0f;

// Only the exact text "true" counts: "True", "1" and a missing attribute all read as false.
bool IsTrue(const char* text)
{
    return text != nullptr && std::strcmp(text, "true") == 0;
}

// Cuts text to size - 1 characters plus the terminator, and turns null into an empty string. A
// 16-byte name therefore holds 15 characters.
void CopyBounded(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

// Whether a child is meant for this kind of device.
bool IsForThisDevice(const TiXmlElement* element)
{
    const char* hardware = element->Attribute("hardware");
    if (hardware == nullptr)
    {
        return true;
    }
    if (std::strcmp(hardware, "fast") == 0)
    {
        return IsFastDevice();
    }
    if (std::strcmp(hardware, "slow") == 0)
    {
        return !IsFastDevice();
    }
    // An unrecognised hardware value restricts nothing, so the child loads on both kinds of
    // device.
    return true;
}

// A missing or unreadable attribute leaves out untouched, which lets the record's member
// initialisers serve as the defaults.
void ReadFloat(const TiXmlElement* element, const char* name, float& out)
{
    element->QueryFloatAttribute(name, &out);
}

Vector3 ScreenSize()
{
    return Vector3(GetScreenWidth(), GetScreenHeight(), 0.0f);
}

// Multiplies component by component: an anchor of (0.5, 1, 0) on a 960 by 640 screen gives (480,
// 640, 0). The screen size has z = 0, so depth has to come from the offset added afterwards.
Vector3 Times(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

// Linear search by name hash; empty template slots are skipped, and null means that no template
// has this name.
const EmitterTemplate* FindEmitterTemplate(Vellum::u32 hash)
{
    const ParticleManager& particles = ParticleManager::GetInstance();
    for (int i = 0; i < particles.GetEmitterTemplateCount(); ++i)
    {
        const EmitterTemplate* emitterTemplate = particles.GetTemplateAt(i);
        if (emitterTemplate != nullptr && emitterTemplate->nameHash == hash)
        {
            return emitterTemplate;
        }
    }
    return nullptr;
}

// One endless particle set is enough, because the emitter would then never run out by itself.
// Start uses the answer to decide whether to keep a pointer for Stop to release.
bool IsEndless(const EmitterTemplate& emitterTemplate)
{
    for (int i = 0; i < emitterTemplate.particleSetNum; ++i)
    {
        if (emitterTemplate.GetSet(i).IsEndless())
        {
            return true;
        }
    }
    return false;
}

const Vellum::u32* TransitionNames()
{
    // Hashed once, on the first call. The order follows the transition bits: "scale" for
    // kTransitionScale (1), then "fade" for kTransitionFade (2).
    static const Vellum::u32 s_names[] = {Vellum::HashStringNoCase("scale"), Vellum::HashStringNoCase("fade")};
    return s_names;
}
} // namespace

// The channel keeps its null initialiser, so two records never release the same one.
ScreenEffect::SoundEffect::SoundEffect(const SoundEffect& other)
    : timeStart(other.timeStart), timeEnd(other.timeEnd)
{
    std::memcpy(name, other.name, sizeof(name));
}

ScreenEffect::SoundEffect& ScreenEffect::SoundEffect::operator=(const SoundEffect& other)
{
    if (this != &other)
    {
        // Comes before the name is overwritten, because Release takes the channel together with
        // the name it was played under.
        ReleaseChannel();
        std::memcpy(name, other.name, sizeof(name));
        timeStart = other.timeStart;
        timeEnd = other.timeEnd;
    }
    return *this;
}

ScreenEffect::SoundEffect::SoundEffect(SoundEffect&& other) noexcept
    : timeStart(other.timeStart), timeEnd(other.timeEnd), channel(other.channel)
{
    std::memcpy(name, other.name, sizeof(name));
    other.channel = nullptr;
}

// Erasing from m_sounds shifts later records down through this operator. The overwritten record
// stops its own sound, the moved one hands over its channel, and the emptied source has nothing
// left to release when it is destroyed.
ScreenEffect::SoundEffect& ScreenEffect::SoundEffect::operator=(SoundEffect&& other) noexcept
{
    if (this != &other)
    {
        ReleaseChannel();
        std::memcpy(name, other.name, sizeof(name));
        timeStart = other.timeStart;
        timeEnd = other.timeEnd;
        channel = other.channel;
        other.channel = nullptr;
    }
    return *this;
}

ScreenEffect::SoundEffect::~SoundEffect()
{
    ReleaseChannel();
}

// Can be called repeatedly, since the channel is null afterwards. With no sound system the pointer
// is simply dropped.
void ScreenEffect::SoundEffect::ReleaseChannel()
{
    if (channel != nullptr && gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->Release(channel, name);
    }
    channel = nullptr;
}

ScreenEffect::ScreenEffect()
{
    CopyBounded(m_name, sizeof(m_name), "void");
    m_nameHash = Vellum::HashStringNoCase(m_name);
}

// m_started is not in the list and so begins false: a copy of a running effect can be started in
// its own right, and destroying an unstarted copy skips Stop.
ScreenEffect::ScreenEffect(const ScreenEffect& other)
    : m_emitters(other.m_emitters), m_images(other.m_images), m_tints(other.m_tints), m_sounds(other.m_sounds),
      m_nameHash(other.m_nameHash), m_owner(other.m_owner), m_remaining(other.m_remaining),
      m_length(other.m_length)
{
    std::memcpy(m_name, other.m_name, sizeof(m_name));
    for (Emmiter& emitter : m_emitters)
    {
        // The emitter belongs to the original; a copy that kept the pointer would release it a
        // second time in its own Stop.
        emitter.emitter = nullptr;
    }
    for (EffectImage& image : m_images)
    {
        // Start gives the copy its own controls. Until then UpdateImage sees null and leaves the
        // image alone.
        image.control = nullptr;
        image.added = true;
    }
}

ScreenEffect::~ScreenEffect()
{
    if (m_started)
    {
        Stop();
    }
}

// Each name other than "none" maps to a single bit for the control's m_layerMask. Matching is
// case-sensitive, and "none" gives the same 0 as an unknown name.
Vellum::u32 ScreenEffect::DrawOrderFromName(const char* name)
{
    struct Entry
    {
        const char* name;
        Vellum::u32 mask;
    };
    static const Entry s_table[] = {{"none", 0},          {"normal", 1},          {"post", 8},
                                    {"post_post", 1024},  {"before_splats", 64},  {"after_splats", 128},
                                    {"before_bomb", 256}, {"after_bomb", 512},    {"top_most", 2048}};
    if (name == nullptr)
    {
        return 1;
    }
    for (const Entry& entry : s_table)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            return entry.mask;
        }
    }
    return 0;
}

void ScreenEffect::Load(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    if (const char* name = element->Attribute("name"))
    {
        CopyBounded(m_name, sizeof(m_name), name);
        // The hash covers the stored, possibly shortened name, so two names that agree in their
        // first 15 characters hash alike.
        m_nameHash = Vellum::HashStringNoCase(m_name);
    }
    ReadFloat(element, "length", m_length);
    // A positive length gives the effect its own countdown, which Update prefers to the power's
    // time. Zero or negative leaves it on the power's time from the start.
    m_remaining = m_length > 0.0f ? m_length : 0.0f;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (!IsForThisDevice(child))
        {
            continue;
        }
        const char* kind = child->Value();
        // The spelling "emmiter" is the element name in the data and has to match it. Children are
        // appended in document order, and an unknown kind is ignored.
        if (std::strcmp(kind, "emmiter") == 0)
        {
            LoadEmitter(child, m_emitters.emplace_back());
        }
        else if (std::strcmp(kind, "image") == 0)
        {
            LoadImage(child, m_images.emplace_back());
        }
        else if (std::strcmp(kind, "tint") == 0)
        {
            LoadTint(child, m_tints.emplace_back());
        }
        else if (std::strcmp(kind, "sound") == 0)
        {
            LoadSound(child, m_sounds.emplace_back());
        }
    }
}

void ScreenEffect::LoadEmitter(const TiXmlElement* element, Emmiter& out)
{
    TryParseVector3(element->Attribute("pos"), out.pos);
    TryParseVector3(element->Attribute("anchor"), out.anchor);
    if (const char* particle = element->Attribute("particle"))
    {
        out.particle = Vellum::HashStringNoCase(particle);
    }
}

void ScreenEffect::LoadImage(const TiXmlElement* element, EffectImage& out)
{
    TryParseVector3(element->Attribute("pos"), out.pos);
    TryParseVector3(element->Attribute("anchor"), out.anchor);
    // The shared "transitionMove" fills both directions first, so that "transitionMoveIn" or
    // "transitionMoveOut" can then replace just one of them.
    if (TryParseVector3(element->Attribute("transitionMove"), out.transitionMoveIn))
    {
        out.transitionMoveOut = out.transitionMoveIn;
    }
    TryParseVector3(element->Attribute("transitionMoveIn"), out.transitionMoveIn);
    TryParseVector3(element->Attribute("transitionMoveOut"), out.transitionMoveOut);
    if (const char* texture = element->Attribute("texture"))
    {
        out.texture.SetName(texture);
        out.texture.Load();
        if (const Vellum::SmartPtr<Vellum::Texture>& loaded = out.texture.GetTexture())
        {
            // The texture's pixel size is the default scale; an explicit "scale" attribute, read
            // next, replaces it.
            out.scale = Vector3(float(loaded->GetInfo().GetWidth()), float(loaded->GetInfo().GetHeight()), 0.0f);
        }
    }
    TryParseVector3(element->Attribute("scale"), out.scale);
    float slowScale = 1.0f;
    ReadFloat(element, "slowHardwareScale", slowScale);
    if (!IsFastDevice())
    {
        // Applied last, so it shrinks an explicit scale as well as a texture's own size: a width
        // of 200 with a slowHardwareScale of 0.5 becomes 100 on a slow device.
        out.scale *= slowScale;
    }
    ReadFloat(element, "pulseSpeed", out.pulseSpeed);
    float pulse = 0.0f;
    // Sets both halves of the pulse at once; the two specific attributes read below can still
    // override either half.
    if (element->QueryFloatAttribute("pulseScale", &pulse) == TIXML_SUCCESS)
    {
        out.pulseScalePositive = pulse;
        out.pulseScaleNegative = pulse;
    }
    ReadFloat(element, "pulseScalePositive", out.pulseScalePositive);
    ReadFloat(element, "pulseScaleNegative", out.pulseScaleNegative);
    ReadFloat(element, "transitionTime", out.transitionTime);
    ReadFloat(element, "timeStart", out.timeStart);
    ReadFloat(element, "timeEnd", out.timeEnd);
    ParseColour(out.colour, element->Attribute("colour"));
    out.transition = Vellum::u32(ParseNameMask(element->Attribute("transition"), TransitionNames(), 2));
    out.drawOrder = DrawOrderFromName(element->Attribute("drawOrder"));
    // An exact "true" here wins over "defer", which is then not read at all. A "defer" value other
    // than "points" or "time" gives an ordinary image.
    if (IsTrue(element->Attribute("deferPoints")))
    {
        out.deferType = kDeferPoints;
    }
    else if (const char* defer = element->Attribute("defer"))
    {
        out.deferType = std::strcmp(defer, "points") == 0 ? kDeferPoints
                        : std::strcmp(defer, "time") == 0 ? kDeferTime
                                                          : kDeferNone;
    }
    out.scaleToScreen = IsTrue(element->Attribute("scaleToScreen"));
}

void ScreenEffect::LoadTint(const TiXmlElement* element, ScreenTint& out)
{
    ReadFloat(element, "timeStart", out.timeStart);
    ReadFloat(element, "timeEnd", out.timeEnd);
    ReadFloat(element, "transitionTime", out.transitionTime);
    if (const char* tint = element->Attribute("tint"))
    {
        // "tint" colours the play field and the HUD alike, and "backTint" and "hudTint" come
        // afterwards so that either can differ.
        ParseFloatList(tint, out.backTint, 3);
        ParseFloatList(tint, out.hudTint, 3);
    }
    ParseFloatList(element->Attribute("backTint"), out.backTint, 3);
    ParseFloatList(element->Attribute("hudTint"), out.hudTint, 3);
}

void ScreenEffect::LoadSound(const TiXmlElement* element, SoundEffect& out)
{
    CopyBounded(out.name, sizeof(out.name), element->Attribute("name"));
    ReadFloat(element, "timeStart", out.timeStart);
    ReadFloat(element, "timeEnd", out.timeEnd);
}

void ScreenEffect::LoadTextures()
{
    for (EffectImage& image : m_images)
    {
        // Skips images that have no texture name or already hold their texture, so this can be
        // called again to restore what ReleaseTextures dropped.
        if (image.texture.GetName() != nullptr && image.texture.GetTexture() == nullptr)
        {
            image.texture.Load();
        }
    }
}

void ScreenEffect::ReleaseTextures()
{
    for (EffectImage& image : m_images)
    {
        image.texture.Unload();
    }
}

// Builds the live side of each record. Controls receive a callback bound to this effect, and the
// particle system receives the addresses of emitter slots inside m_emitters, so neither the effect
// nor that vector's storage may move until Stop.
void ScreenEffect::Start()
{
    if (m_started)
    {
        return;
    }
    m_started = true;
    const Vector3 screen = ScreenSize();
    ParticleManager& particles = ParticleManager::GetInstance();
    for (Emmiter& record : m_emitters)
    {
        // A hash of 0 means the record named no particle; it is passed over just like one whose
        // template does not exist.
        const EmitterTemplate* emitterTemplate = record.particle != 0 ? FindEmitterTemplate(record.particle) : nullptr;
        if (emitterTemplate == nullptr)
        {
            continue;
        }
        // Only an endless emitter is kept (its slot cleared by the particle system should it end); any other
        // is left to run out by itself.
        const bool keep = IsEndless(*emitterTemplate);
        EmitterInstance* emitter = particles.CreateEmitter(record.particle, keep ? &record.emitter : nullptr, false);
        if (emitter == nullptr)
        {
            continue;
        }
        // The anchor is a fraction of the screen and pos an offset from that point.
        emitter->m_position = Times(screen, record.anchor) + record.pos;
        record.emitter = keep ? emitter : nullptr;
    }
    HUD* hud = gameWork.hud;
    for (EffectImage& image : m_images)
    {
        HUDControl3d* control = nullptr;
        if (image.deferType == kDeferPoints)
        {
            control = GetPowerHudCalls().CreatePointsBoard(m_owner);
        }
        else if (image.deferType == kDeferTime)
        {
            control = GetPowerHudCalls().CreateTimeSink(m_owner);
        }
        else
        {
            control = new HUDControl3d();
        }
        image.texture.Load();
        control->m_texture = image.texture.GetTexture();
        control->m_anchor = image.anchor;
        // The control begins in its progress 0 state, with the full entry offset and, where the
        // transition asks for it, zero scale and zero alpha. Otherwise it could show at full size
        // or opacity before the first Update.
        control->m_position = image.pos + image.transitionMoveIn;
        control->m_colour = image.colour;
        control->m_layerMask = image.drawOrder;
        Vector3 scale = (image.transition & kTransitionScale) != 0 ? Vector3(0.0f, 0.0f, 0.0f) : image.scale;
        if (image.scaleToScreen)
        {
            // Sizes written for 480 by 320 grow with the real screen: at 960 by 640 both factors
            // are 2. Width and height scale separately, so another aspect ratio stretches the
            // image.
            scale.x *= screen.x / kDesignWidth;
            scale.y *= screen.y / kDesignHeight;
        }
        control->m_scale = scale;
        if ((image.transition & kTransitionFade) != 0)
        {
            control->m_colour.a = 0;
        }
        control->m_onRemoved =
            Vellum::Delegate1<void, HUDControl*>(Vellum::MakeCallee(this, &ScreenEffect::OnControlRemoved));
        image.control = control;
        // Records who owns the control. Without a HUD it stays with the effect until UpdateImage
        // can add it, or Stop deletes it.
        image.added = hud != nullptr;
        if (hud != nullptr)
        {
            hud->AddControl(control, false);
        }
    }
}

// Time runs down, so start is the larger value. With start 10, end 0, a transition of 0.5 and dt
// 0.1, progress gains 0.2 a frame and is full after five frames; it holds at 1 until remaining
// reaches 0.5, then falls, giving 0.5 at remaining 0.25.
float ScreenEffect::StepProgress(float progress, float transitionTime, float dt, float remaining, float start,
                                 float end, bool& comingIn)
{
    comingIn = true;
    if (transitionTime <= 0.0f)
    {
        // Without a transition the record is simply on or off: for start 5 and end 2 it gives 1
        // while remaining lies between 2 and 5, both included, and 0 elsewhere. This also avoids
        // dividing by zero below.
        return end <= remaining && remaining <= start ? 1.0f : 0.0f;
    }
    if (remaining > start)
    {
        return 0.0f;
    }
    if (remaining > end + transitionTime)
    {
        // Coming in accumulates frame by frame from the previous progress, which is why the caller
        // has to store the result.
        return std::min(progress + dt / transitionTime, 1.0f);
    }
    comingIn = false;
    // Going out is computed from the time left rather than accumulated, so it reaches 0 exactly at
    // the end whatever the frame rate.
    return std::clamp((remaining - end) / transitionTime, 0.0f, 1.0f);
}

void ScreenEffect::UpdateImage(EffectImage& image, float dt, float remaining, float total) const
{
    HUD* hud = gameWork.hud;
    HUDControl3d* control = image.control;
    if (control == nullptr)
    {
        return;
    }
    // Catches up for an effect started before there was a HUD; from here on the HUD owns the
    // control.
    if (hud != nullptr && !image.added)
    {
        hud->AddControl(control, false);
        image.added = true;
    }
    bool comingIn = true;
    // Window fractions become seconds left: with a total of 20, a timeStart of 0.5 opens the
    // window when 10 seconds remain.
    image.progress = StepProgress(image.progress, image.transitionTime, dt, remaining, total * image.timeStart,
                                  total * image.timeEnd, comingIn);
    // Squaring the unfinished part makes the motion fast at first and gentle near its resting
    // place. At progress 0.5, k is 0.25: a quarter of the offset remains and a scaling image is at
    // 75 percent.
    const float k = (1.0f - image.progress) * (1.0f - image.progress);
    control->m_anchor = image.anchor;
    control->m_position = image.pos + (comingIn ? image.transitionMoveIn : image.transitionMoveOut) * k;

    const Vector3 screen = ScreenSize();
    Vector3 scale = (image.transition & kTransitionScale) != 0 ? image.scale * (1.0f - k) : image.scale;
    if (image.scaleToScreen)
    {
        scale.x *= screen.x / kDesignWidth;
        scale.y *= screen.y / kDesignHeight;
    }

    // Fading follows progress directly, not the eased k, so an alpha of 200 is 100 at progress
    // 0.5.
    int alpha = (image.transition & kTransitionFade) != 0 ? int(float(image.colour.a) * image.progress)
                                                          : int(image.colour.a);
    if (hud != nullptr)
    {
        alpha = int(float(alpha) * hud->m_effectScale);
    }
    // An effect scale above 1 must not wrap the alpha round.
    control->m_colour = image.colour;
    control->m_colour.a = Vellum::u8(std::clamp(alpha, 0, 255));

    // The phase is kept in 16 bits and wraps round by itself, so it can run indefinitely. At speed
    // 1 and 60 frames a second it advances 546 units a frame.
    image.pulsePhase = Vellum::u16(image.pulsePhase + int(dt * kPulseRate * image.pulseSpeed));
    const float s = Vellum::SinIdx(image.pulsePhase);
    // The two halves of the wave have their own strengths. With both at 0.2, a sine of 0.5
    // enlarges the image by a factor of 1.1 and a sine of -0.5 shrinks it to 0.9.
    scale *= 1.0f + s * (s > 0.0f ? image.pulseScalePositive : image.pulseScaleNegative);
    control->m_scale = scale;
}

void ScreenEffect::Update(float dt, float remaining, float total)
{
    if (m_remaining > 0.0f)
    {
        // Taken before dt is subtracted, so the first frame of an effect with its own length sees
        // that full length, not one frame less.
        remaining = m_remaining;
        total = m_length;
        m_remaining -= dt;
    }
    for (EffectImage& image : m_images)
    {
        UpdateImage(image, dt, remaining, total);
    }
    if (HUD* hud = gameWork.hud)
    {
        for (ScreenTint& tint : m_tints)
        {
            bool comingIn = true;
            // A tint without a transition time stays at full strength for the whole run,
            // regardless of its window.
            tint.progress = tint.transitionTime > 0.0f
                                ? StepProgress(tint.progress, tint.transitionTime, dt, remaining,
                                               total * tint.timeStart, total * tint.timeEnd, comingIn)
                                : 1.0f;
            float* world[3] = {&hud->m_worldTint.x, &hud->m_worldTint.y, &hud->m_worldTint.z};
            // Each channel is blended from 1 (no change) towards the tint: 0.4 at progress 0.5
            // gives 0.7. The result multiplies what the HUD already holds, so tints combine: 0.7
            // and then 0.5 leave 0.35.
            float* front[3] = {&hud->m_tint.x, &hud->m_tint.y, &hud->m_tint.z};
            for (int i = 0; i < 3; ++i)
            {
                *world[i] *= std::clamp((tint.backTint[i] - 1.0f) * tint.progress + 1.0f, 0.0f, 1.0f);
                *front[i] *= std::clamp((tint.hudTint[i] - 1.0f) * tint.progress + 1.0f, 0.0f, 1.0f);
            }
        }
    }
    if (remaining < kEmitterStopTime)
    {
        for (Emmiter& record : m_emitters)
        {
            if (record.emitter != nullptr)
            {
                // Stops spawning while the emitter itself lives on until Stop releases it. Only
                // endless emitters have a pointer here; the others end on their own.
                record.emitter->m_emitting = 0;
            }
        }
    }
    UpdateSounds(remaining, total);
}

void ScreenEffect::UpdateSounds(float remaining, float total)
{
    GameSound* sounds = gameWork.gameSound;
    // The index advances only when a record stays, because erasing moves the next record into the
    // same place.
    for (size_t i = 0; i < m_sounds.size();)
    {
        SoundEffect& sound = m_sounds[i];
        const float start = total * sound.timeStart;
        const float end = total * sound.timeEnd;
        bool remove = false;
        // Once a sound has started, its timeStart holds the kSoundStarted marker. The marker is
        // tested first, so the sound stays active even if the remaining time rises above its
        // original start.
        if (sound.timeStart >= kSoundStarted || remaining <= start)
        {
            // A timeEnd of 0 or more makes a window sound, which is kept until its end has passed.
            // The default of -1 makes a one-shot, played and dropped in the same frame.
            if (sound.timeEnd >= 0.0f)
            {
                if (sound.timeStart < kSoundStarted)
                {
                    // Started now: a looping sound keeps its channel; a one-shot plays once either way.
                    sound.timeStart = kSoundStarted;
                    if (sounds != nullptr && sound.channel == nullptr)
                    {
                        sound.channel = sounds->PlaySFX(sound.name, kWindowSoundLevel, 1.0f, {}, 1.0f);
                    }
                }
                // Strictly less, so a timeEnd of 0 keeps the sound until the time goes below zero
                // or Stop clears the list.
                remove = remaining < end;
            }
            else
            {
                if (sounds != nullptr)
                {
                    sounds->PlaySFX(sound.name, 1.0f, 1.0f, {}, 1.0f);
                }
                remove = true;
            }
        }
        if (remove)
        {
            m_sounds.erase(m_sounds.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

// Clears the pointer so that neither UpdateImage nor Stop touches a control the HUD has removed.
void ScreenEffect::OnControlRemoved(HUDControl* control)
{
    for (EffectImage& image : m_images)
    {
        if (image.control == control)
        {
            image.control = nullptr;
        }
    }
}

void ScreenEffect::Stop()
{
    ParticleManager& particles = ParticleManager::GetInstance();
    for (Emmiter& record : m_emitters)
    {
        if (record.emitter != nullptr)
        {
            particles.ReleaseEmitter(record.emitter);
            record.emitter = nullptr;
        }
    }
    float fraction = 0.0f;
    if (m_owner != nullptr && m_owner->GetTotalTime() > 0.0f)
    {
        // With no owner or no total time the fraction stays 0, which counts as having run out.
        fraction = m_owner->GetLongestRemaining() / m_owner->GetTotalTime();
    }
    // For a 10 second power, ending with 0.05 seconds left gives 0.005 and counts as run out;
    // ending with 0.2 seconds left gives 0.02 and counts as cut short.
    const bool ranOut = fraction <= kRanOutFraction;
    for (EffectImage& image : m_images)
    {
        HUDControl3d* control = image.control;
        image.control = nullptr;
        if (control == nullptr)
        {
            continue;
        }
        // Unbound before the control is handed over, because the HUD may remove it after this
        // effect is gone and would otherwise call into a destroyed object.
        control->m_onRemoved = Vellum::Delegate1<void, HUDControl*>();
        if (!image.added)
        {
            // Never handed to a HUD: still ours.
            delete control;
            continue;
        }
        if (image.deferType == kDeferPoints)
        {
            // A bank that was never opened is negative and counts as 0.
            const int bank = m_owner != nullptr ? std::max(m_owner->GetDeferredPoints(), 0) : 0;
            // The board receives twice the bank if the power ran out and 0 if it was cut short:
            // 150 banked points become 300 or nothing.
            GetPowerHudCalls().EndPointsBoard(*control, ranOut ? bank * 2 : 0);
        }
        else if (image.deferType == kDeferTime)
        {
            GetPowerHudCalls().EndTimeSink(*control, ranOut);
        }
        else
        {
            // The HUD owns an added control, so it is only marked finished here, not deleted.
            control->m_finished = true;
        }
    }
    m_images.clear();
    m_tints.clear();
    m_emitters.clear();
    // Destroying the records releases the channels they still hold, which ends any window sound
    // still playing.
    m_sounds.clear();
}
} // namespace Pulpstrike
