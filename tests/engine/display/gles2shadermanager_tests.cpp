// The GLES2 shader manager on an off-screen pbuffer: the default programs draw what they should, programs are
// found by name and defines, sources are searched, compiled, scanned and linked with their failures
// reported, and uniforms are uploaded only when needed.
#include "engine/display/gles2shadermanager.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Vellum::AsciiString;
using Vellum::GLES2Program;
using Vellum::GLES2ShaderManager;
using Vellum::GLES2Uniform;
using Vellum::PROGRAM_INDEX;
using VellumTest::ReadPixel;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;

// Sources of test programs, mounted above the build's data as "shadertests".
class ShaderManager : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the folder and its mount are shared. A
    // source put by one test is still there for the later ones, and programs outlive a test too,
    // which is why the tests use distinct program names.
    static void SetUpTestSuite()
    {
        s_sources = std::make_unique<VellumTest::TempFolder>();
        Vellum::IFileSystem* fs = Vellum::CreateHostFileSystem(s_sources->Path().c_str(), true);
        Vellum::FileSystemManager::GetInstance()->Mount(fs, Vellum::HashStringNoCase("shadertests"), 5);
    }
    static void TearDownTestSuite()
    {
        // The mount goes before the folder, so that no file system is left mounted on a path that
        // has been removed.
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase("shadertests"));
        s_sources.reset();
    }

    // The manager is a singleton and keeps its matrices and bound program from test to test, so
    // the state the drawing depends on is set again here. A failed ASSERT in SetUp skips the test
    // body, but TearDown still runs, hence its null check.
    void SetUp() override
    {
        m_display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
        shaders.UnbindProgram();
        shaders.SetWorldMatrix(Matrix44::Identity);
        shaders.SetViewMatrix(Matrix44::Identity);
        shaders.SetProjectionMatrix(Matrix44::Identity);
        shaders.SetTextureMatrix(Matrix44::Identity);
        m_display->SetGlobalColour(Colour(255, 255, 255, 255));
        // The squares are drawn at z 0, several of them in one frame. With a depth test that
        // rejects equal depths a second square would not replace the first.
        m_display->SetDepthTest(false);
        m_display->SetAlphaBlend(false);
        // Opaque black is the background that the placement test expects to read outside its
        // square.
        m_display->SetClearColour(Colour(0, 0, 0, 255));
        m_display->BeginFrame();
    }
    void TearDown() override
    {
        if (m_display != nullptr)
        {
            // Closes the frame begun in SetUp, then turns the depth test back on and leaves no
            // program bound for whatever runs next in the process.
            m_display->EndFrame();
            m_display->SetDepthTest(true);
            GLES2ShaderManager::GetInstance().UnbindProgram();
        }
    }

    // A program of two sources under "shaders/gles2/".
    static void PutProgram(const std::string& name, const std::string& vertex, const std::string& fragment)
    {
        // The folder is the root of the mount, so these paths match one of the places the manager
        // searches. A program already loaded under the same name and defines is returned as it is,
        // so new text under an old name would not be compiled.
        s_sources->Put("shaders/gles2/" + name + ".vs", vertex);
        s_sources->Put("shaders/gles2/" + name + ".fs", fragment);
    }

    // A texture of one texel, bound to unit 0.
    static GLuint OneTexel(Pixel texel)
    {
        // The caller deletes the returned name. The texture stays bound to unit 0, so the next
        // draw samples it without further setup.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(texel[0]), static_cast<unsigned char>(texel[1]),
            static_cast<unsigned char>(texel[2]), static_cast<unsigned char>(texel[3])};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
        // Nearest filtering hands the shader the texel itself, so the tests can compare exact
        // colours.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return texture;
    }

    // Draws a square of half-size size around the origin through the current program: position, texture
    // coordinates and a vertex colour (0 to 255) where the program has them.
    static void DrawSquare(float size, Pixel colour)
    {
        // A program must be bound first: binding is also what enables the vertex arrays. The
        // ASSERT leaves only this helper, so a test goes on after it fails. The position attribute
        // is used without a check, so each program drawn here has to have one.
        const GLES2Program* program = GLES2ShaderManager::GetInstance().GetCurrentProgram();
        ASSERT_NE(program, nullptr);
        // Strip order: bottom left, bottom right, top left, top right, which gives the triangles
        // 0-1-2 and 1-2-3. With identity matrices a size of 1 covers the whole clip space and 0.25
        // its middle quarter in each direction.
        const float positions[] = {-size, -size, 0, size, -size, 0, -size, size, 0, size, size, 0};
        const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        float colours[16];
        for (int v = 0; v < 4; ++v)
        {
            for (int c = 0; c < 4; ++c)
            {
                // The values go in as plain floats from 0 to 255, with no normalising by GL, the
                // same range in which the display colour uniform is held.
                colours[v * 4 + c] = float(colour[c]);
            }
        }
        // The pointers are to local arrays, which GL reads during glDrawArrays, so the draw has to
        // happen before this function returns and every draw sets them anew. This form needs no
        // buffer bound to GL_ARRAY_BUFFER, or the addresses would be taken as offsets.
        glVertexAttribPointer(GLuint(program->GetPositionAttrib()), 3, GL_FLOAT, GL_FALSE, 0, positions);
        // A location of -1 means the program has no such attribute. Cast to GLuint it would become
        // a huge index, which GL rejects.
        if (program->GetUVAttrib() != -1)
        {
            glVertexAttribPointer(GLuint(program->GetUVAttrib()), 2, GL_FLOAT, GL_FALSE, 0, uvs);
        }
        if (program->GetVertexColourAttrib() != -1)
        {
            glVertexAttribPointer(GLuint(program->GetVertexColourAttrib()), 4, GL_FLOAT, GL_FALSE, 0,
                                  colours);
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    static Pixel Centre() { return ReadPixel(VellumTest::kPbufferWidth / 2, VellumTest::kPbufferHeight / 2); }

    // Reads back what GL holds for the program, which need not be bound. GL writes the whole
    // uniform, so count must be at least its number of floats: 4 for a vec4, 16 for a mat4. A
    // smaller count would let it write past the vector.
    static std::vector<float> UniformValues(const GLES2Program* program, const char* name, int count)
    {
        std::vector<float> values(size_t(count), 0.0f);
        glGetUniformfv(program->GetProgramName(), program->GetUniformLocation(name), values.data());
        return values;
    }

    // Created and removed with the suite, not with each test.
    static inline std::unique_ptr<VellumTest::TempFolder> s_sources;
    // Not deleted by the fixture. It stays null when the display did not start.
    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
};

// Passes the position straight to clip space and uses no matrix, so a program made from it draws
// the same whatever matrices are set.
const char* kPlainVertex = "attribute highp vec3 IN_position;\n"
                           "void main()\n"
                           "{\n"
                           "    gl_Position = vec4(IN_position, 1.0);\n"
                           "}\n";
// White without any input, so a white centre shows that the program was built and drew. The
// precision line is needed because GLSL ES has no default float precision in fragment shaders.
const char* kPlainFragment = "precision mediump float;\n"
                             "void main()\n"
                             "{\n"
                             "    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);\n"
                             "}\n";

// Allows a difference of one step in each channel, since a product of two colours may round either
// way: 127 and 129 both pass for 128, 126 does not.
bool Near(const Pixel& a, const Pixel& b)
{
    for (int i = 0; i < 4; ++i)
    {
        if (std::abs(a[i] - b[i]) > 1)
        {
            return false;
        }
    }
    return true;
}
} // namespace

