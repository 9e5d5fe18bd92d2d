// The skinned core material's set-up and defines.
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"

#include "engine/display/gles2shadermanager.h"

#include <string>

namespace Vellum
{
GameScene_Zephrane_CoreMaterial_Skinmodel::GameScene_Zephrane_CoreMaterial_Skinmodel(
    const SceneMaterial& fileMaterial)
{
    fileMaterial.CopyPropertiesTo(*this);
    SetName(AsciiString(kMaterialName));
    // A name other than the default's: the program must be built.
    SetDirty(true);
}

GameScene_Zephrane_CoreMaterial_Skinmodel::VertexFormat GameScene_Zephrane_CoreMaterial_Skinmodel::MakeVertex(
    const Vector3T<float>& position, const Vector3T<float>& normal, const float* weights, const s32* slots,
    s32 count, const Vector4T<float>& colour, const Vector2T<float>& uv)
{
    VertexFormat vertex = {{position.x, position.y, position.z},
                           {normal.x, normal.y, normal.z},
                           {0.0f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 0.0f},
                           {colour.x, colour.y, colour.z, colour.w},
                           {uv.x, uv.y}};
    for (s32 i = 0; i < count && i < 3; ++i)
    {
        vertex.weights[i] = weights[i];
        vertex.slots[i] = float(slots[i]);
    }
    return vertex;
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::Prepare()
{
    PrepareTextureAndShader();
}

bool GameScene_Zephrane_CoreMaterial_Skinmodel::BuildShader()
{
    if (!IsDirty())
    {
        return false;
    }
    SetDirty(false);
    m_defines.clear();
    if (m_boneWeightsUsed > 0)
    {
        AddDefine(AsciiString("USE_SKINNING"));
        AddDefine(AsciiString(("BONEWEIGHTS_USED_" + std::to_string(m_boneWeightsUsed)).c_str()));
    }
    if (GetDiffuseTexture())
    {
        AddDefine(AsciiString("USE_DIFFUSE_TEXTURE"));
    }
    const int bones = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
    AddDefine(AsciiString(("MAX_BONES_TOTAL " + std::to_string(bones)).c_str()));
    if (double(GetSelfIlluminationLevel()) < 0.01)
    {
        AddDefine(AsciiString("USE_IMAGE_BASED_LIGHTING"));
    }
    if (double(GetSpecularLevel()) > 0.01)
    {
        AddDefine(AsciiString("USE_SPECULAR"));
    }
    return Zephrane_CoreMaterial::BuildShader();
}
} // namespace Vellum
