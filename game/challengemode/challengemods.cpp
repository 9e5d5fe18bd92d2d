// The challenge's mod table and its queries.
#include "game/challengemode/challengemods.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/modballoons.h"
#include "game/challengemode/modcirclevelocity.h"
#include "game/challengemode/modcollision.h"
#include "game/challengemode/modfan.h"
#include "game/challengemode/modropes.h"
#include "game/challengemode/modslice.h"
#include "game/challengemode/modwindows.h"
#include "game/core/gamework.h"
#include "game/modes/modecontrol.h"
#include "game/sound/gamesound.h"

#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The game's play task, under which the stroke limit counts.
constexpr int kPlayTaskIndex = 2;
} // namespace

ChallengeMods::~ChallengeMods()
{
    Unload();
}

// Takes ownership in every case. A mod whose name is taken is deleted here, so the caller must go
// on with the returned pointer and not with the one passed in.
ModBase* ChallengeMods::AddMod(ModBase* mod)
{
    if (mod == nullptr)
    {
        return nullptr;
    }
    if (FindMod(mod->GetNameId()) != nullptr)
    {
        DEBUG_WARNING("ChallengeMods::AddMod> a mod named '%s' exists already", mod->GetName());
        delete mod;
        return nullptr;
    }
    m_mods.push_back(mod);
    return mod;
}

void ChallengeMods::Unload()
{
    // The active list only borrows pointers from m_mods, so it is emptied before the mods are
    // deleted.
    m_active.clear();
    for (ModBase* mod : m_mods)
    {
        delete mod;
    }
    m_mods.clear();
}

// Ends the round's use of the mods but keeps their definitions loaded.
void ChallengeMods::Reset()
{
    m_active.clear();
}

void ChallengeMods::Start(std::initializer_list<Vellum::u32> nameIds)
{
    Start(std::vector<Vellum::u32>(nameIds));
}

void ChallengeMods::Start(const std::vector<Vellum::u32>& nameIds, Vellum::Component* challengeModsComponent)
{
    m_active.clear();
    // A new list starts a new round: a hatch opened in the last frame of the one before must not silence the
    // first hatch of this one.
    ModWindows::ClearOpenedThisFrame();
    // Active mods keep the order of the ids, which is also the order in which they receive events.
    // An unknown id is reported and skipped, and the rest still start.
    for (const Vellum::u32 id : nameIds)
    {
        ModBase* mod = FindMod(id);
        if (mod == nullptr)
        {
            // The challenge keeps only the name's id.
            char name[16];
            // "0x", eight digits and the terminator take 11 of the 16 characters.
            std::snprintf(name, sizeof(name), "0x%08x", unsigned(id));
            DEBUG_WARNING("Mod not found %s", name);
            continue;
        }
        // The same mod object serves every challenge that names it, so what the last round left in
        // it is reset before it is bound to this screen.
        mod->Reset();
        mod->Bind(challengeModsComponent != nullptr
                      ? challengeModsComponent->FindChild(Vellum::AsciiString(mod->GetName()))
                      : nullptr);
        m_active.push_back(mod);
    }
}

void ChallengeMods::Update(float dt)
{
    (void)dt;
    // The per-frame step only clears this mark; the mods themselves are driven by the event
    // methods below.
    ModWindows::ClearOpenedThisFrame();
}

