// Fruit drawn on an EGL pbuffer: the whole model, the two halves after the split, the shadows under them
// and the slice flash, read back at their pixels. The models are one-colour squares made by the test.
#include "tests/game/entities/fruittesting.h"
#include "tests/game/gametexturefiles.h"

#include "engine/display/matrixstack.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "game/game.h"

namespace
{
using namespace Pulpstrike;
using Vellum::BinModelFile;
using Vellum::BinModelFileMesh;

// A square of side 2 x half (model units) in the x-y plane, in one colour.
std::string SquareModel(float half, float r, float g, float b)
{
    BinModelFile file;
    // The file takes ownership of the mesh through the unique_ptr; the returned raw pointer is for
    // filling it in and is valid only while the file lives.
    BinModelFileMesh* mesh = file.AddMesh(std::make_unique<BinModelFileMesh>());
    mesh->m_name = Vellum::AsciiString("square");
    mesh->m_material.SetName(Vellum::AsciiString("plain"));
    // Two triangles that share the diagonal from (-1, -1) to (1, 1), both wound counter-clockwise
    // as seen from +z, the side the normals face.
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    mesh->m_vertices.resize(6);
    for (int i = 0; i < 6; ++i)
    {
        mesh->m_vertices[i].position = Vector3T<float>(corners[i][0] * half, corners[i][1] * half, 0.0f);
        mesh->m_vertices[i].normal = Vector3T<float>(0.0f, 0.0f, 1.0f);
        mesh->m_vertices[i].colour = Vector4T<float>(r, g, b, 1.0f);
    }
    std::vector<Vellum::u8> bytes;
    EXPECT_TRUE(Vellum::BinModelWriter::Write(file, std::vector<Vellum::BinModelWriter::Node>(1), bytes));
    return std::string(bytes.begin(), bytes.end());
}

// Each test places fruit by hand in pixel units, draws without a play loop and reads single pixels
// back. Positions, rotations and blends are set directly, so the expected pixels follow from
// arithmetic and not from flight.
class FruitDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        // Apple: a red whole square, a green and a blue half; the flash is white. Half-size 20 model units
        // at scale 0.25: 5 pixels.
        files.Put("models/fruit/apple_single.binmodel", SquareModel(20.0f, 1.0f, 0.0f, 0.0f));
        files.Put("models/fruit/apple_a_piece_1.binmodel", SquareModel(20.0f, 0.0f, 1.0f, 0.0f));
        files.Put("models/fruit/apple_a_piece_2.binmodel", SquareModel(20.0f, 0.0f, 0.0f, 1.0f));
        files.Put("models/fruit/slice_fx.binmodel", SquareModel(1.0f, 1.0f, 1.0f, 1.0f));
        PutTexture("textures/effects/fruit_shadow.tex", "#FFFFFF");
        PutTexture("textures/effects/menuFruitShadow.tex", "#FFFFFF");
        files.Put("xml/fruitlist.xml", PulpstrikeTest::FruitListXml(PulpstrikeTest::FruitXml("apple", "chance=\"1\"") +
                                                                    PulpstrikeTest::FruitXml("spare")));
        // The models, textures and list are all in the file set by now. The list of an earlier
        // test is freed first, so that this load takes the one put above.
        FreeFruitData();
        ASSERT_TRUE(LoadFruitList());
        Entity::CreateHeap(0x10000);
        actors = ActorManager::GetInstance();
        actors->Init(kEntityTypeCount, 0x2000);
        actors->SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
        ClearSliceFlashes();
        display->SetDepthTest(false);
        display->SetCullMode(Vellum::CULL_NONE);
        // One unit per pixel, origin at the bottom-left corner of the 64 x 32 surface, any depth.
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        stacks.Ortho(float(VellumTest::kPbufferHeight), 0.0f, 0.0f, float(VellumTest::kPbufferWidth), -10000.0f,
                     10000.0f);
        Clear();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the entities go while the manager and their heap still exist, and
        // the heap goes before the fruit data and the display fixture.
        actors->DestroyAllEntities();
        actors->Shutdown();
        Entity::DestroyHeap();
        ClearSliceFlashes();
        FreeFruitData();
        GameTextureTest::TearDown();
    }
    static void Clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Alpha is dropped, so the tests compare red, green and blue alone.
    static std::array<int, 3> At(int x, int y)
    {
        const auto p = VellumTest::ReadPixel(x, y);
        return {int(p[0]), int(p[1]), int(p[2])};
    }
    Fruit* Place(float x, float y)
    {
        auto* fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
        fruit->Init(0, 0, 0);
        // Set after Init, so these values are the ones drawn. Both halves start from the same
        // place and the default rotation, which leaves the square model upright and facing the
        // view.
        fruit->m_position = fruit->m_piecePosition = Vector3(x, y, 0.0f);
        fruit->m_rotation[0] = fruit->m_rotation[1] = Quaternion();
        fruit->Launch(0.0f);
        return fruit;
    }

    ActorManager* actors = nullptr;
};

