// The batched 2D renderer's groups, caches and records: set-up, start-end blocks, routing of records to the
// blended and opaque caches, order keys, capacity limits and the clipping of quads to rectangles.
#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/basicgraphics/quadcustomvertex.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::DRAWTYPE_PRIMITIVES;
using Vellum::DRAWTYPE_QUAD;
using Vellum::DRAWTYPE_UVCACHED;
using Vellum::QUADCUSTOMVERTEX;
using Vellum::Simple2DSystem;
using Vellum::SmartPtr;
using Vellum::Texture2D;
using VellumTest::ReportCapture;

namespace
{
// Full alpha keeps this colour opaque, so under BLENDMODE_AUTO only the texture can send a quad to
// the blended cache.
const Colour kOpaqueWhite(255, 255, 255, 255);

// A freshly initialised system with one block open; textures come from the pbuffer's context.
class Simple2DRecording : public testing::Test
{
protected:
    // Init gets two caller groups, so the system ends up with three: indices 0 and 1 for the
    // caller and index 2 for the default group. The display has to exist before the textures,
    // which are made in its context.
    void SetUp() override
    {
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr);
        system.Init(2, nullptr);
        system.Begin();
        opaqueTexture =
            VellumTest::MakeTexture(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}, false);
        alphaTexture = VellumTest::MakeTexture(2, 2, {0xFF000080, 0xFF000080, 0xFF000080, 0xFF000080}, true);
        // The routing tests depend on this difference between the two textures. A wrong flag stops
        // here instead of showing up later as a quad in the wrong cache.
        ASSERT_FALSE(opaqueTexture->GetInfo().HasAlpha());
        ASSERT_TRUE(alphaTexture->GetInfo().HasAlpha());
    }
    void TearDown() override
    {
        // Some tests close the block themselves, and googletest runs TearDown even when a fatal
        // assertion in SetUp came before Begin. End outside a block is reported as misuse, hence
        // the check.
        if (system.IsInStartEndBlock())
        {
            system.End(false, &Vellum::kFullDepthRange);
        }
        system.Destroy();
    }
    // Ends the open block and opens the next.
    void NextBlock()
    {
        // End has to come first, because Begin inside an open block raises an assertion.
        system.End(false, &Vellum::kFullDepthRange);
        system.Begin();
    }

    // Records a 10 by 10 quad with the whole texture into whichever group is current. An
    // orderOffset of -1 adds nothing to the order key, and the last three -1 values set no blend
    // factors or depth function of their own.
    void Quad(const SmartPtr<Texture2D>& texture, Colour colour, int blendMode, int orderOffset = -1)
    {
        system.DrawQuad(texture, Vector2(0, 0), Vector2(10, 10), 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, colour,
                        nullptr, blendMode, orderOffset, -1, -1, -1);
    }
    // The index must name an existing group of an initialised system, as the pointer is
    // dereferenced without a check and GetGroup gives null after Destroy.
    const Simple2DSystem::DrawGroup& Group(int index) { return *system.GetGroup(index); }

    Vellum::DisplayManagerPC_GLES2* display = nullptr;
    Simple2DSystem system;
    SmartPtr<Texture2D> opaqueTexture;
    SmartPtr<Texture2D> alphaTexture;
};

// Init adds one default group of 1000 records behind the caller's groups and sizes the shared
// record arrays to the sum of the capacities. A group count of zero or less is taken as two caller
// groups, and null capacities give each group 1000.
TEST(Simple2DSystem, InitSizesGroupsAndRecordArrays)
{
    struct Case
    {
        int groupCount;
        std::vector<int> capacities; // empty: null
        int groups;
        // Expected size of the quad array and of the batch array alike, since both are sized from
        // the same sum.
        int records;
        std::vector<int> groupCapacities;
    };
    // In the third case two groups of 2000 and the default 1000 make 5000 records. In the last, 10
    // and 1000 make 1010 over two groups.
    const Case cases[] = {
        {0, {}, 3, 3000, {1000, 1000, 1000}},
        {-5, {}, 3, 3000, {1000, 1000, 1000}},
        {2, {2000, 2000}, 3, 5000, {2000, 2000, 1000}},
        {1, {10}, 2, 1010, {10, 1000}},
    };
    for (const Case& c : cases)
    {
        Simple2DSystem system;
        system.Init(c.groupCount, c.capacities.empty() ? nullptr : c.capacities.data());
        EXPECT_EQ(system.GetGroupCount(), c.groups);
        EXPECT_EQ(system.GetMaxQuadCaches(), c.records);
        EXPECT_EQ(system.GetMaxTriCaches(), c.records);
        for (int i = 0; i < c.groups; ++i)
        {
            EXPECT_EQ(system.GetGroup(i)->max_draw_cache, c.groupCapacities[size_t(i)]);
        }
        EXPECT_FALSE(system.IsInStartEndBlock());
        system.Destroy();
        // Group pointers fetched earlier must not be used past Destroy; a new lookup gives null.
        EXPECT_EQ(system.GetGroup(0), nullptr);
    }
}

