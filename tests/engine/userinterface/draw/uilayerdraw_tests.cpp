// Drawing the UI by layer on the EGL pbuffer: only layers in use post the Draw message and draw, in tree
// order, with the UI's pixel projection and the caller's state restored afterwards; quads on three layers
// under a clipping parent read back in the order the layers were drawn, clipped; a model component draws a
// bin model made here.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/fontinterface.h"
#include "engine/mesh/meshfactory.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "engine/userinterface/components/componentmodel.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/uimessagedatadraw.h"
#include "engine/userinterface/uimessagelistener.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using VellumTest::kBlack;
using VellumTest::kBlue;
using VellumTest::kGreen;
using VellumTest::kRed;
using VellumTest::Pixel;

// Records, for each draw, its id and what the layer set up for it.
class DrawRecorder : public ComponentVisual
{
public:
    DrawRecorder() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        static const ComponentType s_type("DrawRecorder", ComponentType::CustomTypeIdFor("DrawRecorder"),
                                          &ComponentVisual::GetStaticType());
        return s_type;
    }
    void Draw() override
    {
        Log() += std::string(GetId().c_str()) + " ";
        projection = MatrixStack::GetInstance().GetTopMatrix(MatrixStack::STACK_PROJECTION);
        verticalSign = FontInterface::GetInstance().GetVerticalSign();
        buffering = UserInterfaceManager::GetInstance()->IsBufferingComponentDeletes();
    }
    static std::string& Log()
    {
        static std::string s_log;
        return s_log;
    }
    Matrix44 projection = Matrix44::Identity;
    float verticalSign = 0.0f;
    bool buffering = false;
};

// The layers of the Draw messages posted, and the layer whose message a listener stops (none: -2).
struct DrawMessages
{
    static DrawMessages& Get()
    {
        static DrawMessages s_messages;
        return s_messages;
    }
    static void Handle(const UIMessage& message, UIMessageResponse& response, bool&)
    {
        if (message.type != UIMessageType::Draw || message.data == nullptr)
        {
            return;
        }
        const s32 layer = static_cast<const UIMessageDataDraw*>(message.data)->layer;
        Get().layers.push_back(layer);
        if (layer == Get().stopLayer)
        {
            response = kUIMessageResponseStop;
        }
    }
    std::vector<s32> layers;
    s32 stopLayer = -2;
};

class UILayerDrawTest : public VellumTest::UIPbufferTest<VellumTest::UIVisualTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        ui->SetPlaceholderTexture(2, MeshFactory::GetPlaceholderTexture());
        RegisterComponentBuilder<DrawRecorder>();
        DrawRecorder::Log().clear();
        DrawMessages::Get() = DrawMessages();
        ui->AddMessageListener(&m_listener);
        m_display->SetAlphaBlend(false);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        ui->RemoveMessageListener(&m_listener);
        ui->SetPlaceholderTexture(2, SmartPtr<Texture2D>());
        UIPbufferTest::TearDown();
    }

    void Draw(int layer) { ui->DrawLayer(layer, &kFullDepthRange, true, false); }


    DrawRecorder* Recorder(Component* parent, const char* id, int layer)
    {
        DrawRecorder* recorder = Add(parent, id, "DrawRecorder")->Cast<DrawRecorder>();
        recorder->SetLayer(layer);
        return recorder;
    }
    ComponentQuad* Quad(Component* parent, const char* id, int layer, const Colour& colour, float x, float y,
                        float w, float h)
    {
        ComponentQuad* quad = Add(parent, id, "ComponentQuad")->Cast<ComponentQuad>();
        quad->SetLayer(layer);
        quad->SetProperty<Colour>("colour", colour);
        quad->SetPosition(Vector3(x, y, 0.0f));
        quad->SetProperty<float>("width", w);
        quad->SetProperty<float>("height", h);
        return quad;
    }

    UIMessageListener m_listener{AsciiString("draws"), &DrawMessages::Handle};
};
} // namespace