TEST_F(FruitDrawTest, AWholeFruitAndThenItsHalvesAreDrawnWhereTheyAre)
{
    Fruit* fruit = Place(20.0f, 16.0f);
    // Set directly, as no update runs in this test: a delay above zero must keep the fruit
    // undrawn, and zero must bring it back.
    fruit->m_launchDelay = 0.5f;
    actors->Draw();
    EXPECT_EQ(At(20, 16), (std::array<int, 3>{0, 0, 0})) << "nothing while it waits";
    fruit->m_launchDelay = 0.0f;
    actors->Draw();
    EXPECT_EQ(At(20, 16), (std::array<int, 3>{255, 0, 0}));
    // The square reaches 5 pixels from (20, 16), so it covers x 15 to 25 and y 11 to 21: (23, 19)
    // lies inside it and (27, 16) just outside.
    EXPECT_EQ(At(23, 19), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(27, 16), (std::array<int, 3>{0, 0, 0}));

    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    fruit->Slice(nullptr, 0, 0, &stroke);
    fruit->Split();
    // Slice and Split may have turned or moved the halves, so rotation and position are set again.
    // The halves then cover x 7 to 17 and x 43 to 53, which leaves x 30, midway between them,
    // black.
    fruit->m_rotation[0] = fruit->m_rotation[1] = Quaternion();
    fruit->m_position = Vector3(12.0f, 16.0f, 0.0f);
    fruit->m_piecePosition = Vector3(48.0f, 16.0f, 0.0f);
    Clear();
    actors->Draw();
    EXPECT_EQ(At(12, 16), (std::array<int, 3>{0, 255, 0})) << "piece 1";
    EXPECT_EQ(At(48, 16), (std::array<int, 3>{0, 0, 255})) << "piece 2";
    EXPECT_EQ(At(30, 16), (std::array<int, 3>{0, 0, 0})) << "no whole fruit";
}