TEST(Simple2DSystem, DefaultGroupShowsTheLogicalScreen)
{
    // The scales map x from -240 to 240 and y from -160 to 160 onto -1 to 1, a screen of 480 by
    // 320 units around the origin. Depth 1001 maps to 1.
    const Matrix44 m = Simple2DSystem::MakeDefaultGroupTransform();
    const Matrix44 expected(1.0f / 240.0f, 0, 0, 0, 0, 1.0f / 160.0f, 0, 0, 0, 0, 1.0f / 1001.0f, 0, 0, 0, 0,
                            1);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(m.m[i], expected.m[i], 1e-7f) << "element " << i;
    }

    // Its records get the depths 750.75, 500.5, 250.25 and 0 for orders 1 to 4 of 4.
    float nearZ = -1.0f;
    // Both planes start at -1, a value neither check accepts, so a call that failed to write them
    // would be noticed.
    float farZ = -1.0f;
    Simple2DSystem::GetDepthPlanes(m, Matrix44::Identity, Vellum::kFullDepthRange, nearZ, farZ);
    EXPECT_NEAR(nearZ, 0.0f, 1e-3f);
    EXPECT_NEAR(farZ, 1001.0f, 1e-3f);
    // Each depth is 1001 * (1 - order / 4): order 1 gives 1001 * 0.75 = 750.75 and order 4 gives
    // 0. Later records therefore lie nearer and cover earlier ones.
    const float expectedDepths[] = {750.75f, 500.5f, 250.25f, 0.0f};
    for (Vellum::u32 order = 1; order <= 4; ++order)
    {
        // Orders start at 1 and the array at 0, hence the subtraction.
        EXPECT_NEAR(Simple2DSystem::OrderToDepth(order, 4, nearZ, farZ), expectedDepths[order - 1], 1e-3f);
    }
    // Half the range keeps to the near half.
    Simple2DSystem::GetDepthPlanes(m, Matrix44::Identity, Vellum::DepthRange(0.5f, 0.0f), nearZ, farZ);
    EXPECT_NEAR(farZ, 500.5f, 1e-3f);
}

TEST_F(Simple2DRecording, BeginResetsCallerGroupTransformsOnly)
{
    Matrix44 moved = Matrix44::Identity;
    moved.Translate(5.0f, 6.0f, 7.0f);
    // Groups 0 and 2 get the same matrix, so the different results after the next Begin come from
    // the kind of group alone. Group 1 is left unset as a control.
    system.SetGlobalTransform(0, moved);
    system.SetGlobalTransform(2, moved);
    NextBlock();
    EXPECT_EQ(Group(0).transform, Matrix44::Identity);
    EXPECT_EQ(Group(1).transform, Matrix44::Identity);
    // The default group keeps what was set on it across blocks, so a caller that moves it has to
    // put it back itself.
    EXPECT_EQ(Group(2).transform, moved);

    ReportCapture capture;
    // Index 3 is one past the last of the three groups, and the bad call must raise exactly one
    // assertion.
    system.SetGlobalTransform(3, moved);
    EXPECT_EQ(capture.Assertions(), 1u);
}

