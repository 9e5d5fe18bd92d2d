// The fruit's drawing: the whole model or the two piece models, and the soft shadows of every fruit in two
// batched strips (with the menu bombs' shadows).
#include "game/entities/fruit.h"

#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/mesh/model.h"
#include "game/entities/bomb.h"
#include "game/entities/fruit_state.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/rope.h"
#include "game/utils/quadvertices.h"

#include <algorithm>
#include "game/entities/shadowbatch.h"

namespace Pulpstrike
{
using namespace FruitState;

// Nothing is drawn before launch. After the split, m_rotation[0] with m_position places one half
// and m_rotation[1] with m_piecePosition the other, while m_drawWhole keeps the single model in
// spite of the split.
void Fruit::Draw()
{
    // This runs ahead of the early returns, so even a fruit that draws nothing clears the shared
    // flag.
    s_throwSoundPlayed = false;
    if (m_isMenuFruit)
    {
        m_drawDepth = 0.0f;
    }
    if (m_launchDelay > 0.0f)
    {
        return;
    }
    const FruitInfo* info = CheckedInfo(m_fruitType);
    if (info == nullptr)
    {
        return;
    }
    if (!m_isPiece || m_drawWhole)
    {
        DrawModel(FruitModelSet::kSingle, m_rotation[0], m_position);
        if (m_rope != nullptr)
        {
            m_rope->Draw();
        }
        return;
    }
    // A split zero-score fruit shows no halves; it is visible only while m_drawWhole takes the
    // branch above.
    if (info->zeroScore)
    {
        return;
    }
    DrawModel(FruitModelSet::kPiece1, m_rotation[0], m_position);
    DrawModel(FruitModelSet::kPiece2, m_rotation[1], m_piecePosition);
}

// A missing model set or an empty slot draws nothing. m_drawDepth shifts the model along z alone,
// so x and y stay those of the position passed in.
void Fruit::DrawModel(int slot, const Quaternion& rotation, const Vector3& position) const
{
    const FruitModelSet* models = GetFruitModelSet(m_fruitType);
    if (models == nullptr || !models->models[slot])
    {
        return;
    }
    Matrix44 world = MakeScaleMatrix(m_scale) * RotationMatrix(rotation);
    world.Translate(position + Vector3(0.0f, 0.0f, m_drawDepth));
    models->models[slot]->Draw(world);
}

void DrawFruitShadows()
{
    Vellum::SmartPtr<Vellum::Texture> playTexture = GetFruitShadowTexture(false);
    Vellum::SmartPtr<Vellum::Texture> menuTexture = GetFruitShadowTexture(true);
    if (!playTexture && !menuTexture)
    {
        return;
    }
    Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD);
    // Index 0 takes play fruits and index 1 menu fruits, so each strip keeps to one texture.
    ShadowBatch batches[2] = {ShadowBatch(playTexture), ShadowBatch(menuTexture)};
    ForEachLiveFruit([&](const Fruit& fruit) {
        if (fruit.m_scale.x <= 0.0f || (fruit.m_flags & Entity::FLAG_ACTIVE) == 0 || !fruit.HasLaunched())
        {
            return;
        }
        ShadowBatch& batch = batches[fruit.m_isMenuFruit ? 1 : 0];
        // The whole shadow fades out as the two half shadows come in. At a blend of 0.25 the whole
        // one gets int(0.75 * 230) = 172 and each half int(0.25 * 100) = 25.
        const float s = fruit.m_sliceBlend;
        const float base = fruit.m_baseScale.x;
        const Vector3& offset = fruit.m_shadowOffset;
        if (s < 1.0f)
        {
            batch.Add(fruit.m_position.x + offset.x, fruit.m_position.y - base * 82.0f * 0.65f + offset.y,
                      fruit.m_scale.x * 82.0f, int((1.0f - s) * 230.0f));
        }
        if (s > 0.0f)
        {
            const Vector3* positions[2] = {&fruit.m_position, &fruit.m_piecePosition};
            for (int i = 0; i < 2; ++i)
            {
                // The shadow sits base * 25 along the half's own turned z axis. Placement uses the
                // base scale and size the current scale, so scaling a fruit resizes its shadow
                // without sliding it.
                const Vector3 centre =
                    *positions[i] + Rotate(fruit.m_rotation[i], Vector3(0.0f, 0.0f, 1.0f)) * (base * 50.0f * 0.5f);
                batch.Add(centre.x + offset.x, centre.y - base * 50.0f * 0.45f + offset.y, fruit.m_scale.x * 50.0f,
                          int(s * 100.0f));
            }
        }
    });
    // The bomb shadows share the menu strip, so they must be added before it is flushed.
    AddBombShadows(batches[1]);
    batches[0].Flush();
    batches[1].Flush();
}
} // namespace Pulpstrike