TEST_F(FruitDrawTest, ShadowsFadeFromTheWholeFruitToItsHalves)
{
    Game game;
    game.SetDevice("PC", true); // a fast device loads the shadow textures
    // SetUp loaded the list before the device was set, so it is loaded again for the shadow
    // textures to come in.
    FreeFruitData();
    ASSERT_TRUE(LoadFruitList());
    ASSERT_TRUE(GetFruitShadowTexture(false));
    // Scale 0.25: a whole shadow of half-size 20.5 centred 13.3 below the fruit at alpha 230.
    Fruit* fruit = Place(32.0f, 30.0f);
    DrawFruitShadows();
    // The shadow's centre is at 30 - 13.3 = 16.7, so row 17 runs through it, and it covers x 11.5
    // to 52.5. White at alpha 230 over black reads back as about 230; the tolerance allows for
    // blending and rounding.
    const int whole = At(32, 17)[0];
    EXPECT_NEAR(whole, 230, 6);
    EXPECT_EQ(At(32, 17)[1], whole) << "white";
    EXPECT_EQ(At(5, 17)[0], 0) << "outside its half-size";

    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    fruit->Slice(nullptr, 0, 0, &stroke);
    fruit->Split();
    // Full blend is set by hand in place of running updates until the whole shadow has faded out.
    fruit->m_sliceBlend = 1.0f;
    fruit->m_rotation[0] = fruit->m_rotation[1] = Quaternion();
    // The centres are 36 apart and each half shadow reaches 12.5, so they cover x 1.5 to 26.5 and
    // 37.5 to 62.5. The gap at x 32 would show a whole shadow that was still drawn. Row 11 passes
    // near their centres at 16 - 5.6 = 10.4.
    fruit->m_position = Vector3(14.0f, 16.0f, 0.0f);
    fruit->m_piecePosition = Vector3(50.0f, 16.0f, 0.0f);
    Clear();
    DrawFruitShadows();
    // Each half: half-size 12.5, centred 5.6 below it, alpha 100; no whole shadow at full blend.
    EXPECT_NEAR(At(14, 11)[0], 100, 6);
    EXPECT_NEAR(At(50, 11)[0], 100, 6);
    EXPECT_EQ(At(32, 11)[0], 0);
}

TEST_F(FruitDrawTest, ASliceFlashStretchesThroughItsKeysAndHoldsWhileItsOwnerIsWhole)
{
    Fruit* owner = Place(-100.0f, -100.0f);
    AddSliceFlash(Vector3(32.0f, 16.0f, 0.0f), 0.0f, 10.0f, kSliceFlashNormal, owner, 1.0f);
    // Key time 3 is (20, 0.1, 1) x size: held there, 0.9 high with the owner: a line 400 wide, 1.8 high.
    UpdateSliceFlashes(0.5f, false);
    // The line is centred on y 16 and covers about 15.1 to 16.9, so row 16 is lit and row 19 is
    // not. Its 200 units to either side run past both edges of the surface, so x 2 is lit as well.
    EXPECT_EQ(At(32, 16), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(At(2, 16), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(At(32, 19), (std::array<int, 3>{0, 0, 0}));
    Clear();
    // The call both advances and draws the flashes, and the flag picks the pass. A step of zero
    // leaves the time at key 3 while the alpha pass is tried.
    UpdateSliceFlashes(0.0f, true);
    EXPECT_EQ(At(32, 16), (std::array<int, 3>{0, 0, 0})) << "the normal model is not in the alpha pass";
    EXPECT_EQ(GetFirstSliceFlash()->time, 3.0f);
    // Marking the owner as a piece stands in for a real cut. The next update drops the owner but
    // the flash is still active; only the one after that takes it past its last key.
    owner->m_isPiece = true;
    UpdateSliceFlashes(1.0f, false);
    EXPECT_EQ(GetFirstSliceFlash()->owner, nullptr) << "a cut owner lets it go";
    UpdateSliceFlashes(1.0f, false);
    EXPECT_EQ(GetActiveSliceFlashCount(), 0) << "over at key 6";

    // One more than the pool holds: the extra call must leave the count at the pool size.
    for (int i = 0; i < kSliceFlashPoolSize + 1; ++i)
    {
        AddSliceFlash(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, kSliceFlashNormal, nullptr, 1.0f);
    }
    EXPECT_EQ(GetActiveSliceFlashCount(), kSliceFlashPoolSize) << "the 101st is not added";
    ClearSliceFlashes();
    // Three flashes for one owner, then an update with no time passing, so the drop to two comes
    // from the limit per owner and not from a flash running out.
    for (int i = 0; i < 3; ++i)
    {
        AddSliceFlash(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, kSliceFlashNormal, owner, 1.0f);
    }
    UpdateSliceFlashes(0.0f, false);
    EXPECT_EQ(GetActiveSliceFlashCount(), 2) << "an owner keeps its newest two";
}
} // namespace