// The first draw runs with the white display colour from SetUp, so the vertex colour comes out
// alone. The second mixes both.
TEST_F(ShaderManager, UnlitWithoutTextureDrawsTheVertexColourTimesTheDisplayColour)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    DrawSquare(1.0f, {255, 0, 0, 255});
    EXPECT_EQ(Centre(), (Pixel{255, 0, 0, 255}));

    m_display->SetGlobalColour(Colour(128, 255, 255, 255));
    // The display colour reaches the program as a uniform during BindProgram, so the program is
    // bound again after the change, though it is already current.
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    DrawSquare(1.0f, {255, 255, 64, 255});
    // Channel by channel: 255 * 128 / 255 = 128 for red, 255 for green and 64 * 255 / 255 = 64 for
    // blue.
    EXPECT_TRUE(Near(Centre(), {128, 255, 64, 255}))
        << Centre()[0] << " " << Centre()[1] << " " << Centre()[2];
}

TEST_F(ShaderManager, UnlitTintsTheTextureWithTheVertexColour)
{
    const GLuint texture = OneTexel({0, 200, 100, 255});
    GLES2ShaderManager::GetInstance().BindProgram(Vellum::PROGRAM_UNLIT);
    DrawSquare(1.0f, {255, 255, 255, 255});
    EXPECT_EQ(Centre(), (Pixel{0, 200, 100, 255}));
    // The binding is unchanged, since vertex colours travel with the draw and not with the
    // uniforms. Green becomes 200 * 0 / 255 = 0, while blue keeps its 100.
    DrawSquare(1.0f, {255, 0, 255, 255});
    EXPECT_EQ(Centre(), (Pixel{0, 0, 100, 255}));
    glDeleteTextures(1, &texture);
}

