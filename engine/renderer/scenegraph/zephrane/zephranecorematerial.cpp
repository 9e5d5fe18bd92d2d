// The core material's answers to the scene graph, its texture and its program's defines and variables.
#include "engine/renderer/scenegraph/zephrane/zephranecorematerial.h"

#include "engine/debug/debugreport.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/texture/texturemanager.h"

namespace Vellum
{
// Holds what the core materials share: which program they use, where its variables are, and how
// they blend. LoadProgram asks the shader manager for a program with the collected defines, and
// FindVariables matches its variables against these names, whose order must be that of the VAR_
// indices. CheckProgram and RefreshVariables keep this valid from draw to draw, dropping a
// replaced program and repeating the lookup once a program has loaded. Defines must be added
// before the program is loaded to have an effect on it.
const char* const Zephrane_CoreMaterial::kVariableNames[VAR_COUNT] = {
    "IN_texture_diffuse",
    "IN_texture_skymap_specular",
    "IN_scene_sunlight_dir",
    "IN_scene_sunlight_colour",
    "IN_scene_sunlight_brightness",
    "IN_scene_sunlight_specularcolour",
    "IN_material_specpow",
    "IN_material_speclevel",
    "IN_material_ambientscale",
    "IN_material_ambientcolour",
    "IN_material_colour",
    "IN_scene_eye_pos",
    "IN_scene_eye_dir",
    "IN_scene_ambientscale",
    "IN_bone_mats",
    "IN_bone_pos0",
    "IN_bone_norm0",
    "IN_diffuse_L00",
    "IN_diffuse_L1m1",
    "IN_diffuse_L10",
    "IN_diffuse_L11",
    "IN_diffuse_L2m2",
    "IN_diffuse_L2m1",
    "IN_diffuse_L20",
    "IN_diffuse_L21",
    "IN_diffuse_L22",
};

Zephrane_CoreMaterial::~Zephrane_CoreMaterial() = default;

// Either cause is enough: the blend flag with a texture that has alpha, or the opacity flag with
// an opacity under 0.99. An opacity of 0.995 still counts as opaque.
bool Zephrane_CoreMaterial::IsTransparent() const
{
    if (IsAlphaBlend() && m_diffuseTexture && m_diffuseTexture->GetInfo().HasAlpha())
    {
        return true;
    }
    return IsOpacityBlend() && GetOpacity() < 0.99f;
}

// The flag alone decides here, whatever the texture holds. ApplyDrawState also uses the answer to
// switch depth writing.
bool Zephrane_CoreMaterial::ReverseViewOctant() const
{
    if (IsAlphaBlend() || HasVertexAlpha())
    {
        return false;
    }
    return SceneMaterial::ReverseViewOctant();
}

bool Zephrane_CoreMaterial::BuildShader()
{
    return LoadProgram();
}

void Zephrane_CoreMaterial::SetDiffuseTexture(const SmartPtr<Texture>& texture)
{
    m_diffuseTexture = texture;
    SetDirty(true);
}

// A define already in the list is dropped, so adding it twice does not change the set the program
// is requested with.
void Zephrane_CoreMaterial::AddDefine(const AsciiString& define)
{
    for (const AsciiString& existing : m_defines)
    {
        if (existing.Equals(define))
        {
            return;
        }
    }
    m_defines.push_back(define);
}

bool Zephrane_CoreMaterial::LoadProgram()
{
    m_program = GLES2ShaderManager::GetInstance().LoadProgram(kShaderName, PROGRAM_NEW, &m_defines);
    // Kept beside the pointer so that CheckProgram can ask the manager what this slot holds now.
    m_programIndex = m_program != nullptr ? int(m_program->GetIndex()) : -1;
    if (m_program == nullptr)
    {
        DEBUG_PANIC("Shader not found!");
        // With no program this sets all locations to -1, so none from an earlier program stays in
        // use.
        FindVariables();
        return false;
    }
    FindVariables();
    return true;
}

void Zephrane_CoreMaterial::FindVariables()
{
    for (int& location : m_locations)
    {
        location = -1;
    }
    // A program that has not finished loading leaves the mark set, and RefreshVariables tries
    // again on a later draw.
    m_locationsStale = m_program == nullptr || !m_program->IsLoaded();
    if (m_locationsStale)
    {
        return;
    }
    for (const GLES2Uniform& declaration : m_program->GetUniforms())
    {
        for (int v = 0; v < VAR_COUNT; ++v)
        {
            // Variables with no entry in the table are passed over, and entries the program lacks
            // keep -1, which the uniform and attribute writers skip.
            if (declaration.name == kVariableNames[v])
            {
                m_locations[v] = declaration.location;
                break;
            }
        }
    }
}

void Zephrane_CoreMaterial::RefreshVariables()
{
    if (m_locationsStale && m_program != nullptr && m_program->IsLoaded())
    {
        FindVariables();
    }
}

bool Zephrane_CoreMaterial::CheckProgram()
{
    if (m_program == nullptr)
    {
        return false;
    }
    // The manager may have replaced or removed the program since it was loaded. The stale pointer
    // is then dropped, and draws are refused until LoadProgram has run again.
    if (GLES2ShaderManager::GetInstance().GetProgram(PROGRAM_INDEX(m_programIndex)) != m_program)
    {
        m_program = nullptr;
        m_locationsStale = true;
        SetDirty(true);
        return false;
    }
    return true;
}

void Zephrane_CoreMaterial::PrepareTextureAndShader()
{
    const AsciiString& name = BinModelMaterial::GetDiffuseTexture();
    if (!name.IsEmpty())
    {
        SetDiffuseTexture(TextureManager::GetInstance().Load(name.c_str()));
    }
    else
    {
        // An empty name clears a texture set earlier, and the draw falls back to the scene's
        // default.
        SetDiffuseTexture(SmartPtr<Texture>());
    }
    BuildShader();
}
} // namespace Vellum