int ChallengeMods::FindModType(const char* text)
{
    // The position in this table is the type number, so the names must stay in the order of the
    // kModType constants. kModTypeAny is both the table's size and the answer for missing or
    // unknown text.
    static const Vellum::u32 s_types[kModTypeAny] = {
        Vellum::HashStringNoCase("SIMPLE"),          Vellum::HashStringNoCase("SLICE_LIMIT"),
        Vellum::HashStringNoCase("COLLISION"),       Vellum::HashStringNoCase("WINDOWS"),
        Vellum::HashStringNoCase("CIRCLE_VELOCITY"), Vellum::HashStringNoCase("BALLOONS"),
        Vellum::HashStringNoCase("FAN"),             Vellum::HashStringNoCase("ROPES")};
    if (text == nullptr)
    {
        return kModTypeAny;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(text);
    for (int type = 0; type < kModTypeAny; ++type)
    {
        if (s_types[type] == id)
        {
            return type;
        }
    }
    return kModTypeAny;
}

void ChallengeMods::Load(const TiXmlElement* root)
{
    if (root == nullptr)
    {
        return;
    }
    for (const TiXmlElement* element = root->FirstChildElement("mod"); element != nullptr;
         element = element->NextSiblingElement("mod"))
    {
        ModBase* mod = nullptr;
        const int type = FindModType(element->Attribute("type"));
        switch (type)
        {
        case kModTypeSliceLimit:
            mod = new ModSlice();
            break;
        case kModTypeCollision:
            mod = new ModCollision();
            break;
        case kModTypeWindows:
            mod = new ModWindows();
            break;
        case kModTypeCircleVelocity:
            mod = new ModCircleVelocity();
            break;
        case kModTypeBalloons:
            mod = new ModBalloons();
            break;
        case kModTypeFan:
            mod = new ModFan();
            break;
        case kModTypeRopes:
            mod = new ModRopes();
            break;
        default:
            // Takes SIMPLE as well as missing or unknown types; the latter carry kModTypeAny as
            // their type.
            mod = new ModBase(type);
            break;
        }
        // Loaded before the search below, which compares name ids.
        mod->Load(element);
        // A repeated name replaces the earlier mod in its own slot, which keeps names unique and
        // the order stable: A, B and a second A end as the new A, then B.
        for (ModBase*& loaded : m_mods)
        {
            if (loaded->GetNameId() == mod->GetNameId())
            {
                DEBUG_WARNING("ChallengeMods::Load> mod '%s' defined again: the later definition is used",
                              mod->GetName());
                // An active mod may be the one replaced. Its entry is switched before the delete,
                // or the next event would reach a freed object.
                for (ModBase*& active : m_active)
                {
                    if (active == loaded)
                    {
                        active = mod;
                    }
                }
                delete loaded;
                loaded = mod;
                // Null marks the mod as stored, so it isn't also appended below.
                mod = nullptr;
                break;
            }
        }
        if (mod != nullptr)
        {
            m_mods.push_back(mod);
        }
    }
}

ModBase* ChallengeMods::FirstMod(Iterator& it, int type) const
{
    it = 0;
    return NextMod(it, type);
}

ModBase* ChallengeMods::NextMod(Iterator& it, int type) const
{
    while (it < m_mods.size())
    {
        // The iterator is the index of the next slot to look at and moves past the mod before it
        // is returned. With FAN, ROPES, FAN, a search for FAN returns slot 0 and leaves 1, then
        // returns slot 2 and leaves 3, then returns null.
        ModBase* mod = m_mods[it++];
        if (type == kModTypeAny || mod->GetType() == type)
        {
            return mod;
        }
    }
    return nullptr;
}

ModBase* ChallengeMods::FindMod(Vellum::u32 nameId) const
{
    for (ModBase* mod : m_mods)
    {
        if (mod->GetNameId() == nameId)
        {
            return mod;
        }
    }
    return nullptr;
}

bool ChallengeMods::IsModActive(Vellum::u32 nameId) const
{
    for (const ModBase* mod : m_active)
    {
        if (mod->GetNameId() == nameId)
        {
            return true;
        }
    }
    return false;
}

bool ChallengeMods::IsModActive(const char* name) const
{
    // With nothing active the answer is known without hashing the name.
    return name != nullptr && !m_active.empty() && IsModActive(Vellum::HashStringNoCase(name));
}

// When several active mods share a type, the one started first is returned.
ModBase* ChallengeMods::FindActiveModOfType(int type) const
{
    for (ModBase* mod : m_active)
    {
        if (type == kModTypeAny || mod->GetType() == type)
        {
            return mod;
        }
    }
    return nullptr;
}

// Like the other event methods, this walks m_active directly, so a mod's handler must not start,
// reset or unload the mods: that would invalidate the loop.
void ChallengeMods::OnWaveReset()
{
    for (ModBase* mod : m_active)
    {
        mod->OnWaveReset();
    }
}

void ChallengeMods::OnWaveSpawned()
{
    for (ModBase* mod : m_active)
    {
        mod->OnWaveSpawned();
    }
}

void ChallengeMods::OnFruitSliced(Fruit* fruit)
{
    for (ModBase* mod : m_active)
    {
        mod->OnFruitSliced(fruit);
    }
}

void ChallengeMods::OnEntityLaunched(Entity* entity)
{
    for (ModBase* mod : m_active)
    {
        mod->OnEntityLaunched(entity);
    }
}

void ChallengeMods::OnChallengeStart()
{
    for (ModBase* mod : m_active)
    {
        mod->OnChallengeStart();
    }
}

bool ChallengeMods::CanStartSlash()
{
    // Without a challenge controller, or under another task, the stroke is allowed and the slice
    // limit isn't asked.
    if (GetChallengeControl() == nullptr || gameWork.taskIndex != kPlayTaskIndex)
    {
        return true;
    }
    ModBase* limit = FindActiveModOfType(kModTypeSliceLimit);
    // The cast relies on the type number. Load creates a ModSlice for kModTypeSliceLimit, and a
    // mod given to AddMod with that type must be one as well.
    return limit == nullptr || static_cast<ModSlice*>(limit)->CountStroke();
}

void PlayBounceSound(bool isBomb, bool isMega)
{
    if (gameWork.gameSound == nullptr)
    {
        return;
    }
    static const char* const kFruitBounces[] = {"bounce-1", "bounce-2", "bounce-3"};
    const char* name = nullptr;
    if (isMega)
    {
        name = isBomb ? "megabomb-bounce" : "megafruit-bounce";
    }
    else
    {
        // The global random generator is used only for an ordinary fruit, so bombs and mega
        // bounces don't advance its sequence.
        name = isBomb ? "bomb-bounce" : kFruitBounces[Vellum::Math::GetGlobalRandom().GetRandom(3)];
    }
    gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
}
} // namespace Pulpstrike