TEST_F(ShaderManager, Simple2DTintsTheTextureWithTheDisplayColour)
{
    const GLuint texture = OneTexel({100, 150, 200, 255});
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(Vellum::PROGRAM_SIMPLE2D);
    // The vertex colour is zero on purpose: if this program used it, the square would come out
    // black instead of in the texel's colour.
    DrawSquare(1.0f, {0, 0, 0, 0});
    EXPECT_EQ(Centre(), (Pixel{100, 150, 200, 255}));

    m_display->SetGlobalColour(Colour(255, 0, 255, 255));
    shaders.BindProgram(Vellum::PROGRAM_SIMPLE2D);
    DrawSquare(1.0f, {0, 0, 0, 0});
    EXPECT_EQ(Centre(), (Pixel{100, 0, 200, 255}));
    glDeleteTextures(1, &texture);
}

// GL reads the 16 floats column by column, so the engine's last row, elements 12 to 14, lands in
// the fourth column, where GL expects a translation. Sent transposed, the offset would go into w
// and the square would stay around the centre.
TEST_F(ShaderManager, RowVectorMatricesPlaceTheGeometry)
{
    // A translation lies in the last row of the engine's matrices; the shaders see it untransposed.
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    Matrix44 world = Matrix44::Identity;
    world.Translate(0.5f, 0.0f, 0.0f);
    shaders.SetWorldMatrix(world);
    Matrix44 projection = Matrix44::Identity;
    // Doubles y only, so the half-size of 0.25 becomes 0.5 in height and stays 0.25 in width.
    projection.Scale(1.0f, 2.0f, 1.0f);
    shaders.SetProjectionMatrix(projection);
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    DrawSquare(0.25f, {0, 255, 0, 255});

    // x from 0.25 to 0.75 of the clip space (the right half's middle), y from -0.5 to 0.5.
    const int w = VellumTest::kPbufferWidth;
    const int h = VellumTest::kPbufferHeight;
    // Pixel 3w/4 is x 0.5 in clip space, the middle of the moved square. The next two points lie
    // outside it: w/2 is x 0, left of the edge at 0.25, and row h - 2 is close to the border,
    // beyond 0.5.
    EXPECT_EQ(ReadPixel(w * 3 / 4, h / 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(w / 2, h / 2), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(w * 3 / 4, h - 2), (Pixel{0, 0, 0, 255}));
}

TEST_F(ShaderManager, DefaultProgramsRecordTheirDeclarationsAndEnableTheirArrays)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    const GLES2Program* unlit = shaders.GetProgram(Vellum::PROGRAM_UNLIT);
    ASSERT_NE(unlit, nullptr);
    EXPECT_EQ(unlit->GetIndex(), Vellum::PROGRAM_UNLIT);
    std::vector<std::string> declared;
    for (const GLES2Uniform& u : unlit->GetUniforms())
    {
        // Precision qualifiers are not kept, so the recorded type is the bare GLSL type. The
        // comparison below depends on the order as well as on the names.
        declared.push_back((u.isAttribute ? "attribute " : "uniform ") + u.type + " " + u.name);
        // The linker may drop a declared name that no code uses, and its location is then -1. So
        // this also checks that each declaration is really in use.
        EXPECT_NE(u.location, -1) << u.name;
    }
    EXPECT_EQ(declared,
              (std::vector<std::string>{"attribute vec3 IN_position", "attribute vec2 IN_uv",
                                        "attribute vec4 IN_vertexcolour", "uniform mat4 worldmatrix",
                                        "uniform mat4 viewmatrix", "uniform mat4 projectionmatrix",
                                        "uniform mat4 texturematrix", "uniform vec4 displaycolour",
                                        "uniform sampler2D diffusetexture"}));
    EXPECT_EQ(unlit->GetNormalAttrib(), -1);
    EXPECT_EQ(unlit->GetBoneWeightsAttrib(), -1);

    shaders.BindProgram(Vellum::PROGRAM_UNLIT);
    GLint enabled = 0;
    glGetVertexAttribiv(GLuint(unlit->GetUVAttrib()), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_TRUE);
    EXPECT_TRUE(unlit->IsBound());
    // Unbinding has to disable the arrays again. One left enabled would still point at the arrays
    // of an earlier draw when a program with other attributes is drawn.
    shaders.UnbindProgram();
    glGetVertexAttribiv(GLuint(unlit->GetUVAttrib()), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE);
    EXPECT_FALSE(unlit->IsBound());
    EXPECT_EQ(shaders.GetCurrentIndex(), Vellum::PROGRAM_NONE);
}