TEST_F(UILayerDrawTest, OnlyLayersInUsePostTheDrawMessageAndDrawInTreeOrder)
{
    screen->SetLayer(1);
    DrawRecorder* a = Recorder(screen, "a", 2);
    Recorder(a, "a1", -1); // inherits 2
    DrawRecorder* b = Recorder(screen, "b", 5);
    Recorder(screen, "c", 2);
    Frame();

    Simple2DSystem* renderer = Simple2DSystem::GetInstance();
    const u32 blocks = renderer->GetBlockCount();
    Draw(3); // nothing queued there
    EXPECT_TRUE(DrawMessages::Get().layers.empty());
    EXPECT_EQ(renderer->GetBlockCount(), blocks) << "no 2D block for a layer not in use";

    Draw(5);
    Draw(2);
    EXPECT_EQ(DrawRecorder::Log(), "b a a1 c ");
    EXPECT_EQ(DrawMessages::Get().layers, (std::vector<s32>{5, 2}));
    EXPECT_EQ(renderer->GetBlockCount(), blocks + 2);
    EXPECT_TRUE(a->buffering) << "deletions wait while a layer is drawn";
    EXPECT_FALSE(ui->IsBufferingComponentDeletes());
    EXPECT_EQ(ui->GetFrameStatistics().GetHighestLayerDrawn(), 5);

    // Disabled after the update: still listed, not drawn.
    DrawRecorder::Log().clear();
    b->SetEnabled(false);
    Draw(5);
    EXPECT_EQ(DrawRecorder::Log(), "");

    // A listener that stops the message skips that layer only.
    DrawMessages::Get().stopLayer = 2;
    Draw(2);
    Draw(1);
    EXPECT_EQ(DrawRecorder::Log(), "");
    EXPECT_EQ(DrawMessages::Get().layers, (std::vector<s32>{5, 2, 5, 2, 1}));

    // The overlay layer has no list but always posts and counts.
    ui->DrawOverlayLayer();
    EXPECT_EQ(DrawMessages::Get().layers.back(), UserInterfaceManager::kOverlayLayer);
    EXPECT_EQ(ui->GetFrameStatistics().GetHighestLayerDrawn(), 1337);
    Draw(5);
    EXPECT_EQ(ui->GetFrameStatistics().GetHighestLayerDrawn(), 1337) << "never decreases";
}

TEST_F(UILayerDrawTest, ComponentsDrawInPixelsAndTheCallersStateComesBack)
{
    DrawRecorder* r = Recorder(screen, "r", 4);
    Frame();
    MatrixStack& stacks = MatrixStack::GetInstance();
    Simple2DSystem* renderer = Simple2DSystem::GetInstance();
    FontInterface& fonts = FontInterface::GetInstance();
    const Matrix44 callerProjection = MakeScaleMatrix(2.0f, 3.0f, 4.0f);
    const Matrix44 callerView = Translation(Vector3(5.0f, 6.0f, 7.0f));
    stacks.SetTopMatrix(callerProjection, MatrixStack::STACK_PROJECTION);
    stacks.SetTopMatrix(callerView, MatrixStack::STACK_VIEW);
    renderer->SetCurrentGlobalTransform(1);
    fonts.SetVerticalSign(1.0f);

    Draw(4);
    Matrix44 view;
    Matrix44 projection;
    ui->GetViewProjection(view, projection);
    const Matrix44 expected = view * projection;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(r->projection.m[i], expected.m[i]) << i;
        EXPECT_FLOAT_EQ(renderer->GetGroup(0)->transform.m[i], expected.m[i]) << i;
    }
    EXPECT_EQ(r->verticalSign, -1.0f);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION), callerProjection);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_VIEW), callerView);
    EXPECT_EQ(renderer->GetCurrentGlobalTransform(), 1);
    EXPECT_EQ(fonts.GetVerticalSign(), 1.0f);

    // Kept matrices: the components draw with the caller's.
    ui->DrawLayer(4, &kFullDepthRange, true, true);
    EXPECT_EQ(r->projection, callerProjection);
    EXPECT_EQ(r->verticalSign, 1.0f);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_VIEW), callerView);
    renderer->SetCurrentGlobalTransform(0);
}