// Under BLENDMODE_AUTO a quad is blended when its colour alpha is below 255 or its texture has
// alpha. The other modes decide without looking at either.
TEST_F(Simple2DRecording, RecordsGoToTheBlendedOrOpaqueCache)
{
    struct Case
    {
        const char* what;
        int texture; // 0 none, 1 opaque, 2 with alpha
        Vellum::u8 alpha;
        int blendMode;
        bool blended;
    };
    // The last two cases would both be blended under BLENDMODE_AUTO, given alpha 0 with an alpha
    // texture and alpha 10. Landing in the opaque cache shows that the mode alone decided, and
    // that a value outside the known modes counts as opaque.
    const Case cases[] = {
        {"plain opaque quad", 0, 255, Vellum::BLENDMODE_AUTO, false},
        {"plain translucent quad", 0, 128, Vellum::BLENDMODE_AUTO, true},
        {"texture with alpha", 2, 255, Vellum::BLENDMODE_AUTO, true},
        {"opaque texture", 1, 255, Vellum::BLENDMODE_AUTO, false},
        {"forced blend", 1, 255, Vellum::BLENDMODE_BLEND, true},
        {"forced opaque, transparent colour", 2, 0, Vellum::BLENDMODE_OPAQUE, false},
        {"unknown mode", 0, 10, 7, false},
    };
    for (const Case& c : cases)
    {
        // Begin empties the caches, so the counts below belong to this case alone.
        NextBlock();
        const SmartPtr<Texture2D> texture = c.texture == 0   ? SmartPtr<Texture2D>()
                                            : c.texture == 1 ? opaqueTexture
                                                             : alphaTexture;
        Quad(texture, Colour(255, 255, 255, c.alpha), c.blendMode);
        const Vellum::Simple2DDrawCache& cache = c.blended ? Group(0).drawCache : Group(0).opaqueCache;
        // A fatal check, because items[0] would hold nothing from this case if the quad had gone
        // to the other cache.
        ASSERT_EQ(cache.count, 1) << c.what;
        EXPECT_EQ(Group(0).GetCacheCount(), 1) << c.what;
        EXPECT_EQ(cache.items[0].alphaBlend, c.blended) << c.what;
        EXPECT_EQ(cache.items[0].drawType, DRAWTYPE_QUAD) << c.what;
    }
}

// An order key is the record's position within its group, counted from 1 over both caches
// together, plus the offset if one is given. This keeps the drawing order known although blended
// and opaque items are stored apart.
TEST_F(Simple2DRecording, OrderKeysCountRecordsOfTheGroup)
{
    Quad(SmartPtr<Texture2D>(), Colour(0, 0, 0, 128), Vellum::BLENDMODE_AUTO); // blended
    Quad(SmartPtr<Texture2D>(), kOpaqueWhite, Vellum::BLENDMODE_AUTO);         // opaque
    Quad(alphaTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO);                  // blended
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO, 10);             // opaque, offset
    // Keys restart at 1 in each group, so they can be compared only within one group.
    system.SetCurrentGlobalTransform(1);
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO);

    EXPECT_EQ(Group(0).drawCache.items[0].order, 1u);
    EXPECT_EQ(Group(0).opaqueCache.items[0].order, 2u);
    EXPECT_EQ(Group(0).drawCache.items[1].order, 3u);
    // Fourth record of the group with an offset of 10: 4 + 10 = 14.
    EXPECT_EQ(Group(0).opaqueCache.items[1].order, 14u);
    EXPECT_EQ(Group(1).opaqueCache.items[0].order, 1u);
    // Quad records are counted over the whole system: four in group 0 and one in group 1.
    EXPECT_EQ(system.GetQuadCacheCount(), 5);

    const Vellum::QuadCache& record = *Group(0).opaqueCache.items[1].GetQuad();
    EXPECT_EQ(record.GetColour(), kOpaqueWhite);
    EXPECT_EQ(record.uRight, 1.0f);
    EXPECT_EQ(Group(0).opaqueCache.items[1].texture, opaqueTexture);
}