TEST_F(ShaderManager, AProgramIsBuiltOnceAndFoundByNameWhateverTheIndex)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    GLES2Program* simple = shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D);
    ReportCapture capture;
    // The lookup goes by name and defines. Here no define list is passed, below an empty one is,
    // and both find the same program. PROGRAM_NEW does not force a new one either, and the program
    // keeps its fixed index.
    EXPECT_EQ(shaders.LoadProgram("gles1_vertex_simple2d", Vellum::PROGRAM_SIMPLE2D), simple);
    const std::vector<AsciiString> none;
    EXPECT_EQ(shaders.LoadProgram("gles1_vertex_simple2d", Vellum::PROGRAM_NEW, &none), simple);
    EXPECT_EQ(simple->GetIndex(), Vellum::PROGRAM_SIMPLE2D);
    // No build message means that the program was found and not compiled a second time.
    EXPECT_FALSE(capture.MessageContains("Loading Shader"));
}

TEST_F(ShaderManager, DefinesAndTheirOrderMakeDistinctPrograms)
{
    PutProgram("defined",
               "attribute highp vec3 IN_position;\n"
               "void main()\n"
               "{\n"
               "#if defined(FIRST) && defined(SECOND)\n"
               "    gl_Position = vec4(IN_position, 1.0);\n"
               "#else\n"
               "    gl_Position = vec4(0.0);\n"
               "#endif\n"
               "}\n",
               kPlainFragment);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    ReportCapture capture;
    // Both lists define the same two macros, but the order counts when programs are compared.
    // "SECOND 1" is a name with its value, passed as one string.
    const std::vector<AsciiString> firstSecond{"FIRST", "SECOND 1"};
    const std::vector<AsciiString> secondFirst{"SECOND 1", "FIRST"};
    GLES2Program* a = shaders.LoadProgram("defined", Vellum::PROGRAM_NEW, &firstSecond);
    GLES2Program* b = shaders.LoadProgram("defined", Vellum::PROGRAM_NEW, &secondFirst);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(shaders.LoadProgram("defined", Vellum::PROGRAM_NEW, &firstSecond), a);
    // Without defines this is a third program, and building it is what reports "no defines."
    // below.
    EXPECT_NE(shaders.LoadProgram("defined", Vellum::PROGRAM_NEW), a);
    EXPECT_TRUE(capture.HasMessage("define 0: FIRST"));
    EXPECT_TRUE(capture.HasMessage("define 1: SECOND 1"));
    EXPECT_TRUE(capture.HasMessage("no defines."));

    // The define lines are part of the compiled text: the square is drawn only with both defined.
    shaders.BindProgram(a->GetIndex());
    // Without both macros every vertex would sit at vec4(0.0), nothing would be covered and the
    // centre would stay black.
    DrawSquare(1.0f, {0, 0, 0, 0});
    EXPECT_EQ(Centre(), (Pixel{255, 255, 255, 255}));
}

TEST_F(ShaderManager, NewIndicesCountUpEvenWhenABuildFails)
{
    PutProgram("counted", kPlainVertex, kPlainFragment);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    ReportCapture capture;
    // The sources use neither ONE nor TWO. The defines only make two distinct programs out of one
    // pair of files.
    const std::vector<AsciiString> one{"ONE"};
    const std::vector<AsciiString> two{"TWO"};
    GLES2Program* first = shaders.LoadProgram("counted", Vellum::PROGRAM_NEW, &one);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->GetIndex(), 5);
    EXPECT_EQ(shaders.LoadProgram("no_such_program", Vellum::PROGRAM_NEW), nullptr);
    // The failed load used up the next index and left it empty. If first has index 7, the failure
    // takes 8 and the next program gets 9.
    EXPECT_EQ(shaders.GetProgram(PROGRAM_INDEX(first->GetIndex() + 1)), nullptr);
    GLES2Program* next = shaders.LoadProgram("counted", Vellum::PROGRAM_NEW, &two);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetIndex(), first->GetIndex() + 2);
}

TEST_F(ShaderManager, MissingSourcesAreSoughtInEveryPlaceThenReported)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    const size_t before = shaders.GetProgramCount();
    ReportCapture capture;
    EXPECT_EQ(shaders.LoadProgram("no_such_program", Vellum::PROGRAM_NEW), nullptr);
    std::vector<std::string> looked;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        if (report.message.rfind("Looking for shader ", 0) == 0)
        {
            looked.push_back(report.message);
        }
    }
    // The search order is part of the check, and so is the exact text with its double slash. Only
    // vertex names appear: a place without the vertex source is left without a message about the
    // fragment source.
    EXPECT_EQ(looked, (std::vector<std::string>{"Looking for shader shaders/gles2//no_such_program.vs.",
                                                "Looking for shader shaders/gles2/no_such_program.vs.",
                                                "Looking for shader shaders/gles2/common/no_such_program.vs.",
                                                "Looking for shader no_such_program.vs."}));
    // Four places were tried, yet the failure is reported as one panic for the whole load.
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage(
        "Shader Load failed. no_such_program. foundSomething=0, vs_compiled=0, fs_compiled=0"));
    EXPECT_EQ(shaders.GetProgramCount(), before);
}