// Parent 8..56 x 4..28 clips its children; red (layer 1) 8..38 x 4..20, green (layer 2) 28..58 x 12..42 and
// blue (layer 3) -2..22 x 18..38 overlap each other and stick out of it.
TEST_F(UILayerDrawTest, QuadsOnThreeLayersShowInLayerOrderClippedByTheirParent)
{
    ComponentVisual* parent = Visual(screen, "parent");
    parent->SetPosition(Vector3(8.0f, 4.0f, 0.0f));
    parent->SetProperty<float>("width", 48.0f);
    parent->SetProperty<float>("height", 24.0f);
    Quad(parent, "red", 1, Colour(255, 0, 0, 255), 0.0f, 0.0f, 30.0f, 16.0f);
    Quad(parent, "green", 2, Colour(0, 255, 0, 255), 20.0f, 8.0f, 30.0f, 30.0f);
    Quad(parent, "blue", 3, Colour(0, 0, 255, 255), -10.0f, 14.0f, 24.0f, 20.0f);
    Frame();

    const struct
    {
        int x, y;
        Pixel upwards;   // layers drawn 1, 2, 3
        Pixel downwards; // layers drawn 3, 2, 1
    } cases[] = {
        {12, 8, kRed, kRed},      // red alone
        {32, 16, kGreen, kRed},   // red under green
        {15, 19, kBlue, kRed},    // red under blue
        {50, 25, kGreen, kGreen}, // green alone
        {20, 25, kBlue, kBlue},   // blue alone
        {58, 25, kBlack, kBlack}, // green past the parent's right edge
        {15, 30, kBlack, kBlack}, // blue below the parent
        {4, 25, kBlack, kBlack},  // blue left of the parent
        {45, 8, kBlack, kBlack},  // inside the parent, no quad
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int layer : pass == 0 ? std::vector<int>{1, 2, 3} : std::vector<int>{3, 2, 1})
        {
            Draw(layer);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        for (const auto& c : cases)
        {
            EXPECT_EQ(At(c.x, c.y), pass == 0 ? c.upwards : c.downwards)
                << "pass " << pass << " at " << c.x << "," << c.y;
        }
    }
}

TEST_F(UILayerDrawTest, AQuadWithoutThePlaceholderOrOffScreenDrawsNothing)
{
    ComponentQuad* quad = Quad(screen, "q", 1, Colour(255, 0, 0, 255), 10.0f, 10.0f, 10.0f, 10.0f);
    Frame();
    ASSERT_EQ(quad->GetDrawList().size(), 4u);
    EXPECT_EQ(quad->GetDrawList()[0].r, 255.0f);

    ui->SetPlaceholderTexture(2, SmartPtr<Texture2D>());
    Draw(1);
    EXPECT_EQ(At(15, 15), kBlack);

    ui->SetPlaceholderTexture(2, MeshFactory::GetPlaceholderTexture());
    quad->SetPosition(Vector3(200.0f, 10.0f, 0.0f));
    Frame();
    EXPECT_TRUE(quad->GetDrawList().empty());
    Draw(1);
    EXPECT_EQ(At(15, 15), kBlack);
}

