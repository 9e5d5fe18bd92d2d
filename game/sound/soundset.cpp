// The blade sound set's loading, picking, queue and playing.
#include "game/sound/soundset.h"

#include "engine/math/random.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// Reads a set of named sounds from XML, then turns triggers into effects through
// gameWork.gameSound. Load fills two parallel lists, names and volumes, and chooses between
// sequence and random picking. Trigger plays a sound at once or adds to a timer whose whole part
// counts waiting sounds; Update runs that timer down and plays a sound when a whole number is
// passed. Both go through PlayIndex, and picks come from ChooseIndex, which moves the shared
// cursor or history.
bool AttributeIsTrue(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text != nullptr && std::strcmp(text, "true") == 0;
}

// The fallback serves only a missing attribute; text that is no number reads as 0, as atof does.
float FloatAttribute(const TiXmlElement* element, const char* name, float fallback)
{
    const char* text = element->Attribute(name);
    return text != nullptr ? float(std::atof(text)) : fallback;
}
} // namespace

void SoundSet::Load(const TiXmlElement* element)
{
    m_names.clear();
    m_volumes.clear();
    m_history.clear();
    m_cursor = -1;
    m_timePerSound = 0.0f;
    m_replacesDefault = true;
    if (element != nullptr)
    {
        m_cursor = AttributeIsTrue(element, "play_sequentialy") ? 0 : -1;
        m_replacesDefault = !AttributeIsTrue(element, "play_ontop");
        m_timePerSound = std::max(0.0f, FloatAttribute(element, "time_per_sound", 0.0f));
        const float setVolume = FloatAttribute(element, "vol", 1.0f);
        for (const TiXmlElement* sound = element->FirstChildElement("sound"); sound != nullptr;
             sound = sound->NextSiblingElement("sound"))
        {
            const char* name = sound->GetText();
            m_names.emplace_back(name != nullptr ? name : "");
            // A sound without its own volume takes the set's, which is 1 when that is missing too.
            // Each pass adds to both lists, so one index serves both.
            m_volumes.push_back(FloatAttribute(sound, "vol", setVolume));
        }
        if (!m_names.empty())
        {
            const char* avoid = element->Attribute("previous_sounds_to_avoid");
            const int wanted = avoid != nullptr ? std::atoi(avoid) : 0;
            // Limited to one less than the number of sounds, so the history cannot cover them all:
            // 4 sounds with 9 wanted keep 3. The non-empty test above keeps the upper bound from
            // falling to -1.
            m_history.assign(size_t(std::clamp(wanted, 0, GetCount() - 1)), -1);
        }
    }
    Reset();
}

// The sequence cursor keeps its place here; only Load sets it back to the first sound.
void SoundSet::Reset()
{
    m_repeatTimer = 0.0f;
    m_levelA = 1.0f;
    m_levelB = 1.0f;
    std::fill(m_history.begin(), m_history.end(), -1);
}

const char* SoundSet::GetName(int index) const
{
    return index >= 0 && index < GetCount() ? m_names[size_t(index)].c_str() : "";
}

float SoundSet::GetVolume(int index) const
{
    return index >= 0 && index < GetCount() ? m_volumes[size_t(index)] : 0.0f;
}

int SoundSet::ChooseIndex()
{
    const int count = GetCount();
    if (count <= 0)
    {
        return -1;
    }
    if (count == 1)
    {
        return 0;
    }
    if (m_cursor >= 0)
    {
        const int index = m_cursor % count;
        m_cursor = m_cursor + 1 >= count ? 0 : m_cursor + 1;
        return index;
    }
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    int r = int(random.GetRandom(Vellum::u32(count)));
    // One pass: a clash draws again and the pass goes on, so earlier entries may match the new draw.
    for (int recent : m_history)
    {
        if (r == recent)
        {
            r = int(random.GetRandom(Vellum::u32(count)));
        }
    }
    if (!m_history.empty())
    {
        // Moves the oldest pick to the front, where the new one overwrites it: {4, 2, 7} becomes
        // {7, 4, 2}, and a pick of 5 makes it {5, 4, 2}.
        std::rotate(m_history.rbegin(), m_history.rbegin() + 1, m_history.rend());
        m_history.front() = r;
    }
    return r;
}

void SoundSet::PlayIndex(int index)
{
    if (index < 0 || m_names.empty())
    {
        return;
    }
    index = std::min(index, GetCount() - 1);
    const std::string& name = m_names[size_t(index)];
    if (!name.empty() && gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name.c_str(), m_levelB, m_volumes[size_t(index)],
                                    SoundFinishedCallback(&IgnoreSoundFinished), 0.0f);
    }
}

bool SoundSet::Trigger(int index, float a, float b)
{
    if (m_names.empty())
    {
        return false;
    }
    m_levelA = a;
    // Queued sounds read this level when they play, so they use the latest trigger's level rather
    // than their own.
    m_levelB = b;
    if (index >= 0)
    {
        // A given index bypasses the queue and leaves the timer, cursor and history alone.
        PlayIndex(index);
    }
    else if (m_repeatTimer <= 0.0f)
    {
        const int chosen = ChooseIndex();
        PlayIndex(chosen);
        if (chosen >= 0 && m_timePerSound > 0.0f)
        {
            // Just under one: the sound just played owns this interval and is not played again.
            m_repeatTimer = 0.999f;
        }
    }
    else
    {
        m_repeatTimer += 1.0f;
    }
    return m_replacesDefault;
}

void SoundSet::Update(float dt)
{
    if (m_repeatTimer <= 0.0f || m_timePerSound <= 0.0f)
    {
        return;
    }
    const int before = int(m_repeatTimer);
    m_repeatTimer = std::max(0.0f, m_repeatTimer - dt / m_timePerSound);
    // With 0.1 s per sound, two quick triggers leave 1.999; 0.1 s later it is 0.999, the whole
    // part drops from 1 to 0 and the second sound plays. A long frame that passes several whole
    // numbers still plays one.
    if (int(m_repeatTimer) != before)
    {
        PlayIndex(ChooseIndex());
    }
}
} // namespace Pulpstrike