TEST_F(Simple2DRecording, PrimitiveBatchesKeepTheCallersVerticesAndTheWorldMatrix)
{
    // These vertices live on the test's stack and are gone before TearDown could close the block,
    // so the test has to call End itself.
    QUADCUSTOMVERTEX vertices[3] = {};
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    // The matrix stacks are a shared instance. The world stack is reset before use and again after
    // recording, so that nothing leaks in from or out to other tests.
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(3.0f, 4.0f, 0.0f), Vellum::MatrixStack::STACK_WORLD);

    // A zero count or null vertices make the call a no-op: neither an item nor a batch record is
    // used up.
    system.DrawPrimitives(opaqueTexture, vertices, 0, Vellum::PRIMITIVE_TRIANGLES, Vellum::BLENDMODE_AUTO);
    system.DrawPrimitives(opaqueTexture, nullptr, 3, Vellum::PRIMITIVE_TRIANGLES, Vellum::BLENDMODE_AUTO);
    EXPECT_EQ(Group(0).GetCacheCount(), 0);
    EXPECT_EQ(system.GetTriCacheCount(), 0);

    system.DrawPrimitives(opaqueTexture, vertices, 3, Vellum::PRIMITIVE_TRIANGLES, Vellum::BLENDMODE_OPAQUE);
    system.DrawPrimitives(alphaTexture, vertices, 3, Vellum::PRIMITIVE_TRIANGLE_FAN, Vellum::BLENDMODE_AUTO);
    VellumTest::TestAtlasRecord record(opaqueTexture);
    system.DrawAtlasPrimitives(&record, vertices, 3, Vellum::PRIMITIVE_LINES, Vellum::BLENDMODE_OPAQUE);
    // A null atlas record is dropped as well, which is why the counts below show two blended items
    // and three batches.
    system.DrawAtlasPrimitives(nullptr, vertices, 3, Vellum::PRIMITIVE_LINES, Vellum::BLENDMODE_OPAQUE);
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);

    ASSERT_EQ(Group(0).opaqueCache.count, 1);
    ASSERT_EQ(Group(0).drawCache.count, 2);
    const Vellum::DrawCacheItem& opaque = Group(0).opaqueCache.items[0];
    EXPECT_EQ(opaque.drawType, DRAWTYPE_PRIMITIVES);
    EXPECT_FALSE(opaque.alphaBlend);
    // Pointer equality shows that the batch refers to the caller's array and does not copy it.
    EXPECT_EQ(opaque.GetTri()->vertices, vertices);
    // The world matrix, by contrast, is copied when the batch is recorded: the translation is
    // still there although the stack has been reset since.
    EXPECT_EQ(opaque.GetTri()->world.m[12], 3.0f);
    EXPECT_EQ(opaque.GetTri()->world.m[13], 4.0f);
    EXPECT_TRUE(Group(0).drawCache.items[0].alphaBlend);
    EXPECT_EQ(Group(0).drawCache.items[0].GetTri()->primitiveType, Vellum::PRIMITIVE_TRIANGLE_FAN);
    // An atlas batch is always in the blended cache, blended unless asked to be opaque.
    const Vellum::DrawCacheItem& atlas = Group(0).drawCache.items[1];
    EXPECT_FALSE(atlas.alphaBlend);
    EXPECT_FALSE(atlas.texture);
    EXPECT_EQ(atlas.GetTri()->atlasRecord, &record);
    // Opaque batch, fan and atlas batch take keys 1, 2 and 3; the rejected calls took none.
    EXPECT_EQ(atlas.order, 3u);
    EXPECT_EQ(system.GetTriCacheCount(), 3);
    // The vertices must outlive the block's End.
    system.End(false, &Vellum::kFullDepthRange);
}

