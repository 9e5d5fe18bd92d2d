// The upload of an effect's uniforms from a property set, shared by geometry draws and immediate draws.
#include "engine/basicgraphics/gles2/effectuniformupload.h"

#include "engine/basicgraphics/effect.h"
#include "engine/basicgraphics/effectpropertyset.h"
#include "engine/display/gles2shadermanager.h"

#include <GLES2/gl2.h>

namespace Vellum
{
namespace
{
// The texture image units every GLES2 implementation offers to fragment shaders.
constexpr u32 kGuaranteedTextureUnits = 8;
} // namespace

// The unit a texture gets is the count before the call, so a caller that needs the unit reads
// GetCount first. A full array stores nothing and leaves the count alone.
bool BoundTextures::Add(const SmartPtr<Texture2D>& texture)
{
    if (m_count == kCapacity)
    {
        return false;
    }
    m_textures[m_count++] = texture;
    return true;
}

// Needs the context the textures were bound in. After three textures it clears units 0, 1 and 2.
// The count returns to 0, so the object can serve another draw.
void BoundTextures::UnbindAll()
{
    if (m_count == 0)
    {
        return;
    }
    for (u32 unit = 0; unit < m_count; ++unit)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        // Assigning an empty pointer drops the reference now; otherwise the array would hold the
        // texture until it is overwritten or destroyed.
        m_textures[unit] = SmartPtr<Texture2D>();
    }
    m_count = 0;
    glActiveTexture(GL_TEXTURE0);
}

// The program must already be in use, since glUniform calls write to the current program. Texture
// units continue from what textures already holds.
u32 UploadEffectUniforms(Effect& effect, const EffectPropertySet& properties, const GLES2Program& program,
                         BoundTextures& textures)
{
    // -1 means the limit has not been asked for yet, so GL is queried at most once per call.
    GLint textureUnits = -1;
    u32 unbound = 0;
    const std::vector<EffectPropertyDefinition_GLES2>& definitions = effect.GetPropertyDefinitions();
    for (u32 i = 0; i < definitions.size(); ++i)
    {
        if (!definitions[i].name.IsSet())
        {
            continue;
        }
        EffectProperty* property = properties.FindProperty(definitions[i].name->c_str());
        // A uniform without a property is not written and keeps the value the program last held.
        if (property == nullptr)
        {
            continue;
        }
        const s32 location = effect.ResolveUniformLocation(i, program);
        if (location < 0)
        {
            continue;
        }
        // The property's own type picks the upload; the definition's type is not compared with it.
        switch (property->type)
        {
        case EffectPropertyType::Float:
        {
            float value = 0.0f;
            property->TryGetValue(value);
            glUniform1f(location, value);
            break;
        }
        case EffectPropertyType::Vector2:
        {
            Vector2 value = Vector2::Zero;
            property->TryGetValue(value);
            glUniform2f(location, value.x, value.y);
            break;
        }
        case EffectPropertyType::Vector3:
        {
            Vector3 value = Vector3::Zero;
            property->TryGetValue(value);
            glUniform3f(location, value.x, value.y, value.z);
            break;
        }
        case EffectPropertyType::Vector4:
        {
            Vector4 value = Vector4::Zero;
            property->TryGetValue(value);
            glUniform4f(location, value.x, value.y, value.z, value.w);
            break;
        }
        case EffectPropertyType::Matrix:
        {
            Matrix44 value = Matrix44::Identity;
            property->TryGetValue(value);
            // OpenGL ES 2 accepts only GL_FALSE for transpose, so value.m must already lie in the
            // order GL reads, column by column.
            glUniformMatrix4fv(location, 1, GL_FALSE, value.m);
            break;
        }
        case EffectPropertyType::Texture2DRef:
        {
            SmartPtr<Texture2D> texture;
            property->TryGetValue(texture);
            // An empty texture property takes no unit and does not count as unbound.
            if (!texture)
            {
                break;
            }
            // Every GLES2 context has the guaranteed units; asking GL (a stall on a threaded driver) waits
            // for a draw that needs more.
            const u32 unit = textures.GetCount();
            if (textureUnits < 0 && unit >= kGuaranteedTextureUnits)
            {
                glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &textureUnits);
            }
            // Units 0 to 7 pass without a query. With a limit of 8, unit 8 is refused; with 32,
            // units 8 to 15 pass and Add refuses the 17th texture. Add comes last, so a texture
            // refused by the limit is never stored.
            if ((unit >= kGuaranteedTextureUnits && unit >= u32(textureUnits)) || !textures.Add(texture))
            {
                ++unbound;
                break;
            }
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, texture->GetGLTextureName());
            // A sampler takes the plain unit number (0, 1, ...), not the GL_TEXTURE0 constant or
            // the texture name.
            glUniform1i(location, GLint(unit));
            break;
        }
        default:
            // Bools and 3D and cube textures have no upload here.
            break;
        }
    }
    if (textures.GetCount() > 0)
    {
        glActiveTexture(GL_TEXTURE0);
    }
    return unbound;
}
} // namespace Vellum