// The pair has to come from one place here. The vertex source in the first folder has no fragment
// source beside it, so the search moves on to "common" and compiles nothing from the first.
TEST_F(ShaderManager, AVertexSourceWithoutItsPartnerIsPassedOver)
{
    s_sources->Put("shaders/gles2/lonely.vs", kPlainVertex);
    s_sources->Put("shaders/gles2/common/lonely.vs", kPlainVertex);
    s_sources->Put("shaders/gles2/common/lonely.fs", kPlainFragment);
    ReportCapture capture;
    EXPECT_NE(GLES2ShaderManager::GetInstance().LoadProgram("lonely", Vellum::PROGRAM_NEW), nullptr);
    EXPECT_TRUE(capture.HasMessage("Compiling shaders/gles2/common/lonely.vs"));
    EXPECT_FALSE(capture.HasMessage("Compiling shaders/gles2/lonely.vs"));
    EXPECT_TRUE(capture.HasMessage("VS OK"));
    EXPECT_TRUE(capture.HasMessage("FS OK"));
}

// Neither source ends in a line break, and the vertex source has CR LF line ends. Losing the last
// line would drop the closing brace and fail the compile.
TEST_F(ShaderManager, ASourceWithoutAFinalLineBreakCompilesWhole)
{
    PutProgram("unterminated",
               "attribute highp vec3 IN_position;\r\n"
               "void main()\r\n"
               "{\r\n"
               "    gl_Position = vec4(IN_position, 1.0);\r\n"
               "}",
               "precision mediump float;\nuniform vec4 displaycolour;\nvoid main() { gl_FragColor = "
               "displaycolour; }");
    ReportCapture capture;
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().LoadProgram("unterminated", Vellum::PROGRAM_NEW);
    ASSERT_NE(program, nullptr) << capture.Interleaved();
    // The vertex declarations come first, so IN_position is entry 0 and displaycolour entry 1. The
    // size is asserted first because the next line indexes the list.
    ASSERT_EQ(program->GetUniforms().size(), 2u);
    EXPECT_EQ(program->GetUniforms()[1].name, "displaycolour");
}

TEST_F(ShaderManager, CompileAndLinkFailuresAreReportedAndNothingIsKept)
{
    PutProgram("broken", "void main() { this is not glsl }\n", kPlainFragment);
    // Each source is valid alone. The varying is a vec4 in one and a vec3 in the other, which
    // shows only when the two are linked.
    PutProgram("mismatched",
               "attribute highp vec3 IN_position;\nvarying highp vec4 v_value;\n"
               "void main() { v_value = vec4(1.0); gl_Position = vec4(IN_position, 1.0); }\n",
               "precision mediump float;\nvarying mediump vec3 v_value;\n"
               "void main() { gl_FragColor = vec4(v_value, 1.0); }\n");
    s_sources->Put("shaders/gles2/empty.vs", "");
    s_sources->Put("shaders/gles2/empty.fs", kPlainFragment);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    const size_t before = shaders.GetProgramCount();

    ReportCapture capture;
    EXPECT_EQ(shaders.LoadProgram("broken", Vellum::PROGRAM_NEW), nullptr);
    EXPECT_TRUE(capture.MessageContains("Shader Compile Failed:\n"));
    // The counterpart of the missing-source report: foundSomething is 1 because the files exist.
    // fs_compiled is 0 although the fragment source is valid, as the vertex source failed.
    EXPECT_TRUE(
        capture.HasMessage("Shader Load failed. broken. foundSomething=1, vs_compiled=0, fs_compiled=0"));

    // Cleared between the loads, so a message of the previous failure cannot satisfy the next
    // checks.
    capture.Clear();
    EXPECT_EQ(shaders.LoadProgram("mismatched", Vellum::PROGRAM_NEW), nullptr);
    EXPECT_TRUE(capture.MessageContains("Shader Link Failed:\n"));
    EXPECT_TRUE(capture.HasMessage("Shader Link Failed. mismatched"));

    capture.Clear();
    EXPECT_EQ(shaders.LoadProgram("empty", Vellum::PROGRAM_NEW), nullptr);
    EXPECT_TRUE(capture.MessageContains("the source is empty"));
    EXPECT_EQ(shaders.GetProgramCount(), before);
}

