// The core immediate draw: the choice between the 2D batch, an effect's program and the unlit programs, and
// the streaming of the vertices through the buffer ring.
#include "engine/mesh/gles2/immediateprimitives.h"

#include "engine/basicgraphics/effect.h"
#include "engine/basicgraphics/gles2/effectuniformupload.h"
#include "engine/mesh/gles2/immediateprimitivesstate.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2/drawcalls.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/texture/opengles2/texture2d_gles2.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace Vellum
{
namespace
{
// The GL mode of a primitive type code; false for an unknown code.
bool PrimitiveMode(u32 type, GLenum& mode)
{
    static const GLenum s_modes[] = {GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                     GL_TRIANGLE_FAN};
    if (type < IMMEDIATE_LINES || type > IMMEDIATE_TRIANGLE_FAN)
    {
        return false;
    }
    mode = s_modes[type - IMMEDIATE_LINES];
    return true;
}

void PointAttribute(int location, int components, size_t offset)
{
    if (location < 0)
    {
        return;
    }
    glEnableVertexAttribArray(GLuint(location));
    glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, GLsizei(kImmediateVertexSize),
                          reinterpret_cast<const void*>(uintptr_t(offset)));
}

// An attribute the vertex does not carry reads a constant instead of whatever array was left pointing at it.
void HoldAttribute(int location, const float (&value)[4])
{
    if (location >= 0)
    {
        glDisableVertexAttribArray(GLuint(location));
        glVertexAttrib4fv(GLuint(location), value);
    }
}

// Streams the vertices into the ring's next buffer and draws them with the bound program.
void StreamAndDraw(const ImmediateVertex* vertices, u32 count, GLenum mode, const GLES2Program& program)
{
    glBindBuffer(GL_ARRAY_BUFFER, ImmediatePrimitivesState::Get().TakeBuffer());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * GLsizeiptr(kImmediateVertexSize), vertices,
                 GL_STREAM_DRAW);
    PointAttribute(program.GetPositionAttrib(), 3, offsetof(ImmediateVertex, x));
    PointAttribute(program.GetUVAttrib(), 2, offsetof(ImmediateVertex, u));
    PointAttribute(program.GetVertexColourAttrib(), 4, offsetof(ImmediateVertex, r));
    PointAttribute(program.GetNormalAttrib(), 3, offsetof(ImmediateVertex, nx));
    static const float s_tangent[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const float s_bitangent[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    static const float s_zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    HoldAttribute(program.GetTangentAttrib(), s_tangent);
    HoldAttribute(program.GetBitangentAttrib(), s_bitangent);
    HoldAttribute(program.GetBoneWeightsAttrib(), s_zero);
    HoldAttribute(program.GetBoneIndicesAttrib(), s_zero);
    DrawArrays(mode, 0, s32(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DrawWithEffect(const ImmediateVertex* vertices, u32 count, u32 type, Effect& effect,
                    const SmartPtr<Texture>& texture, const EffectPropertySet* values)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(PROGRAM_INDEX(effect.GetProgramIndex()));
    GLES2Program* program = shaders.GetCurrentProgram();
    if (program == nullptr)
    {
        // BindProgram has reported the missing program.
        return;
    }
    BoundTextures textures;
    if (values != nullptr && UploadEffectUniforms(effect, *values, *program, textures) > 0)
    {
        DEBUG_LOG("DrawImmediatePrimitives> the effect names more textures than there are texture units; the "
                  "rest are not bound");
    }

    GLenum mode = GL_POINTS;
    if (!PrimitiveMode(type, mode))
    {
        DEBUG_PANIC("Unknown primitive type");
        textures.UnbindAll();
        return;
    }
    // Matrices and colours that changed since the bind; the effect's own sampler units stay as set above.
    program->ApplyUniforms(false);
    StreamAndDraw(vertices, count, mode, *program);
    textures.UnbindAll();
    if (texture)
    {
        texture->Unset();
    }
}

// Records the draw into the current 2D block with a copy of the vertices.
void RecordIntoBlock(const ImmediateVertex* vertices, u32 count, u32 type, bool blend,
                     const SmartPtr<Texture>& texture, const ITextureAtlasRecord* atlasRecord)
{
    GLenum mode = GL_POINTS;
    if (!PrimitiveMode(type, mode))
    {
        DEBUG_PANIC("Unknown primitive type");
        return;
    }
    Simple2DSystem* system = Simple2DSystem::GetInstance();
    ImmediatePrimitivesState& state = ImmediatePrimitivesState::Get();
    const QUADCUSTOMVERTEX* copy = state.CopyForBlock(vertices, count, system->GetBlockCount());
    if (copy == nullptr)
    {
        return;
    }
    const int recorded = system->GetTriCacheCount();
    const int blendMode = blend ? BLENDMODE_BLEND : BLENDMODE_AUTO;
    if (atlasRecord != nullptr)
    {
        system->DrawAtlasPrimitives(atlasRecord, copy, int(count), int(type), blendMode);
    }
    else
    {
        const SmartPtr<Texture2D> texture2D(texture ? Texture2D::Cast(texture.Get())
                                                    : Texture2D::Cast(GetActiveTexture()));
        system->DrawPrimitives(texture2D, copy, int(count), int(type), blendMode);
    }
    // A full group or batch array has reported and dropped the batch: its copy is not needed.
    if (system->GetTriCacheCount() == recorded)
    {
        state.GiveBack(count);
    }
}
} // namespace

// Shared with the atlas helpers: the draw inside a 2D block of a batch that keeps its atlas record.
void RecordImmediateAtlasBatch(const ImmediateVertex* vertices, u32 count, u32 type, bool blend,
                               const ITextureAtlasRecord* atlasRecord)
{
    if (vertices == nullptr || count == 0)
    {
        return;
    }
    ImmediatePrimitivesState::Get().SetUp();
    RecordIntoBlock(vertices, count, type, blend, SmartPtr<Texture>(), atlasRecord);
}

void DrawImmediatePrimitives(const ImmediateVertex* vertices, u32 count, u32 type, bool blend, Effect* effect,
                             const SmartPtr<Texture>& texture, const EffectPropertySet* effectValues)
{
    DEBUG_ASSERT_MSG(vertices != nullptr || count == 0,
                     "DrawImmediatePrimitives> %u vertices at a null address", count);
    if (vertices == nullptr || count == 0)
    {
        return;
    }
    ImmediatePrimitivesState::Get().SetUp();

    // An effect draws at once, even inside a 2D block.
    if (effect != nullptr)
    {
        DrawWithEffect(vertices, count, type, *effect, texture, effectValues);
        return;
    }
    if (Simple2DSystem::GetInstance()->IsInStartEndBlock())
    {
        RecordIntoBlock(vertices, count, type, blend, texture, nullptr);
        return;
    }

    GLenum mode = GL_POINTS;
    if (!PrimitiveMode(type, mode))
    {
        DEBUG_PANIC("Unknown primitive type");
        return;
    }
    if (texture && texture.Get() != GetActiveTexture())
    {
        texture->Set();
    }
    DisplayManager* display = DisplayManager::GetInstance();
    display->SetGlobalColour(Colour(255, 255, 255, 255));
    const Texture* active = GetActiveTexture();
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.BindProgram(active != nullptr ? PROGRAM_UNLIT : PROGRAM_UNLIT_NOTEXTURE);
    display->SetAlphaBlend(blend || active == nullptr || active->GetInfo().HasAlpha());

    const GLES2Program* program = shaders.GetCurrentProgram();
    if (program != nullptr)
    {
        StreamAndDraw(vertices, count, mode, *program);
    }
    if (texture)
    {
        texture->Unset();
    }
}

void DrawImmediateTriangles(const ImmediateVertex* vertices, u32 count, bool blend, Effect* effect,
                            const SmartPtr<Texture>& texture)
{
    DrawImmediatePrimitives(vertices, count, IMMEDIATE_TRIANGLES, blend, effect, texture);
}

void DrawImmediateTriangleStrip(const ImmediateVertex* vertices, u32 count, bool blend, Effect* effect,
                                const SmartPtr<Texture>& texture)
{
    DrawImmediatePrimitives(vertices, count, IMMEDIATE_TRIANGLE_STRIP, blend, effect, texture);
}

u32 GetImmediateBufferIndex()
{
    return ImmediatePrimitivesState::Get().GetBufferIndex();
}

u32 GetImmediateBufferName(u32 slot)
{
    return ImmediatePrimitivesState::Get().GetBufferName(slot);
}

const ImmediateVertex* GetImmediateUnitQuad()
{
    return ImmediatePrimitivesState::Get().GetUnitQuad();
}

u32 GetImmediateBlockVertexCount()
{
    return ImmediatePrimitivesState::Get().GetBlockVertexCount();
}
} // namespace Vellum
