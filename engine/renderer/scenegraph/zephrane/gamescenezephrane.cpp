// The zephrane scene: its lighting set-up, its model lists and its frame.
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"

#include "engine/debug/debugoutput.h"
#include "engine/debug/debugreport.h"
#include "engine/display/vellumcamera.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranelightingimage.h"
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturemanager.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Holds the models and lighting of a 3D scene and turns them into one scene graph frame per Draw.
// Init loads the sky maps, derives the light coefficients and makes the fallback texture. Adding a
// model hangs a new core material on each of its surfaces, tied back to this scene. Update then
// advances the animated models, and Draw hands the camera and both model lists to the scene graph.
// The lists must not change while either of those walks them.
const char* const kAddedTwice =
    "Error - you added the same model to the scene twice.  You probably didn't mean to "
    "do this.  Create a new instance each time.";

// Compares addresses, so two instances made from the same model file count as different models and
// can both be in the scene.
template <typename T> bool Contains(const std::vector<SmartPtr<T>>& list, const T* model)
{
    return std::any_of(list.begin(), list.end(),
                       [model](const SmartPtr<T>& entry) { return entry.Get() == model; });
}

// Erases the first entry that is model; false when there is none.
template <typename T> bool EraseFirst(std::vector<SmartPtr<T>>& list, const T* model)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [model](const SmartPtr<T>& entry) { return entry.Get() == model; });
    if (found == list.end())
    {
        return false;
    }
    // Erasing shifts the later entries down, which keeps their order, and gives up the list's
    // reference to the model.
    list.erase(found);
    return true;
}
} // namespace

GameScene_Zephrane::GameScene_Zephrane(const AsciiString& diffuseSkymapName,
                                       const AsciiString& specularSkymapName, float shScale)
    : m_lights(kLightCount), m_diffuseSkymapName(diffuseSkymapName), m_specularSkymapName(specularSkymapName),
      m_shScale(shScale)
{
    // m_lights already has its three entries here, as SetLight writes into existing ones.
    // Directions may have any length: (2, -1, -0.5) has length about 2.29 and is stored as about
    // (0.87, -0.44, -0.22).
    SetLight(0, Vector3T<float>(0.0f, 1.0f, -1.0f), Colour(255, 255, 240, 0), 1.0f);
    SetLight(1, Vector3T<float>(2.0f, -1.0f, -0.5f), Colour(200, 200, 255, 0), 1.0f);
    SetLight(2, Vector3T<float>(-2.0f, -1.0f, -0.5f), Colour(220, 220, 255, 0), 1.0f);
}

GameScene_Zephrane::~GameScene_Zephrane()
{
    // Runs before any member is destroyed, so the scene drops its texture references before the
    // model lists release their models.
    m_diffuseSkymap = SmartPtr<Texture2D>();
    m_specularSkymap = SmartPtr<Texture2D>();
    m_defaultTexture = SmartPtr<Texture2D>();
}

void GameScene_Zephrane::SetLight(u32 index, const Vector3T<float>& direction, ::Colour colour,
                                  float brightness)
{
    // Valid indices are 0 to 2. The index is unsigned, so a negative argument arrives as a huge
    // value and is refused here as well.
    if (index >= m_lightCount)
    {
        DEBUG_ASSERT_MSG(index < m_lightCount, "GameScene_Zephrane::SetLight> There is no light %u.", index);
        return;
    }
    GameScene_Zephrane_DirectionalLight& light = m_lights[index];
    light.Direction = Normalised(direction);
    light.Colour = colour;
    light.SpecularColour = colour;
    light.Brightness = brightness;
}

void GameScene_Zephrane::Init()
{
    TextureManager& textures = TextureManager::GetInstance();
    m_diffuseSkymap = Texture2D::Cast(textures.Load(m_diffuseSkymapName.c_str()));
    m_specularSkymap = Texture2D::Cast(textures.Load(m_specularSkymapName.c_str()));

    DebugPrint("Building SH Maps..\n");
    // Without a diffuse map the coefficients stay null, so readers of GetSHCoefficients have to
    // allow for that.
    if (m_diffuseSkymap)
    {
        // The builder holds its sums for one image only.
        auto builder = std::make_unique<GameScene_Zephrane_LightingImage>();
        // The scale has to be set before Load, which returns the finished coefficients; the scene
        // then owns the array.
        builder->SetScale(m_shScale);
        m_shCoefficients = builder->Load(m_diffuseSkymapName);
    }
    DebugPrint("SH Maps Done\n");

    TexturePixelFormat format = {};
    format.compression = u8(TextureCompression::Raw);
    format.compressionSettings = 0;
    // One 32-bit word as four 1-byte groups: stored blue, green, red, alpha, read as alpha, red, green, blue.
    format.numberFormat = TextureNumberFormat::MakeInteger(1, 4);
    format.channels[0] = TextureChannel::Make(TextureChannelType::Alpha, 8);
    format.channels[1] = TextureChannel::Make(TextureChannelType::Red, 8);
    format.channels[2] = TextureChannel::Make(TextureChannelType::Green, 8);
    format.channels[3] = TextureChannel::Make(TextureChannelType::Blue, 8);
    const TextureInfo info(TextureInfo::TT_2D, format, 1, 1, 1, 1);
    // The single texel has four 8-bit channels, 4 bytes in all, which is exactly the size of this
    // word.
    const u32 texel = kDefaultTexel.GetRGBA();
    SmartPtr<TextureSource> source(
        new MemoryBlockTextureSource(info, &texel, sizeof(texel), kDefaultTextureName));
    m_defaultTexture = Texture2D::Cast(textures.LoadFromSource(kDefaultTextureName, source));
}

