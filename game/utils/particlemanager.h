// The particle system of play: every 2D sprite effect (juice, smoke, sparks, stars) is an emitter template
// loaded from the particle definition file, started by the hash of its name as a running EmitterInstance.
// All particles live in one fixed pool of 1,024 records (record 0 unused), all emitters in a pool of 120 of
// which 119 may run at once; nothing is allocated between Load and Unload.
//
// The game drives it once per frame: Update (emitter clocks and spawning), then Draw in each of the four
// layer passes -1, 0, 1 and 2 after that pass's camera set-up, which moves, ages and draws the particles of the
// templates of that layer. Reset when the game task exits; Unload at shut-down. Main thread only, no locks.
//
// Units: play-field units (the virtual screen, 320 high, origin at the centre, y up), seconds, and 16-bit
// angles (65,536 a full turn).
#pragma once

#include "engine/containers/vector3.h"
#include "engine/memory/memorypool.h"
#include "engine/types/basictypes.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particle.h"
#include "game/utils/particletemplate.h"

namespace Pulpstrike
{
class ParticleManager
{
public:
    static constexpr Vellum::u32 kParticleCount = 1024; // record 0 is never used
    static constexpr Vellum::u32 kEmitterCount = 120;   // at most kEmitterCount - 1 run at once
    static constexpr Vellum::u32 kVertexCount = 6600;   // the draw buffer: six vertices per particle
    static constexpr int kLoadAttempts = 3;

    // The process-wide manager, built on first call and unloaded at exit.
    static ParticleManager& GetInstance();

    ParticleManager() = default;
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Reads the definitions from fileName (a path through the mounted file systems); textures are
    // "<folder>/<name>.tex". Makes the pools on first use. A file that cannot be read or parsed is tried
    // kLoadAttempts times; then the game runs without particles, which is logged, and false is returned.
    // Loading again while loaded is reported, ends every emitter and particle and replaces the definitions.
    bool Load(const char* folder, const char* fileName);
    // Releases the textures, resets, and frees the definitions and both pools; Load may run again.
    void Unload();
    bool IsLoaded() const { return m_definitions != nullptr; }

    // An emitter template with this name hash is loaded.
    bool HasEmitter(Vellum::u32 hash) const;
    // Starts the first emitter template with this name hash. Null when 119 emitters run (owner slot left
    // alone) or when the hash is unknown (reported, owner slot cleared). owner, when given, is the caller's
    // pointer to the emitter: it is set to null whenever the emitter ends. The flag has no effect.
    EmitterInstance* CreateEmitter(Vellum::u32 hash, EmitterInstance** owner, bool flag);
    // Ends the emitter at once (its particles fly on); an emitter that is no longer running is ignored.
    void ReleaseEmitter(EmitterInstance* emitter);
    // Runs the emitters by dt seconds and retires the ones that are over. While paused only emitters with
    // m_updateWhenPaused run.
    void Update(float dt, bool paused);
    // Moves, ages and draws the particles of the templates whose draw layer is layer, one triangle list
    // per template with its texture bound. Needs the GL context; the caller has set up the camera.
    void Draw(float dt, bool paused, int layer);
    // Ends every emitter (clearing their owner slots) and returns every particle to the free list.
    void Reset();

    // Emitter template by file index, null past the end.
    const EmitterTemplate* GetTemplateAt(int index) const;
    int GetParticleTemplateCount() const { return m_templateCount; }
    int GetEmitterTemplateCount() const { return m_emitterTemplateCount; }
    const ParticleTemplate* GetParticleTemplateAt(int index) const;
    // Running emitters and live particles, for tests and the developer overlay.
    Vellum::u32 GetActiveEmitterCount() const;
    Vellum::u32 GetLiveParticleCount() const;
    // A particle record by pool index (1 to kParticleCount - 1); null before the first load.
    const Particle* GetParticle(Vellum::u16 index) const;

    // Force field: pushes Global particles away from m_forceCentre within m_forceRadius (0 = off).
    float m_forceRadius = 0.0f;
    float m_forceStrength = 1.0f;
    Vector3 m_forceCentre;

private:
    friend class EmitterInstance;

    // Takes a free particle into the template's live list; null when the pool is full.
    Particle* AcquireParticle(ParticleTemplate& particleTemplate);
    void CreatePools();
    void FreeDefinitions();
    // One walk over a template's live list: frees the dead, writes the quads of the others from vertex, and
    // moves them when not paused; returns the vertices written.
    Vellum::u32 DrawTemplate(ParticleTemplate& particleTemplate, float dt, bool paused, Vellum::u32 vertex);
    void MoveParticle(Particle& particle, const ParticleTemplate& particleTemplate, float f, float h) const;
    // Unlinks the emitter from the active list (previous is its predecessor or null) and frees it.
    void Retire(EmitterInstance* emitter, EmitterInstance* previous);

    Particle* m_particles = nullptr; // kParticleCount records, owned
    Vellum::u16 m_freeHead = 0;      // 0: none free
    EmitterInstance* m_activeEmitters = nullptr;
    int m_templateCount = 0;
    Vellum::u8* m_definitions = nullptr; // owned: the particle templates, then the emitter templates
    ParticleTemplate* m_templates = nullptr;
    int m_emitterTemplateCount = 0;
    EmitterTemplate* m_emitterTemplates = nullptr; // the first emitter template, inside the block
    Vellum::MemoryPool<EmitterInstance>* m_emitterPool = nullptr; // owned, named "EP"
};
} // namespace Pulpstrike
