// The core materials' shared GL side: texture units, render state, matrices and the uniforms of one draw.
#include "engine/renderer/scenegraph/zephrane/zephranecorematerial.h"

#include "engine/display/displaymanager.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/scenegraph/drawsurfaceref.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"

#include <GLES2/gl2.h>

namespace Vellum
{
namespace
{
// Uniform writes skip a variable the program does not have.
void Uniform1f(int location, float value)
{
    if (location >= 0)
    {
        glUniform1f(location, value);
    }
}

void Uniform3f(int location, const Vector3T<float>& value)
{
    if (location >= 0)
    {
        glUniform3f(location, value.x, value.y, value.z);
    }
}

void Uniform4f(int location, float x, float y, float z, float w)
{
    if (location >= 0)
    {
        glUniform4f(location, x, y, z, w);
    }
}
} // namespace

// Gives the texture the next free unit, which is the number of textures bound so far in this draw.
// A variable the program lacks uses no unit: if the diffuse sampler is missing, the skymap gets
// unit 0 instead of 1.
void Zephrane_CoreMaterial::BindTexture(const SmartPtr<Texture>& texture, int location)
{
    if (location < 0)
    {
        return;
    }
    SmartPtr<Texture> bound = texture;
    // An absent texture is replaced by the scene's default one. Without a scene the name stays 0
    // and the unit is bound to no texture.
    if (!bound && m_scene != nullptr)
    {
        bound = SmartPtr<Texture>(m_scene->GetDefaultTexture().Get());
    }
    const int unit = int(m_boundTextures.size());
    // The list also holds a reference to the texture until UnbindTextures clears it.
    m_boundTextures.push_back(bound);
    // Unit 0 is taken to be active already, which UnbindTextures sees to after each draw.
    if (unit != 0)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    }
    u32 name = 0;
    if (bound)
    {
        // A texture not yet on the GPU uploads into the unit just selected.
        if (bound->GetGLName() == 0)
        {
            bound->Upload();
        }
        name = bound->GetGLName();
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glUniform1i(location, unit);
}

// Has to follow every draw that called ApplyDrawState. Clearing the list restarts the unit
// numbering; otherwise the next draw's first texture would go to unit 2 after a draw that used
// two.
void Zephrane_CoreMaterial::UnbindTextures()
{
    for (size_t i = 0; i < m_boundTextures.size(); ++i)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    m_boundTextures.clear();
}

void Zephrane_CoreMaterial::SetFloatAttribute(int location, int floats, int stride, size_t offset)
{
    if (location >= 0)
    {
        // With an array buffer bound, GL reads the pointer argument as a byte offset into that
        // buffer, hence the cast.
        glVertexAttribPointer(GLuint(location), GLint(floats), GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<const void*>(offset));
    }
}

// Leaves nothing bound to the target, so a caller that goes on to draw must bind the returned
// buffer itself. The caller also has to delete it.
u32 Zephrane_CoreMaterial::CreateStaticBuffer(u32 target, const void* data, size_t bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GLenum(target), buffer);
    glBufferData(GLenum(target), GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(GLenum(target), 0);
    return buffer;
}

// Returns false before changing any state when the program is missing or not loaded. The caller
// must already have bound its vertex buffer, and sets its attributes and draws only after true.
bool Zephrane_CoreMaterial::ApplyDrawState(SceneGraph& scene, Renderer::DrawSurface_Ref& surface)
{
    if (m_program == nullptr || !m_program->IsLoaded())
    {
        return false;
    }
    RefreshVariables();

    DisplayManager* display = DisplayManager::GetInstance();
    display->SetCullMode(IsTwoSided() ? CULL_NONE : CULL_CCW);
    display->SetDepthTest(true);
    if (IsTransparent())
    {
        display->SetAlphaBlend(true);
        display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    }
    else
    {
        display->SetAlphaBlend(false);
    }
    // Depth writing follows the sorting answer: materials with the alpha blend flag or vertex
    // alpha are tested against the depth buffer but do not write to it. For the rest the base
    // class decides.
    display->SetDepthWrite(ReverseViewOctant());

    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.SetProjectionMatrix(scene.GetProjection());
    shaders.SetViewMatrix(scene.GetView());
    shaders.SetWorldMatrix(surface.m_world);
    display->SetGlobalColour(Colour::White);
    // glUniform calls act on the program in use, so this must come before the textures and
    // uniforms below.
    shaders.BindProgram(m_program->GetIndex());

    BindTexture(GetDiffuseTexture(), m_locations[VAR_DIFFUSE_TEXTURE]);
    BindTexture(m_scene != nullptr ? SmartPtr<Texture>(m_scene->GetSpecularSkymap().Get())
                                   : SmartPtr<Texture>(),
                m_locations[VAR_SKYMAP]);

    // A material without a scene uses the neutral factor 1.
    Uniform1f(m_locations[VAR_SCENE_AMBIENT_SCALE], m_scene != nullptr ? m_scene->GetAmbientScale() : 1.0f);
    Uniform3f(m_locations[VAR_EYE_POSITION], scene.GetEyePosition());
    Uniform3f(m_locations[VAR_EYE_DIRECTION], scene.GetViewDirection());
    Uniform1f(m_locations[VAR_SPECULAR_LEVEL], GetSpecularLevel());
    Uniform1f(m_locations[VAR_SPECULAR_POWER], GetGlossLevel());
    Uniform1f(m_locations[VAR_AMBIENT_SCALE], GetAmbientLevel());
    const Vector3T<float>& diffuse = GetDiffuseColour();
    // The opacity travels as the fourth component of the material colour.
    Uniform4f(m_locations[VAR_MATERIAL_COLOUR], diffuse.x, diffuse.y, diffuse.z, GetOpacity());
    Uniform3f(m_locations[VAR_AMBIENT_COLOUR], GetAmbientColour());
    const Vector3T<float>* coefficients = m_scene != nullptr ? m_scene->GetSHCoefficients() : nullptr;
    // The first coefficient's variable decides whether the program takes environment light at all;
    // the others are still tested one by one.
    if (m_locations[VAR_DIFFUSE_L00] >= 0)
    {
        // Materials with equal defines share a program, and a program keeps its uniforms: a scene without
        // coefficients writes zeros (no environment light) rather than draw with another scene's light.
        static const Vector3T<float> kNoLight[9] = {};
        const Vector3T<float>* values = coefficients != nullptr ? coefficients : kNoLight;
        for (int i = 0; i < 9; ++i)
        {
            // The nine variables must stay consecutive and in the order of the coefficient array:
            // i = 4 writes values[4] to the variable for L2-2.
            const int location = m_locations[VAR_DIFFUSE_L00 + i];
            if (location >= 0)
            {
                // Reads three floats starting at x, so x, y and z must lie next to each other in
                // memory.
                glUniform3fv(location, 1, &values[i].x);
            }
        }
    }
    return true;
}
} // namespace Vellum