void GameScene_Zephrane::AddSkinModel(const SmartPtr<GameSkinModel>& model)
{
    if (!model)
    {
        DEBUG_ASSERT_MSG(model, "GameScene_Zephrane::AddSkinModel> A null model cannot join the scene.");
        return;
    }
    if (Contains(m_skinModels, model.Get()))
    {
        DEBUG_LOG(kAddedTwice);
        return;
    }
    // Both refusals come before this point, so a rejected model leaves the list and its surfaces
    // untouched.
    m_skinModels.push_back(model);
    for (GameSkinModel_DrawSurf& surface : model->GetDrawSurfaces())
    {
        // A surface without a file material still gets a core material, built from default
        // properties.
        auto material =
            surface.fileMaterial != nullptr
                ? std::make_unique<GameScene_Zephrane_CoreMaterial_Skinmodel>(*surface.fileMaterial)
                : std::make_unique<GameScene_Zephrane_CoreMaterial_Skinmodel>(SceneMaterial());
        material->SetScene(this);
        // The material keeps this address, so the model's surfaces must stay where they are in
        // memory for as long as the material is used.
        material->SetSurface(&surface);
        // Has to precede Prepare, because BuildShader picks the skinning defines from this count.
        material->SetBoneWeightsUsed(model->GetBoneWeightsUsed(surface.meshIndex));
        // The move below empties the unique_ptr, so the plain pointer is what Prepare is called
        // through; the surface owns the material from then on.
        GameScene_Zephrane_CoreMaterial_Skinmodel* prepared = material.get();
        surface.coreMaterial = std::move(material);
        prepared->Prepare();
    }
}

void GameScene_Zephrane::AddBinModel(const SmartPtr<GameBinModel>& model)
{
    if (!model)
    {
        DEBUG_ASSERT_MSG(model, "GameScene_Zephrane::AddBinModel> A null model cannot join the scene.");
        return;
    }
    if (Contains(m_binModels, model.Get()))
    {
        DEBUG_LOG(kAddedTwice);
        return;
    }
    m_binModels.push_back(model);
    // Same steps as for an animated model, with no bone weight count to pass on. Scene and surface
    // are set before Prepare here too.
    for (GameBinModel_DrawSurf& surface : model->GetSurfaces())
    {
        auto material = surface.m_sourceMaterial != nullptr
                            ? std::make_unique<Zephrane_CoreMaterial_Static>(*surface.m_sourceMaterial)
                            : std::make_unique<Zephrane_CoreMaterial_Static>(BinModelMaterial());
        material->SetScene(this);
        material->SetSurface(&surface);
        Zephrane_CoreMaterial_Static* prepared = material.get();
        surface.m_renderMaterial = std::move(material);
        prepared->Prepare();
    }
}

void GameScene_Zephrane::RemoveSkinModel(const SmartPtr<GameSkinModel>& model)
{
    // The removal itself happens inside this condition: a null model stops at the first test, and
    // only a failed search reaches the report.
    if (model && !EraseFirst(m_skinModels, model.Get()))
    {
        DEBUG_PANIC("Did not find model %s in the current render list to be removed from the game world",
                    model->GetSkinModelFile().GetName().c_str());
    }
}

void GameScene_Zephrane::RemoveBinModel(const SmartPtr<GameBinModel>& model)
{
    if (model && !EraseFirst(m_binModels, model.Get()))
    {
        DEBUG_PANIC("Did not find model %s in the current render list to be removed from the game world",
                    model->GetFile().GetName().c_str());
    }
}

void GameScene_Zephrane::Update(float dt)
{
    // Summed as double because a float near 262144 seconds moves in steps of 1/32, coarser than a
    // frame of 1/60 second.
    m_elapsedTime += double(dt);
    // Walks backwards so that erasing entry i moves only entries already visited. With three
    // models i takes 2, 1, 0; with none the test fails before i is used.
    for (size_t i = m_skinModels.size(); i-- > 0;)
    {
        if (!m_skinModels[i])
        {
            m_skinModels.erase(m_skinModels.begin() + std::ptrdiff_t(i));
            continue;
        }
        m_skinModels[i]->Update(dt);
    }
}

void GameScene_Zephrane::Draw()
{
    if (m_camera == nullptr)
    {
        DEBUG_ASSERT_MSG(m_camera != nullptr,
                         "GameScene_Zephrane::Draw> The scene has no camera to draw with.");
        return;
    }
    SceneCameraInfo camera;
    camera.view = m_camera->GetView().ToMatrix44();
    camera.projection = m_camera->GetProjection();
    // The offset moves the eye but not the view direction. With position (0, 0, 10), offset (1, 0,
    // 0) and the target at the origin, the eye is (1, 0, 10) and the direction (0, 0, -10), passed
    // on unnormalised.
    camera.eyePosition = m_camera->GetPosition() + m_camera->GetOffset();
    camera.viewDirection = m_camera->GetTarget() - m_camera->GetPosition();
    camera.nearValue = m_camera->GetNear();
    camera.farValue = m_camera->GetFar();

    // Begin forgets the previous frame's surfaces, so it has to come before the first model adds
    // its own, and Render after the last.
    m_sceneGraph.Begin(camera);
    // The order of these two loops shows on screen order: opaque surfaces are drawn as they
    // arrive, so those of animated models precede those of static ones.
    for (const SmartPtr<GameSkinModel>& model : m_skinModels)
    {
        model->AddToSceneGraph(m_sceneGraph);
    }
    for (const SmartPtr<GameBinModel>& model : m_binModels)
    {
        model->AddToScene(m_sceneGraph);
    }
    m_sceneGraph.Render();
}
} // namespace Vellum