// Loading another name into an occupied fixed index is refused with a report. The existing program
// stays, so pointers to it and later binds by that index go on working.
TEST_F(ShaderManager, AFixedIndexKeepsItsProgram)
{
    PutProgram("intruder", kPlainVertex, kPlainFragment);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    GLES2Program* simple = shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D);
    ReportCapture capture;
    EXPECT_EQ(shaders.LoadProgram("intruder", Vellum::PROGRAM_SIMPLE2D), nullptr);
    EXPECT_EQ(shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D), simple);
    EXPECT_TRUE(capture.MessageContains("already holds \"gles1_vertex_simple2d\""));
}

TEST_F(ShaderManager, RebindingUploadsTheColourButOnlyChangedMatrices)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    const GLES2Program* program = shaders.GetCurrentProgram();
    ASSERT_NE(program, nullptr);

    // Overwrite both uniforms behind the manager's back.
    const Matrix44 stray(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    // glUniform writes to the current program, so this works only after the bind above. The odd
    // values serve as markers: whatever is still there after the next bind was not uploaded.
    glUniform4f(program->GetDisplayColourUniform(), 1, 2, 3, 4);
    glUniformMatrix4fv(program->GetUniformLocation("worldmatrix"), 1, GL_FALSE, stray.m);

    m_display->SetGlobalColour(Colour(10, 20, 30, 40));
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    EXPECT_EQ(UniformValues(program, "displaycolour", 4), (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(UniformValues(program, "worldmatrix", 16)[0], 2.0f) << "an unchanged matrix is not sent again";

    Matrix44 world = Matrix44::Identity;
    world.Translate(0.25f, 0.0f, 0.0f);
    shaders.SetWorldMatrix(world);
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    const std::vector<float> uploaded = UniformValues(program, "worldmatrix", 16);
    // Element 0 is 1 again, so the marker 2 was overwritten, and the x translation sits in element
    // 12, the start of the last row.
    EXPECT_EQ(uploaded[0], 1.0f);
    EXPECT_EQ(uploaded[12], 0.25f);
}

// The view matrix has not changed since it was last sent, but uniforms belong to each program and
// may have gone stale while another was current. So a switch sends it regardless, and the marker 3
// gives way to the identity's 1.
TEST_F(ShaderManager, SwitchingProgramsForcesEveryUpload)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    const GLES2Program* notexture = shaders.GetCurrentProgram();
    const Matrix44 stray(3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1);
    glUniformMatrix4fv(notexture->GetUniformLocation("viewmatrix"), 1, GL_FALSE, stray.m);

    shaders.BindProgram(Vellum::PROGRAM_UNLIT);
    shaders.BindProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE);
    EXPECT_EQ(UniformValues(notexture, "viewmatrix", 16)[0], 1.0f);
}

TEST_F(ShaderManager, BindingAnEmptyIndexIsReportedAndBindsNothing)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(Vellum::PROGRAM_UNLIT);
    ReportCapture capture;
    // Relies on 77 being free. New indices count up through the whole process, so a suite that
    // builds many more programs could reach it.
    shaders.BindProgram(PROGRAM_INDEX(77));
    EXPECT_TRUE(capture.HasCondition("m_currentProgram != NULL"));
    EXPECT_TRUE(capture.HasMessage("Fetched program was null in GLES2ShaderManager::BindProgram(77)"));
    EXPECT_EQ(shaders.GetCurrentProgram(), nullptr);
    EXPECT_EQ(shaders.GetCurrentIndex(), Vellum::PROGRAM_NONE);
    EXPECT_EQ(shaders.GetProgram(PROGRAM_INDEX(77)), nullptr);
    // The program bound before is released as well, so a failed bind does not leave the old one in
    // use by accident.
    EXPECT_FALSE(shaders.GetProgram(Vellum::PROGRAM_UNLIT)->IsBound());
}

TEST_F(ShaderManager, UploadsToAnUnboundProgramAreReportedAndMade)
{
    GLES2Program* program = GLES2ShaderManager::GetInstance().GetProgram(Vellum::PROGRAM_UNLIT);
    ReportCapture capture;
    program->ApplyUniforms(true);
    EXPECT_TRUE(capture.HasMessage("Setting texture on unbound program."));
    EXPECT_TRUE(capture.HasMessage("Setting colour on unbound program."));
    // One report for each of the program's six uniforms: four matrices, the display colour and the
    // texture. SetUp left nothing bound, so the program is unbound here.
    EXPECT_EQ(capture.Panics(), 6u);
}