// A texture with a clip mesh can be split into an opaque and a blended part. One quad then yields
// an item in each cache, both pointing at a single record.
TEST_F(Simple2DRecording, TexturesWithAClipMeshRecordUVCachedQuads)
{
    auto source = SmartPtr<Vellum::TextureSource>(
        new VellumTest::PixelSource(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, true, 77));
    // Five points, the corners and the centre of the unit square, form three triangles from nine
    // indices. The final 3 leaves some of them opaque, as the opaque item below shows.
    static_cast<VellumTest::PixelSource*>(source.Get())
        ->SetClipMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, {0, 1, 4, 1, 2, 4, 2, 3, 4}, 3);
    const SmartPtr<Texture2D> meshed = Vellum::Texture2D_GLES2::Create(source, 0, 1);
    ASSERT_TRUE(meshed->HasClipMesh());

    // Opaque colour: one record, an item in each cache with the same order.
    Quad(meshed, kOpaqueWhite, Vellum::BLENDMODE_AUTO);
    ASSERT_EQ(Group(0).drawCache.count, 1);
    ASSERT_EQ(Group(0).opaqueCache.count, 1);
    // Two items but one record, so a split quad uses up only one place of the quad capacity.
    EXPECT_EQ(system.GetQuadCacheCount(), 1);
    EXPECT_EQ(Group(0).drawCache.items[0].drawType, DRAWTYPE_UVCACHED);
    EXPECT_EQ(Group(0).opaqueCache.items[0].drawType, DRAWTYPE_UVCACHED);
    // The equal key gives both parts of the quad the same depth.
    EXPECT_EQ(Group(0).drawCache.items[0].order, Group(0).opaqueCache.items[0].order);
    EXPECT_EQ(Group(0).drawCache.items[0].quadData, Group(0).opaqueCache.items[0].quadData);
    EXPECT_FALSE(Group(0).opaqueCache.items[0].alphaBlend);

    // Translucent colour: only the blended item.
    NextBlock();
    Quad(meshed, Colour(255, 255, 255, 200), Vellum::BLENDMODE_AUTO);
    EXPECT_EQ(Group(0).drawCache.count, 1);
    EXPECT_EQ(Group(0).opaqueCache.count, 0);

    // A vertex callback draws its own corners: never a clipped mesh.
    NextBlock();
    // The callback does nothing; being non-null is enough to turn the split off. The quad is then
    // recorded whole and goes to the blended cache.
    system.DrawQuad(
        meshed, Vector2(0, 0), Vector2(1, 1), 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, kOpaqueWhite,
        [](const Vellum::QuadCache*, Vellum::Simple2DVertex*) {}, Vellum::BLENDMODE_AUTO, -1, -1, -1, -1);
    EXPECT_EQ(Group(0).drawCache.items[0].drawType, DRAWTYPE_QUAD);
    EXPECT_EQ(Group(0).opaqueCache.count, 0);

    // No opaque triangles: only the blended item. (The cache rebuilds the tree for the changed mesh without a
    // report: under one name a changed mesh is a reloaded file.)
    ReportCapture capture;
    // Nine is the length of the index list, so no triangle is left for the opaque part.
    meshed->m_clipValue = 9;
    NextBlock();
    Quad(meshed, kOpaqueWhite, Vellum::BLENDMODE_AUTO);
    EXPECT_EQ(Group(0).drawCache.count, 1);
    EXPECT_EQ(Group(0).opaqueCache.count, 0);
    system.End(false, &Vellum::kFullDepthRange);
    EXPECT_EQ(capture.Warnings(), 0u);
}

// The free functions work on the shared instance, a different object from the fixture's system, so
// it needs its own Init, Begin, End and Destroy here.
TEST_F(Simple2DRecording, FreeFunctionsRecordIntoTheInstance)
{
    Simple2DSystem& instance = *Simple2DSystem::GetInstance();
    EXPECT_EQ(Simple2DSystem::GetInstance(), &instance);
    Vellum::Simple2DInit(1, nullptr);
    Vellum::Simple2DBegin();
    EXPECT_TRUE(Vellum::Simple2DIsInStartEndBlock());
    // With one caller group, index 1 is the default group.
    Vellum::Simple2DSetCurrentGlobalTransform(1);
    EXPECT_EQ(Vellum::Simple2DGetCurrentGlobalTransform(), 1);
    Vellum::Simple2DDrawTexture(opaqueTexture, Vector2(1, 2), Vector2(3, 4), kOpaqueWhite);
    Vellum::Simple2DDrawSubTexture(opaqueTexture, Vector2(1, 2), Vector2(3, 4), 0.25f, 0.5f, 0.125f, 0.75f,
                                   kOpaqueWhite, 5, Vellum::DEPTHFUNC_ALWAYS);

    const Simple2DSystem::DrawGroup& group = *instance.GetGroup(1);
    ASSERT_EQ(group.opaqueCache.count, 2);
    const Vellum::DrawCacheItem& whole = group.opaqueCache.items[0];
    const Vellum::QuadCache& record = *whole.GetQuad();
    // Simple2DDrawTexture fills in what its caller leaves out: the whole texture, no rotation, no
    // callback, and -1 for blend factors and depth function.
    EXPECT_EQ(record.uLeft, 0.0f);
    EXPECT_EQ(record.uRight, 1.0f);
    EXPECT_EQ(record.vTop, 0.0f);
    EXPECT_EQ(record.vBottom, 1.0f);
    EXPECT_EQ(record.rotation, 0.0f);
    EXPECT_EQ(record.callback, nullptr);
    EXPECT_EQ(whole.srcBlend, -1);
    EXPECT_EQ(whole.dstBlend, -1);
    EXPECT_EQ(whole.depthFunc, -1);
    const Vellum::DrawCacheItem& part = group.opaqueCache.items[1];
    EXPECT_EQ(part.GetQuad()->vTop, 0.125f);
    // Second record of the group with an offset of 5: 2 + 5 = 7.
    EXPECT_EQ(part.order, 7u);
    EXPECT_EQ(part.depthFunc, Vellum::DEPTHFUNC_ALWAYS);

    Vellum::Simple2DEnd(false, &Vellum::kFullDepthRange);
    EXPECT_FALSE(Vellum::Simple2DIsInStartEndBlock());
    // The instance outlives this test, so its current group and its buffers are given back before
    // another test can meet them.
    Vellum::Simple2DSetCurrentGlobalTransform(0);
    instance.Destroy();
}

