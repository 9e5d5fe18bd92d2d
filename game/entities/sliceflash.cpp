// The slice flashes' pool, active list, keys and drawing.
#include "game/entities/sliceflash.h"

#include "engine/containers/matrix.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/mesh/model.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/sound/gamesound.h"

namespace Pulpstrike
{
namespace
{
// Runs short stretch animations from a fixed pool of records, which move between a free list and
// an active list through the same next link. Adding takes a free record and appends it to the
// active list; updating advances the key times, draws the flashes of the current pass and returns
// finished ones to the free list. A flash with an owner stops at key 3 until the owner is cut or
// cleared, then runs on to its end.
constexpr int kKeyCount = 7;
const Vector3 kScaleKeys[kKeyCount] = {
    Vector3(1.0f, 1.0f, 1.0f),  Vector3(1.7f, 0.3f, 1.0f), Vector3(8.0f, 0.1f, 1.0f), Vector3(20.0f, 0.1f, 1.0f),
    Vector3(4.0f, 0.1f, 1.0f),  Vector3(0.1f, 0.1f, 0.1f), Vector3(0.1f, 0.1f, 0.1f),
};
// The last key's index. Drawing reads keys i and i + 1, so a drawn time must stay below this.
constexpr float kEndTime = 6.0f;
constexpr float kOwnedHoldTime = 3.0f;

SliceFlash s_pool[kSliceFlashPoolSize];
SliceFlash* s_free = nullptr;
SliceFlash* s_active = nullptr;
int s_activeCount = 0;
bool s_poolReady = false;

void PreparePool()
{
    if (s_poolReady)
    {
        return;
    }
    s_free = nullptr;
    // Linked from the back, so record 0 is handed out first.
    for (int i = kSliceFlashPoolSize - 1; i >= 0; --i)
    {
        s_pool[i].next = s_free;
        s_free = &s_pool[i];
    }
    s_poolReady = true;
}

void DrawFlash(const SliceFlash& flash)
{
    const Vellum::SmartPtr<Vellum::Model> model = GetSliceFlashModel(flash.model);
    if (!model)
    {
        return;
    }
    // The whole part picks the key and the rest blends to the next: time 2.5 lies halfway between
    // x scales 8 and 20, giving 14 before the size is applied.
    const int i = int(flash.time);
    const float f = flash.time - float(i);
    Vector3 scale = (kScaleKeys[i] + (kScaleKeys[i + 1] - kScaleKeys[i]) * f) * flash.size;
    if (flash.owner != nullptr)
    {
        scale.y *= 0.9f;
    }
    Matrix44 world = MakeScaleMatrix(scale);
    // Going through int lets negative angles wrap: -90 degrees becomes -16380, then 49156.
    const Vellum::u16 angle = Vellum::u16(int(flash.angle * 182.0f));
    world.RotateZ(Vellum::SinIdx(angle), Vellum::CosIdx(angle));
    world.Translate(flash.position);
    model->Draw(world);
}
} // namespace

void AddSliceFlash(const Vector3& position, float angleDegrees, float size, int model, Fruit* owner, float speed)
{
    PreparePool();
    // A size of exactly 2.5 is silent. Above it one flash in three sounds, even if the pool then
    // turns out to be empty.
    if (size > 2.5f && gameWork.gameSound != nullptr)
    {
        Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
        if (random.GetRandom(3) == 0)
        {
            static const char* const kImpacts[] = {"Visceral-impact-1", "Visceral-impact-2", "Visceral-impact-3"};
            gameWork.gameSound->PlaySFX(kImpacts[random.GetRandom(3)], 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
        }
    }
    SliceFlash* last = nullptr;
    int sameOwner = 0;
    for (SliceFlash* flash = s_active; flash != nullptr; flash = flash->next)
    {
        // The walk runs oldest first, so an owner's first flash stays: with A and B active, adding
        // C ends B.
        if (owner != nullptr && flash->owner == owner && ++sameOwner >= 2)
        {
            // The owner must go too, or the hold in the update would pull the time back to key 3.
            // The record stays linked until that update frees it.
            flash->owner = nullptr;
            flash->time = kEndTime;
        }
        last = flash;
    }
    SliceFlash* flash = s_free;
    if (flash == nullptr)
    {
        return;
    }
    s_free = flash->next;
    flash->time = 0.0f;
    flash->size = size;
    flash->angle = angleDegrees;
    flash->position = position;
    flash->model = model;
    flash->owner = owner;
    flash->speed = speed;
    flash->next = nullptr;
    (last != nullptr ? last->next : s_active) = flash;
    ++s_activeCount;
}

void UpdateSliceFlashes(float dt, bool alphaPass)
{
    SliceFlash* previous = nullptr;
    for (SliceFlash* flash = s_active; flash != nullptr;)
    {
        SliceFlash* next = flash->next;
        // At speed 1 a normal flash moves 40 keys a second, other models 30.
        flash->time += dt * flash->speed * 40.0f * (flash->model != kSliceFlashNormal ? 0.75f : 1.0f);
        if (flash->owner != nullptr)
        {
            // Reads through the owner pointer, so a fruit must be cleared from its flashes before
            // it is freed.
            if (flash->owner->IsPiece())
            {
                flash->owner = nullptr;
            }
            // Also applies in the call that drops the owner, so the flash resumes from key 3 on
            // the next one.
            flash->time = flash->time < kOwnedHoldTime ? flash->time : kOwnedHoldTime;
        }
        if (flash->time < kEndTime)
        {
            if (flash->time > 0.0f && (flash->model == kSliceFlashAlpha) == alphaPass)
            {
                DrawFlash(*flash);
            }
            previous = flash;
        }
        else
        {
            (previous != nullptr ? previous->next : s_active) = next;
            // Overwrites the link the walk needs, which is why next was read at the top of the
            // loop.
            flash->next = s_free;
            flash->owner = nullptr;
            s_free = flash;
            --s_activeCount;
        }
        flash = next;
    }
}

void OrphanSliceFlashes()
{
    for (SliceFlash* flash = s_active; flash != nullptr; flash = flash->next)
    {
        flash->owner = nullptr;
    }
}

void ClearSliceFlashes()
{
    // Makes PreparePool relink every record, whichever list it was on.
    s_poolReady = false;
    s_active = nullptr;
    s_activeCount = 0;
    PreparePool();
}

int GetActiveSliceFlashCount()
{
    return s_activeCount;
}

const SliceFlash* GetFirstSliceFlash()
{
    return s_active;
}
} // namespace Pulpstrike