TEST_F(ShaderManager, ContextLossKeepsProgramsAndTheNewContextRebuildsThem)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    GLES2Program* simple = shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D);
    shaders.BindProgram(Vellum::PROGRAM_SIMPLE2D);
    ReportCapture quiet;
    // The handlers are called directly and the real context stays alive. What is tested is the
    // manager's bookkeeping: the object keeps its address and index, only its GL side goes and
    // comes back.
    shaders.OnContextLost(m_display);
    EXPECT_FALSE(simple->IsLoaded());
    EXPECT_EQ(shaders.GetCurrentProgram(), nullptr);
    EXPECT_EQ(shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D), simple);

    shaders.OnContextRestored(m_display);
    EXPECT_TRUE(simple->IsLoaded());
    EXPECT_TRUE(glIsProgram(simple->GetProgramName()));
    const GLuint texture = OneTexel({255, 255, 255, 255});
    shaders.BindProgram(Vellum::PROGRAM_SIMPLE2D);
    DrawSquare(1.0f, {0, 0, 0, 0});
    EXPECT_EQ(Centre(), (Pixel{255, 255, 255, 255}));
    glDeleteTextures(1, &texture);
}

TEST_F(ShaderManager, RemovingAMountReleasesTheProgramsReadFromItUntilTheirNextUse)
{
    // "whole" has both sources in the removable mount, "half" only its vertex source; "staying" has none.
    VellumTest::TempFolder removableFolder;
    removableFolder.Put("shaders/gles2/unmount_whole.vs", kPlainVertex);
    removableFolder.Put("shaders/gles2/unmount_whole.fs", kPlainFragment);
    removableFolder.Put("shaders/gles2/unmount_half.vs", kPlainVertex);
    PutProgram("unmount_staying", kPlainVertex, kPlainFragment);
    // This program's sources now come from two mounts, and losing either one has to release it.
    s_sources->Put("shaders/gles2/unmount_half.fs", kPlainFragment);
    Vellum::FileSystemManager* files = Vellum::FileSystemManager::GetInstance();
    Vellum::IFileSystem* removable = Vellum::CreateHostFileSystem(removableFolder.Path().c_str(), true);
    files->Mount(removable, Vellum::HashStringNoCase("removable"), 7);

    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    GLES2Program* whole = nullptr;
    GLES2Program* half = nullptr;
    GLES2Program* staying = nullptr;
    {
        ReportCapture quiet;
        whole = shaders.LoadProgram("unmount_whole", Vellum::PROGRAM_NEW);
        half = shaders.LoadProgram("unmount_half", Vellum::PROGRAM_NEW);
        staying = shaders.LoadProgram("unmount_staying", Vellum::PROGRAM_NEW);
    }
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(staying, nullptr);
    const PROGRAM_INDEX wholeIndex = whole->GetIndex();
    const PROGRAM_INDEX halfIndex = half->GetIndex();
    // The GL names are noted before the unmount, because glIsProgram must be asked about the old
    // names after the programs are released.
    const GLuint wholeName = whole->GetProgramName();
    const GLuint halfName = half->GetProgramName();
    const GLuint stayingName = staying->GetProgramName();
    const size_t count = shaders.GetProgramCount();
    // Bound so that the unmount also has to deal with a program in use.
    shaders.BindProgram(halfIndex);

    {
        ReportCapture capture;
        files->Unmount(removable);
        EXPECT_EQ(shaders.GetCurrentProgram(), nullptr) << "the bound program was released and unbound";
        EXPECT_FALSE(glIsProgram(wholeName));
        EXPECT_FALSE(glIsProgram(halfName));
        EXPECT_FALSE(whole->IsLoaded());
        EXPECT_FALSE(half->IsLoaded());
        EXPECT_NE(capture.Output().find("released \"unmount_whole\""), std::string::npos) << capture.Output();
        // Releasing programs is ordinary work here, so it may write to the log but must not panic
        // or assert.
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u);
    }
    // The released programs keep their indices, so whoever holds one can still bind it; the others stay
    // built.
    EXPECT_EQ(shaders.GetProgramCount(), count);
    EXPECT_EQ(shaders.GetProgram(wholeIndex), whole);
    EXPECT_EQ(shaders.GetProgram(halfIndex), half);
    EXPECT_TRUE(staying->IsLoaded());
    EXPECT_EQ(staying->GetProgramName(), stayingName);

    // Bound by its index, a released program is built again from where its sources are found now, and draws.
    s_sources->Put("shaders/gles2/unmount_whole.vs", kPlainVertex);
    s_sources->Put("shaders/gles2/unmount_whole.fs", kPlainFragment);
    shaders.BindProgram(wholeIndex);
    ASSERT_EQ(shaders.GetCurrentProgram(), whole);
    EXPECT_TRUE(whole->IsLoaded());
    DrawSquare(1.0f, {0, 0, 0, 0});
    EXPECT_EQ(Centre(), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(shaders.LoadProgram("unmount_whole", Vellum::PROGRAM_NEW), whole) << "found again, not added";

    // One whose sources are nowhere now is reported and binds nothing; asked for again once they are back, it
    // is built under its old index.
    {
        ReportCapture capture;
        // Its fragment source is still in the suite's folder, but the vertex source went with the
        // mount, so the rebuild fails and the bind leaves no program current.
        shaders.BindProgram(halfIndex);
        EXPECT_EQ(shaders.GetCurrentProgram(), nullptr);
        EXPECT_FALSE(half->IsLoaded());
        EXPECT_NE(capture.Output().find("\"unmount_half\" (index " + std::to_string(int(halfIndex)) +
                                        ") could not be built again"),
                  std::string::npos)
            << capture.Output();
    }
    s_sources->Put("shaders/gles2/unmount_half.vs", kPlainVertex);
    // LoadProgram rebuilds a released program in place: same object, same index and no new entry
    // in the count.
    EXPECT_EQ(shaders.LoadProgram("unmount_half", Vellum::PROGRAM_NEW), half);
    EXPECT_TRUE(half->IsLoaded());
    EXPECT_EQ(half->GetIndex(), halfIndex);
    EXPECT_EQ(shaders.GetProgramCount(), count);
}