TEST_F(Simple2DRecording, BlockMisuseIsReported)
{
    // Recorded before the capture starts, to give the misplaced Begin something to discard.
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO);
    ReportCapture capture;
    // Begin in an open block is reported but still starts afresh: the quad recorded above is gone
    // and the block stays open.
    system.Begin();
    EXPECT_TRUE(capture.HasCondition("!inStartEndBlock"));
    EXPECT_EQ(Group(0).GetCacheCount(), 0);
    EXPECT_EQ(system.GetQuadCacheCount(), 0);

    system.End(false, &Vellum::kFullDepthRange);
    // The first End closes the block properly; this second one is the misuse.
    system.End(false, &Vellum::kFullDepthRange);
    EXPECT_TRUE(capture.HasCondition("inStartEndBlock"));

    // Valid indices are 0 to 2, so 3 and -1 break the upper and the lower bound. Each has its own
    // condition text, and neither draw leaves a record.
    system.SetCurrentGlobalTransform(3);
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO);
    system.SetCurrentGlobalTransform(-1);
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_AUTO);
    EXPECT_TRUE(capture.HasCondition("max_global_trans && ((int)curr_global_transform) < max_global_trans"));
    EXPECT_TRUE(capture.HasCondition("curr_global_transform >= 0"));
    EXPECT_EQ(system.GetQuadCacheCount(), 0);
    system.SetCurrentGlobalTransform(0);
}

