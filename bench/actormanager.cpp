// Entity churn: 300 entities of 8 types created, killed and recycled at random for 10,000 frames through the
// actor manager (its update and draw passes, its recycle store and the 128 KiB entity heap), beside the same
// objects kept in one std::vector<std::unique_ptr> per type, made with new and freed with delete. The two
// sides take turns, 250 frames each (A B A B ...), after 1,000 frames of warm-up. Prints nanoseconds per
// entity update (the update pass with its collection of the dead, per entity updated) and per creation, the
// median and range of the blocks' update ratios, and global allocations per steady frame, which for the actor
// manager must be none (the program fails otherwise). Each frame's passes are timed with the steady clock,
// whose own cost is in both sides' figures alike.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "game/entities/actormanager.h"
#include "engine/math/random.h"
#include "game/entity/entity.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kTypes = 8;
constexpr int kLive = 300;
// A type's live count stays at or below this, so every type's objects fit the game's entity heap together.
constexpr int kMaxLivePerType = 48;
constexpr int kWarmUpFrames = 1000;
constexpr int kFrames = 10000;
constexpr int kSmokeFrames = 1000;
// The sides take turns this many frames at a time.
constexpr int kBlockFrames = 250;
constexpr u32 kEntityHeapSize = 131072;
constexpr float kDt = 1.0f / 60.0f;
constexpr u32 kSeed = 1234;

// The measured frames: fewer in CI's short run.
int MeasuredFrames()
{
    return BenchSmokeOr(kFrames, kSmokeFrames);
}

float g_drawSink = 0.0f;

// Lives a random number of frames; sized like the game's entity classes.
template <std::size_t Bytes> class ChurnEntity final : public Entity
{
public:
    void Init(EntityWord life, EntityWord, EntityWord) override
    {
        m_flags &= ~FLAG_DEAD;
        m_framesLeft = u32(life);
        m_position = Vector3(0.0f, -160.0f, 0.0f);
        m_velocity = Vector3(float(life % 7) - 3.0f, 12.0f, 0.0f);
    }
    void Update(float dt) override
    {
        m_position += m_velocity * (dt * 60.0f);
        m_velocity.y -= 12.0f * dt;
        if (--m_framesLeft == 0)
        {
            m_flags |= FLAG_DEAD;
        }
    }
    void Draw() override { g_drawSink += m_position.x + m_position.y; }
    void UpdateAnimation(float dt) override { m_spin += dt; }

private:
    u32 m_framesLeft = 1;
    float m_spin = 0.0f;
    unsigned char m_payload[Bytes - sizeof(Entity) - 8] = {};
};

// The game's object sizes by type (the coin has no class: a small one stands in).
using Builder = Entity* (*)(bool onEntityHeap);
template <std::size_t Bytes> Entity* Build(bool onEntityHeap)
{
    return onEntityHeap ? new ChurnEntity<Bytes>() : ::new ChurnEntity<Bytes>();
}
constexpr std::array<Builder, kTypes> kBuilders = {&Build<120>, &Build<528>, &Build<220>, &Build<128>,
                                                   &Build<388>, &Build<112>, &Build<176>, &Build<228>};

Entity* BuildOnEntityHeap(s32 type)
{
    return kBuilders[size_t(type)](true);
}

// The same random choices for both sides: which type to create and how long it lives.
class Churn
{
public:
    Churn() : m_random(kSeed) {}
    // A type whose live count (from count) is below the cap.
    template <typename Count> int PickType(Count count)
    {
        for (;;)
        {
            const int type = int(m_random.GetRandom(kTypes));
            if (count(type) < kMaxLivePerType)
            {
                return type;
            }
        }
    }
    EntityWord PickLife() { return EntityWord(1 + m_random.GetRandom(300)); }

private:
    Vellum::Math::Random m_random;
};

struct Totals
{
    double updateSeconds = 0;
    double createSeconds = 0;
    u64 updates = 0;
    u64 creations = 0;
    u64 allocations = 0;
    std::vector<double> frameUpdateNs; // per entity updated, one a frame

    double UpdateNs() const { return updateSeconds * 1e9 / double(updates); }
    // The median frame's: a frame the thread was taken off the processor in does not count.
    double MedianFrameUpdateNs() const { return Median(frameUpdateNs); }
    double CreateNs() const { return createSeconds * 1e9 / double(creations); }
    void Add(const Totals& other)
    {
        updateSeconds += other.updateSeconds;
        createSeconds += other.createSeconds;
        updates += other.updates;
        creations += other.creations;
        allocations += other.allocations;
        frameUpdateNs.insert(frameUpdateNs.end(), other.frameUpdateNs.begin(), other.frameUpdateNs.end());
    }
    void Print(const char* side) const
    {
        std::printf(
            "actormanager: %-22s %6.1f ns per update (median frame %.1f), %6.1f ns per creation, %.3f "
            "allocations per steady frame\n",
            side, UpdateNs(), MedianFrameUpdateNs(), CreateNs(), double(allocations) / MeasuredFrames());
    }
};

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs frames of one side: update (returning the entities updated), draw, count (live entities of a type)
// and create (one entity of a type, set up to live the given frames); measured ones add to totals.
template <typename Side> void RunFrames(Side& side, Churn& churn, int frames, bool measured, Totals& totals)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        const u64 allocationsBefore = g_allocationCount.load();
        const Clock::time_point updateStart = Clock::now();
        const u64 updated = side.Update();
        const double updateSeconds = SecondsSince(updateStart);
        side.Draw();

        int live = 0;
        for (int type = 0; type < kTypes; ++type)
        {
            live += side.Count(type);
        }
        const Clock::time_point createStart = Clock::now();
        const int created = kLive - live;
        for (int i = 0; i < created; ++i)
        {
            const int type = churn.PickType([&side](int t) { return side.Count(t); });
            side.Create(type, churn.PickLife());
        }
        const double createSeconds = SecondsSince(createStart);
        if (measured)
        {
            totals.updateSeconds += updateSeconds;
            totals.createSeconds += createSeconds;
            totals.updates += updated;
            totals.creations += u64(created);
            totals.allocations += g_allocationCount.load() - allocationsBefore;
            totals.frameUpdateNs.push_back(updateSeconds * 1e9 / double(updated));
        }
    }
}