// Static arithmetic that needs no context. The reported size is held between 128 and 304: 96 is
// raised to 128 with a warning and 1024 is cut to 304.
TEST(GLES2ShaderManagerLimits, VertexUniformSpaceIsClampedAndSetsTheBoneCount)
{
    ReportCapture capture;
    EXPECT_EQ(GLES2ShaderManager::ClampVertexUniformVectors(96), 128);
    EXPECT_TRUE(capture.HasMessage(
        "Warning! Device has less then the minimum spec for GL_MAX_VERTEX_UNIFORM_VECTORS. Reported: 96"));
    EXPECT_EQ(GLES2ShaderManager::BonesForUniformVectors(128), 9);
    EXPECT_EQ(GLES2ShaderManager::ClampVertexUniformVectors(256), 256);
    // The expected values fit (vectors - 128) / 4 with a lower bound of 9: 256 gives 32 and 304
    // gives 44, while 150 gives only 5 and is raised to 9.
    EXPECT_EQ(GLES2ShaderManager::BonesForUniformVectors(256), 32);
    EXPECT_EQ(GLES2ShaderManager::ClampVertexUniformVectors(1024), 304);
    EXPECT_EQ(GLES2ShaderManager::BonesForUniformVectors(304), 44);
    EXPECT_EQ(GLES2ShaderManager::BonesForUniformVectors(150), 9);
}

// Works on text alone. The array size of bones[30] is dropped, tabs and the space before a
// semicolon are tolerated, and the last line counts without a line break. Varyings, the commented
// line and "uniform mediump;", which has no name, give no entry. In "uniform highp x" only two
// words follow, so highp is taken as the type.
TEST(GLES2ShaderManagerScan, DeclarationsAreReadFromUniformAndAttributeLines)
{
    std::vector<GLES2Uniform> found;
    GLES2Program::ScanDeclarations("attribute lowp vec4 IN_vertexcolour;\n"
                                   "uniform highp mat4 bones[30];\n"
                                   "uniform highp x\n"
                                   "\tuniform\tvec3  lightdir ;\n"
                                   "varying mediump vec2 v_uv;\n"
                                   "// uniform vec4 commented;\n"
                                   "uniform mediump;\n"
                                   "uniform sampler2D last;",
                                   found);
    std::vector<std::string> read;
    for (const GLES2Uniform& u : found)
    {
        read.push_back(std::string(u.isAttribute ? "a " : "u ") + u.type + " " + u.name);
        // Scanning only reads names. A location exists once a program is linked, so it stays -1
        // here.
        EXPECT_EQ(u.location, -1);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"a vec4 IN_vertexcolour", "u mat4 bones", "u highp x",
                                              "u vec3 lightdir", "u sampler2D last"}));
}

TEST(GLES2ShaderManagerMatrices, WorldRotationIsTheWorldWithoutScaleAndTranslation)
{
    // Needs no context: the manager is the one the display started, or is built here on the pbuffer.
    ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    // The rows hold lengths 3, 2 and 0. Scaled to length 1 they become (0, 1, 0) and (-1, 0, 0).
    // The zero row must stay zero, not turn into NaN by a division by its length, and the
    // translation 7, 8, 9 is left out.
    const Matrix44 world(0, 3, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 1);
    shaders.SetWorldMatrix(world);
    const float* rotation = shaders.GetWorldRotation();
    const float expected[9] = {0, 1, 0, -1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(rotation[i], expected[i]) << i;
    }
    // This test has no fixture to reset the shared manager, so it puts the world matrix back
    // itself.
    shaders.SetWorldMatrix(Matrix44::Identity);
}