// Two limits apply: the capacity of each cache in a group, and the size of the record arrays
// shared by all groups. This test never calls End, so nothing is flushed and no display is needed.
TEST(Simple2DSystem, RecordsPastACapacityAreDroppedAfterTheReport)
{
    Simple2DSystem system;
    const int capacities[] = {3};
    system.Init(1, capacities);
    system.Begin();
    ReportCapture capture;
    for (int i = 0; i < 5; ++i)
    {
        system.DrawQuad(SmartPtr<Texture2D>(), Vector2(float(i), 0), Vector2(1, 1), 0.0f, 0, 1, 0, 1,
                        kOpaqueWhite, nullptr, Vellum::BLENDMODE_OPAQUE, -1, -1, -1, -1);
    }
    // Five quads against a capacity of 3: the fourth and the fifth each raise one assertion.
    EXPECT_EQ(capture.Count(Vellum::ReportKind::Assertion), 2u);
    EXPECT_TRUE(capture.HasCondition("grp.drawCache.count < grp.max_draw_cache"));
    const Simple2DSystem::DrawGroup& group = *system.GetGroup(0);
    EXPECT_EQ(group.opaqueCache.count, 3);
    EXPECT_EQ(system.GetQuadCacheCount(), 3);
    // The x position is the loop index, so 2 in the last slot shows that the first three quads
    // were kept and the later ones overwrote nothing.
    EXPECT_EQ(group.opaqueCache.items[2].GetQuad()->position.x, 2.0f);

    // The default group holds 1000 records per cache, the arrays 1003 quads and 1003 batches in all.
    system.SetCurrentGlobalTransform(1);
    // Clearing here limits the assertion count below to the thousand quads that must fit.
    capture.Clear();
    for (int i = 0; i < 1000; ++i)
    {
        system.DrawQuad(SmartPtr<Texture2D>(), Vector2(0, 0), Vector2(1, 1), 0.0f, 0, 1, 0, 1,
                        Colour(0, 0, 0, 100), nullptr, Vellum::BLENDMODE_AUTO, -1, -1, -1, -1);
    }
    EXPECT_EQ(system.GetQuadCacheCount(), 1003);
    EXPECT_EQ(capture.Assertions(), 0u);
    // This quad is opaque, and the group's opaque cache is still empty, so only the shared array
    // can refuse it: 3 + 1000 = 1003 records are in use. No item may be left behind without a
    // record.
    system.DrawQuad(SmartPtr<Texture2D>(), Vector2(0, 0), Vector2(1, 1), 0.0f, 0, 1, 0, 1, kOpaqueWhite,
                    nullptr, Vellum::BLENDMODE_AUTO, -1, -1, -1, -1);
    EXPECT_TRUE(capture.HasCondition("noq < max_quad_caches"));
    EXPECT_EQ(system.GetQuadCacheCount(), 1003);
    EXPECT_EQ(system.GetGroup(1)->opaqueCache.count, 0);
    system.Destroy();

    // Batches: 1000 in all with a caller group of capacity 0, though the default group has room for 2000.
    const int none[] = {0};
    system.Init(1, none);
    system.Begin();
    system.SetCurrentGlobalTransform(1);
    QUADCUSTOMVERTEX vertex = {};
    capture.Clear();
    for (int i = 0; i < 1000; ++i)
    {
        system.DrawPrimitives(SmartPtr<Texture2D>(), &vertex, 1, Vellum::PRIMITIVE_LINES,
                              Vellum::BLENDMODE_OPAQUE);
    }
    // Switching to the blended cache, which is empty, makes the shared batch array the limit that
    // is hit, not the group's own capacity.
    system.DrawPrimitives(SmartPtr<Texture2D>(), &vertex, 1, Vellum::PRIMITIVE_LINES,
                          Vellum::BLENDMODE_BLEND);
    EXPECT_TRUE(capture.HasCondition("notri < max_tri_caches"));
    EXPECT_EQ(system.GetTriCacheCount(), 1000);
    EXPECT_EQ(system.GetGroup(1)->drawCache.count, 0);

    // A negative capacity is reported and taken as none.
    const int negative[] = {-4};
    // Init is called again without Destroy, and the total becomes 0 + 1000.
    system.Init(1, negative);
    EXPECT_EQ(system.GetGroup(0)->max_draw_cache, 0);
    EXPECT_EQ(system.GetMaxQuadCaches(), 1000);
    system.Destroy();

    // Destroyed, it reports no groups and no room: callers that start it on demand start it again.
    EXPECT_EQ(system.GetGroupCount(), 0);
    EXPECT_EQ(system.GetMaxQuadCaches(), 0);
    EXPECT_EQ(system.GetQuadCacheCount(), 0);
}

TEST_F(Simple2DRecording, TexturesStayAliveWhileAnItemHoldsThem)
{
    SmartPtr<Texture2D> texture = VellumTest::MakeTexture(1, 1, {0xFFFFFFFF}, false);
    // The raw pointer does not count as a reference, so the counts below show only what others
    // hold.
    Texture2D* raw = texture.Get();
    // The opaque mode matters: the quad in the later block must use the same mode to land in the
    // same first slot and replace this item.
    Quad(texture, kOpaqueWhite, Vellum::BLENDMODE_OPAQUE);
    texture = nullptr;
    // The caller's reference is gone, so the one left belongs to the recorded item.
    EXPECT_EQ(raw->GetReferenceCount(), 1);
    system.End(false, &Vellum::kFullDepthRange);
    // The item and the texture the flush left bound.
    EXPECT_EQ(raw->GetReferenceCount(), 2);

    // Overwriting the item in a later block and the next End let it go.
    raw->AddRef();
    system.Begin();
    Quad(opaqueTexture, kOpaqueWhite, Vellum::BLENDMODE_OPAQUE);
    // Replacing the item drops its reference, leaving the bound texture and the test.
    EXPECT_EQ(raw->GetReferenceCount(), 2);
    system.End(false, &Vellum::kFullDepthRange);
    // This flush binds the other texture, so only the test's reference remains, and Release below
    // gives it up.
    EXPECT_EQ(raw->GetReferenceCount(), 1);
    raw->Release();
}

