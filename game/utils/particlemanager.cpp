// The particle manager's pools and emitter life cycle: creating, releasing, updating and retiring emitters,
// and the free list of particles.
#include "game/utils/particlemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"

#include <cstdio>
#include <string>

namespace Pulpstrike
{
using Vellum::LookupKind;
using Vellum::RecordLookupMiss;
using Vellum::u16;
using Vellum::u32;

namespace
{
// The engine's printf conversion prints every integer in decimal: hashes are shown in hexadecimal from here.
std::string HashText(u32 hash)
{
    // A 32-bit hash has at most eight hexadecimal digits, so 16 characters leave room for the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%X", hash);
    return text;
}
} // namespace

ParticleManager& ParticleManager::GetInstance()
{
    static ParticleManager s_instance;
    return s_instance;
}

ParticleManager::~ParticleManager()
{
    // Unload leaves null pointers and zero counts behind, so running it again here after an
    // earlier call finds nothing left to free.
    Unload();
}

void ParticleManager::CreatePools()
{
    // Each pool is made only while its pointer is null, so a second Load keeps the existing ones;
    // Unload sets both pointers back to null.
    if (m_particles == nullptr)
    {
        m_particles = new Particle[kParticleCount];
        for (u32 i = 1; i < kParticleCount; ++i)
        {
            // Chains 1 to 2 and so on up to 1023, whose next is 0. Since index 0 ends a list,
            // record 0 can never be handed out.
            m_particles[i].next = i + 1 < kParticleCount ? i + 1 : 0;
        }
        m_freeHead = 1;
    }
    if (m_emitterPool == nullptr)
    {
        m_emitterPool = new Vellum::MemoryPool<EmitterInstance>(kEmitterCount, "EP");
    }
}

const EmitterTemplate* ParticleManager::GetTemplateAt(int index) const
{
    if (index < 0 || index >= m_emitterTemplateCount)
    {
        return nullptr;
    }
    const EmitterTemplate* emitter = m_emitterTemplates;
    // Emitter records differ in length with their number of sets, so the address cannot be
    // computed from the index: the walk steps from record to record, and index 5 is reached by
    // passing five of them.
    for (int i = 0; i < index; ++i)
    {
        // The next emitter template follows the last set of this one.
        emitter = reinterpret_cast<const EmitterTemplate*>(emitter->sets + emitter->particleSetNum);
    }
    return emitter;
}

const ParticleTemplate* ParticleManager::GetParticleTemplateAt(int index) const
{
    return index >= 0 && index < m_templateCount ? &m_templates[index] : nullptr;
}

bool ParticleManager::HasEmitter(u32 hash) const
{
    for (int i = 0; i < m_emitterTemplateCount; ++i)
    {
        if (GetTemplateAt(i)->nameHash == hash)
        {
            return true;
        }
    }
    return false;
}

EmitterInstance* ParticleManager::CreateEmitter(u32 hash, EmitterInstance** owner, bool flag)
{
    (void)flag;
    if (m_emitterPool == nullptr || m_emitterPool->GetUsedCount() + 1 >= m_emitterPool->GetCapacity())
    {
        return nullptr;
    }
    const EmitterTemplate* found = nullptr;
    for (int i = 0; i < m_emitterTemplateCount && found == nullptr; ++i)
    {
        const EmitterTemplate* candidate = GetTemplateAt(i);
        if (candidate->nameHash == hash)
        {
            found = candidate;
        }
    }
    if (found == nullptr)
    {
        // Without definitions (the file could not be loaded, which Load has said) effects are silently off.
        if (IsLoaded())
        {
            const std::string text = HashText(hash);
            RecordLookupMiss(LookupKind::Emitter, ("0x" + text).c_str());
            DEBUG_PANIC("Emmitter hash 0x%s not found!", text.c_str());
        }
        if (owner != nullptr)
        {
            *owner = nullptr;
        }
        return nullptr;
    }
    EmitterInstance* emitter = m_emitterPool->Alloc();
    if (emitter == nullptr)
    {
        return nullptr;
    }
    emitter->Start(found, owner);
    // The new emitter becomes the head of the active list, so Update visits the newest first.
    emitter->m_next = m_activeEmitters;
    m_activeEmitters = emitter;
    return emitter;
}

void ParticleManager::Retire(EmitterInstance* emitter, EmitterInstance* previous)
{
    if (previous != nullptr)
    {
        previous->m_next = emitter->m_next;
    }
    else
    {
        m_activeEmitters = emitter->m_next;
    }
    emitter->m_next = nullptr;
    // ClearOwner works on the record, so it has to run before Free gives that record back to the
    // pool.
    emitter->ClearOwner();
    m_emitterPool->Free(emitter);
}

void ParticleManager::ReleaseEmitter(EmitterInstance* emitter)
{
    EmitterInstance* previous = nullptr;
    for (EmitterInstance* e = m_activeEmitters; e != nullptr; previous = e, e = e->m_next)
    {
        // Only the addresses are compared, and nothing is read through the argument before it is
        // found in the list; a pointer that is not in the list has no effect.
        if (e == emitter)
        {
            Retire(e, previous);
            return;
        }
    }
}

void ParticleManager::Update(float dt, bool paused)
{
    EmitterInstance* previous = nullptr;
    EmitterInstance* e = m_activeEmitters;
    while (e != nullptr)
    {
        // Read before the emitter can be retired, because Retire sets m_next to null and returns
        // the record to the pool.
        EmitterInstance* next = e->m_next;
        if (e->m_emitting != 0 && e->m_rate != 0.0f && (!paused || e->m_updateWhenPaused))
        {
            e->Update(dt, *this);
        }
        const EmitterTemplate& t = *e->m_template;
        bool endless = false;
        for (int i = 0; i < t.particleSetNum; ++i)
        {
            endless = endless || t.GetSet(i).IsEndless();
        }
        // Tested for emitters that were skipped above as well. With a life of 2 the emitter ends
        // once m_time reaches 2, endless sets or not. With a life of 0 a single endless set keeps
        // it running until ReleaseEmitter or Reset; without one it ends as soon as m_time is 0 or
        // more.
        if (e->m_time >= t.life && (t.life > 0.0f || !endless))
        {
            Retire(e, previous);
        }
        else
        {
            previous = e;
        }
        e = next;
    }
}

Particle* ParticleManager::AcquireParticle(ParticleTemplate& particleTemplate)
{
    if (m_freeHead == 0)
    {
        return nullptr;
    }
    const u16 index = m_freeHead;
    Particle& particle = m_particles[index];
    // The free list's next must be taken before the line below reuses the field for the live list.
    // Nothing else in the record changes here, so the caller has to fill in the remaining fields.
    m_freeHead = u16(particle.next);
    particle.next = particleTemplate.liveHead;
    particleTemplate.liveHead = index;
    return &particle;
}

void ParticleManager::Reset()
{
    while (m_activeEmitters != nullptr)
    {
        Retire(m_activeEmitters, nullptr);
    }
    for (int i = 0; i < m_templateCount; ++i)
    {
        // Without this a template would go on walking records that are about to be chained into
        // the free list.
        m_templates[i].liveHead = 0;
    }
    if (m_particles != nullptr)
    {
        for (u32 i = 1; i < kParticleCount; ++i)
        {
            m_particles[i] = Particle();
            m_particles[i].next = i + 1 < kParticleCount ? i + 1 : 0;
        }
        m_freeHead = 1;
    }
}

void ParticleManager::Unload()
{
    // Reset comes first because it returns the emitters to their pool and clears liveHead in the
    // templates, so both the pool and the definitions must still exist.
    Reset();
    FreeDefinitions();
    delete[] m_particles;
    m_particles = nullptr;
    m_freeHead = 0;
    delete m_emitterPool;
    m_emitterPool = nullptr;
}

u32 ParticleManager::GetActiveEmitterCount() const
{
    u32 count = 0;
    for (const EmitterInstance* e = m_activeEmitters; e != nullptr; e = e->m_next)
    {
        ++count;
    }
    return count;
}

u32 ParticleManager::GetLiveParticleCount() const
{
    u32 count = 0;
    for (int i = 0; i < m_templateCount; ++i)
    {
        // The same mask as in the draw walk: only the low 16 bits of next are an index.
        for (u32 p = m_templates[i].liveHead; p != 0; p = m_particles[p].next & 0xFFFF)
        {
            ++count;
        }
    }
    return count;
}

const Particle* ParticleManager::GetParticle(u16 index) const
{
    return m_particles != nullptr && index > 0 && index < kParticleCount ? &m_particles[index] : nullptr;
}
} // namespace Pulpstrike