class ManagerSide
{
public:
    ManagerSide()
    {
        Entity::CreateHeap(kEntityHeapSize);
        m_manager.Init(kTypes, 8192);
        m_manager.SetCreateDelegate(ActorManager::CreateDelegate(&BuildOnEntityHeap));
    }
    ~ManagerSide()
    {
        m_manager.Shutdown();
        Entity::DestroyHeap();
    }
    u64 Update()
    {
        const int before = m_manager.GetTotalCount();
        m_manager.Update(kDt);
        return u64(before);
    }
    void Draw() { m_manager.Draw(); }
    int Count(int type) const { return int(m_manager.GetCount(type)); }
    void Create(int type, EntityWord life)
    {
        if (Entity* entity = m_manager.CreateEntity(type))
        {
            entity->Init(life, 0, 0);
        }
    }

private:
    ActorManager m_manager;
};

class VectorSide
{
public:
    u64 Update()
    {
        u64 updated = 0;
        for (EntityList& list : m_lists)
        {
            for (size_t i = 0; i < list.size(); ++i)
            {
                Entity* entity = list[i].get();
                if ((entity->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) == 0)
                {
                    entity->Update(kDt);
                    entity->UpdateAnimation(kDt);
                    ++updated;
                }
            }
        }
        for (EntityList& list : m_lists)
        {
            std::erase_if(list,
                          [](const Owned& entity) { return (entity->m_flags & Entity::FLAG_DEAD) != 0; });
        }
        return updated;
    }
    void Draw()
    {
        for (EntityList& list : m_lists)
        {
            for (const Owned& entity : list)
            {
                entity->Draw();
            }
        }
    }
    int Count(int type) const { return int(m_lists[size_t(type)].size()); }
    void Create(int type, EntityWord life)
    {
        Entity* entity = kBuilders[size_t(type)](false);
        entity->Init(life, 0, 0);
        m_lists[size_t(type)].emplace_back(entity);
    }

private:
    // The objects came from the global operator new: the class's own delete would give them to the entity
    // heap.
    struct GlobalDelete
    {
        void operator()(Entity* entity) const { ::delete entity; }
    };
    using Owned = std::unique_ptr<Entity, GlobalDelete>;
    using EntityList = std::vector<Owned>;
    std::array<EntityList, kTypes> m_lists;
};

// Both sides live side by side and take turns a block of frames at a time (A B A B ...), so that both see
// the same machine load; each block's ratio of its median frames' update times per entity is kept.
void RunPairedChurn()
{
    ManagerSide manager;
    VectorSide vectors;
    Churn managerChurn;
    Churn vectorChurn;
    Totals managerTotals;
    Totals vectorTotals;
    std::vector<double> ratios;
    const std::string loadBefore = LoadAverage();
    for (int block = 0; block < (kWarmUpFrames + MeasuredFrames()) / kBlockFrames; ++block)
    {
        const bool measured = block * kBlockFrames >= kWarmUpFrames;
        Totals managerBlock;
        Totals vectorBlock;
        RunFrames(manager, managerChurn, kBlockFrames, measured, managerBlock);
        RunFrames(vectors, vectorChurn, kBlockFrames, measured, vectorBlock);
        if (measured)
        {
            ratios.push_back(managerBlock.MedianFrameUpdateNs() / vectorBlock.MedianFrameUpdateNs());
            managerTotals.Add(managerBlock);
            vectorTotals.Add(vectorBlock);
        }
    }
    managerTotals.Print("actor manager:");
    vectorTotals.Print("vector per type (new):");
    std::printf("actormanager: actor manager / vectors per update: median %.2f (%.2f .. %.2f) over %zu alternating "
                "blocks of %d frames (each block's median frame); per creation %.2f; load %s -> %s\n",
                Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratios.size(), kBlockFrames,
                managerTotals.CreateNs() / vectorTotals.CreateNs(), loadBefore.c_str(), LoadAverage().c_str());
    if (managerTotals.allocations != 0)
    {
        std::fprintf(stderr, "FAIL: the actor manager's steady frames allocated %llu times\n",
                     (unsigned long long)managerTotals.allocations);
        std::exit(1);
    }
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    if (argc > 1)
    {
        std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
        return 2;
    }
    RunPairedChurn();
    return 0;
}