// Clipping moves the centre, shrinks the size and shifts the texture coordinates by the same
// fraction as the cut edge, so the visible part keeps its texels. A quad wholly outside returns
// false with its values unchanged.
TEST(ClipQuadToRect, KeepsThePartInsideTheRectangle)
{
    struct Case
    {
        const char* what;
        Vector2 centre;
        Vector2 size;
        VellumRectangleT<float> clip; // left, top, right, bottom (top is the larger y)
        bool inside;
        Vector2 expectedCentre;
        Vector2 expectedSize;
        float uLeft, uRight, vTop, vBottom;
    };
    // First case: the quad spans x from 0 to 20 and the clip starts at 5. What remains is 5 to 20,
    // with width 15, centre 12.5 and uLeft 5 / 20 = 0.25. A cut at the top raises vTop, as v runs
    // downwards while y runs upwards.
    const Case cases[] = {
        {"left edge cut", {10, 0}, {20, 20}, {5, 100, 100, -100}, true, {12.5f, 0}, {15, 20}, 0.25f, 1, 0, 1},
        {"top edge cut", {0, 0}, {20, 20}, {-100, 5, 100, -100}, true, {0, -2.5f}, {20, 15}, 0, 1, 0.25f, 1},
        {"right and bottom cut",
         {0, 0},
         {20, 20},
         {-100, 100, 5, -5},
         true,
         {-2.5f, 2.5f},
         {15, 15},
         0,
         0.75f,
         0,
         0.75f},
        {"inside", {0, 0}, {20, 20}, {-100, 100, 100, -100}, true, {0, 0}, {20, 20}, 0, 1, 0, 1},
        {"entirely right of the rectangle",
         {200, 0},
         {20, 20},
         {-100, 100, 100, -100},
         false,
         {200, 0},
         {20, 20},
         0,
         1,
         0,
         1},
        {"entirely below",
         {0, -200},
         {20, 20},
         {-100, 100, 100, -100},
         false,
         {0, -200},
         {20, 20},
         0,
         1,
         0,
         1},
    };
    for (const Case& c : cases)
    {
        // The function changes its arguments in place, so each case works on copies.
        Vector2 centre = c.centre;
        Vector2 size = c.size;
        float uLeft = 0, uRight = 1, vTop = 0, vBottom = 1;
        EXPECT_EQ(Vellum::ClipQuadToRect(centre, size, uLeft, uRight, vTop, vBottom, &c.clip), c.inside)
            << c.what;
        EXPECT_EQ(centre, c.expectedCentre) << c.what;
        EXPECT_EQ(size, c.expectedSize) << c.what;
        EXPECT_FLOAT_EQ(uLeft, c.uLeft) << c.what;
        EXPECT_FLOAT_EQ(uRight, c.uRight) << c.what;
        EXPECT_FLOAT_EQ(vTop, c.vTop) << c.what;
        EXPECT_FLOAT_EQ(vBottom, c.vBottom) << c.what;
    }

    // Mirrored coordinates move with their edges as well.
    Vector2 centre(10, 0), size(20, 20);
    // With u running from 1 to 0, cutting a quarter off the left moves uLeft from 1 towards
    // uRight, to 0.75.
    float uLeft = 1, uRight = 0, vTop = 0, vBottom = 1;
    const VellumRectangleT<float> clip(5, 100, 100, -100);
    EXPECT_TRUE(Vellum::ClipQuadToRect(centre, size, uLeft, uRight, vTop, vBottom, &clip));
    EXPECT_FLOAT_EQ(uLeft, 0.75f);
    EXPECT_FLOAT_EQ(uRight, 0.0f);

    // A null rectangle means no clipping: the call returns true and the centre stays at 12.5 from
    // the clip before.
    EXPECT_TRUE(Vellum::ClipQuadToRect(centre, size, uLeft, uRight, vTop, vBottom, nullptr));
    EXPECT_EQ(centre, Vector2(12.5f, 0));
}
} // namespace