// A shade faded to nothing would blend every pixel it covers to what it was: it records no draw, and a shade
// with the least alpha still does.
TEST_F(UILayerDrawTest, AQuadFadedToNothingRecordsNoDrawAndLeavesThePictureAsItWas)
{
    ComponentQuad* under = Quad(screen, "under", 1, Colour(255, 0, 0, 255), 0.0f, 0.0f, 64.0f, 32.0f);
    ComponentQuad* shade = Quad(screen, "shade", 1, Colour(0, 0, 255, 0), 0.0f, 0.0f, 64.0f, 32.0f);
    Frame();
    ASSERT_EQ(shade->GetDrawList().size(), 4u);
    Draw(1);
    EXPECT_EQ(At(15, 15), kRed);
    Simple2DSystem* batch = Simple2DSystem::GetInstance();
    const auto recordsOf = [&](ComponentQuad* quad)
    {
        batch->Begin();
        quad->Draw();
        const int records = batch->GetTriCacheCount();
        batch->End(false, &kFullDepthRange);
        return records;
    };
    EXPECT_EQ(recordsOf(shade), 0);
    EXPECT_EQ(recordsOf(under), 1);
    shade->SetProperty<Colour>("colour", Colour(0, 0, 255, 1));
    Frame();
    EXPECT_EQ(recordsOf(shade), 1);
}

// A flat square (x and z from -1 to 1, green) stands up in the UI: the quarter turn about x makes its z the
// UI's -y, so a size of (8, 6) shows it 16 x 12 pixels round the position.
TEST_F(UILayerDrawTest, AModelComponentDrawsABinModel)
{
    BinModelFile file;
    BinModelFileMesh* mesh = file.AddMesh(std::make_unique<BinModelFileMesh>());
    mesh->m_name = AsciiString("tile");
    mesh->m_material.SetName(AsciiString("plain"));
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    mesh->m_vertices.resize(6);
    for (int i = 0; i < 6; ++i)
    {
        mesh->m_vertices[size_t(i)].position = Vector3T<float>(corners[i][0], 0.0f, corners[i][1]);
        mesh->m_vertices[size_t(i)].colour = Vector4T<float>(0.0f, 1.0f, 0.0f, 1.0f);
    }
    std::vector<u8> bytes;
    ASSERT_TRUE(BinModelWriter::Write(file, std::vector<BinModelWriter::Node>(1), bytes));
    VellumTest::TempFolder folder;
    folder.Put("models/uitile.binmodel", std::string(bytes.begin(), bytes.end()));
    FileSystemManager* files = FileSystemManager::GetInstance();
    files->Mount(CreateHostFileSystem(folder.Path().c_str(), true), HashStringNoCase("uidrawtests"), 6);

    ComponentModel* model = Add(screen, "model", "ComponentModel")->Cast<ComponentModel>();
    model->SetLayer(2);
    model->SetPosition(Vector3(32.0f, 16.0f, 0.0f));
    model->SetProperty<Vector3>("modelSize", Vector3(8.0f, 6.0f, 1.0f));
    {
        ReportCapture quiet;
        model->SetProperty<AsciiString>("model", AsciiString("models/uitile"));
    }
    ASSERT_TRUE(model->GetModel());
    Frame();

    // Depth testing on and writing off before: the model draws with both, and both come back.
    m_display->SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_display->SetDepthWrite(false);
    m_display->SetDepthTest(true);
    {
        ReportCapture capture;
        Draw(2);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
    }
    EXPECT_TRUE(m_display->GetDepthTest());
    EXPECT_FALSE(m_display->GetDepthWrite());
    m_display->SetDepthTest(false);
    EXPECT_EQ(At(32, 16), kGreen);
    EXPECT_EQ(At(26, 12), kGreen);
    EXPECT_EQ(At(20, 16), kBlack);
    EXPECT_EQ(At(32, 25), kBlack);

    // An empty name releases the model; a missing file leaves none; neither draws.
    for (const char* name : {"", "models/absent"})
    {
        ReportCapture quiet;
        model->SetProperty<AsciiString>("model", AsciiString(name));
        EXPECT_FALSE(model->GetModel()) << name;
        glClear(GL_COLOR_BUFFER_BIT);
        Draw(2);
        EXPECT_EQ(At(32, 16), kBlack) << name;
    }
    files->Unmount(HashStringNoCase("uidrawtests"));
}
