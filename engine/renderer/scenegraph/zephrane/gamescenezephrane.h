// The 3D scene of the renderer's scene module: the lighting environment its core materials read (two sky
// maps, nine spherical-harmonic light coefficients from the diffuse sky map, an ambient scale, a default
// texture and three directional lights), the animated and static models it draws, and the scene graph that
// collects and draws their surfaces.
//
// Use: construct with the sky-map names, Init once (with a GL context), add and remove models between frames,
// Update and Draw every frame with a camera set. Main (render) thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/renderer/scenegraph/gamebinmodel.h"
#include "engine/renderer/scenegraph/gameskinmodel.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/texture/texture2d.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

#include <memory>
#include <vector>

namespace Vellum
{
class VellumCamera;

struct GameScene_Zephrane_DirectionalLight
{
    // Normalised when set.
    Vector3T<float> Direction;
    ::Colour Colour;
    // Set to the same value as Colour.
    ::Colour SpecularColour;
    float Brightness = 1.0f;
};

class GameScene_Zephrane
{
public:
    static constexpr const char* kDefaultTextureName = "zephraneDefaultTex";
    // The default texture's one texel: opaque magenta, so a surface missing its texture stands out.
    static constexpr Colour kDefaultTexel = Colour(255, 0, 255, 255);
    static constexpr u32 kLightCount = 3;
    static constexpr u32 kCoefficientCount = 9;

    // Names and defaults only (three default lights, ambient scale 1, no camera); nothing is loaded.
    // shScale multiplies every light coefficient when Init builds them.
    GameScene_Zephrane(const AsciiString& diffuseSkymapName, const AsciiString& specularSkymapName,
                       float shScale);
    ~GameScene_Zephrane();
    GameScene_Zephrane(const GameScene_Zephrane&) = delete;
    GameScene_Zephrane& operator=(const GameScene_Zephrane&) = delete;

    // Loads both sky maps (a missing one stays null), builds the light coefficients from the diffuse one
    // when it loaded, and creates the default texture. Call once, with the GL context current.
    void Init();

    // Adds the model at the end of its list and gives each of its surfaces a new core material (replacing,
    // and deleting, one it had). A model already in the list is logged and not added again; a null model is
    // reported and refused.
    void AddSkinModel(const SmartPtr<GameSkinModel>& model);
    void AddBinModel(const SmartPtr<GameBinModel>& model);
    // Takes the model out of its list, keeping the others' order; its surfaces keep their materials. A null
    // model is ignored; one not in the list is reported and nothing changes.
    void RemoveSkinModel(const SmartPtr<GameSkinModel>& model);
    void RemoveBinModel(const SmartPtr<GameBinModel>& model);

    // Advances the elapsed time and every animated model (last to first) by dt seconds.
    void Update(float dt);
    // Draws every model through the camera: animated models first, then static ones, in the scene graph's
    // order. Needs a camera; without one it is reported and nothing is drawn.
    void Draw();

    // The camera is not owned; it must outlive its use here.
    void SetCamera(VellumCamera* camera) { m_camera = camera; }
    VellumCamera* GetCamera() const { return m_camera; }
    double GetElapsedTime() const { return m_elapsedTime; }
    const std::vector<GameScene_Zephrane_DirectionalLight>& GetLights() const { return m_lights; }
    // Sets one light's direction (normalised here), colour and specular colour (both as given) and
    // brightness.
    void SetLight(u32 index, const Vector3T<float>& direction, Colour colour, float brightness);
    const std::vector<SmartPtr<GameSkinModel>>& GetSkinModels() const { return m_skinModels; }
    const std::vector<SmartPtr<GameBinModel>>& GetBinModels() const { return m_binModels; }
    float GetAmbientScale() const { return m_ambientScale; }
    void SetAmbientScale(float scale) { m_ambientScale = scale; }
    const SmartPtr<Texture2D>& GetDefaultTexture() const { return m_defaultTexture; }
    const SmartPtr<Texture2D>& GetDiffuseSkymap() const { return m_diffuseSkymap; }
    const SmartPtr<Texture2D>& GetSpecularSkymap() const { return m_specularSkymap; }
    // The nine coefficients (red, green, blue each) in the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21,
    // L22; null until Init built them. Owned by the scene.
    const Vector3T<float>* GetSHCoefficients() const { return m_shCoefficients.get(); }
    SceneGraph& GetSceneGraph() { return m_sceneGraph; }

private:
    u32 m_lightCount = kLightCount;
    double m_elapsedTime = 0.0;
    std::vector<GameScene_Zephrane_DirectionalLight> m_lights;
    std::vector<SmartPtr<GameSkinModel>> m_skinModels;
    std::vector<SmartPtr<GameBinModel>> m_binModels;
    float m_ambientScale = 1.0f;
    VellumCamera* m_camera = nullptr;
    SmartPtr<Texture2D> m_defaultTexture;
    SceneGraph m_sceneGraph;
    AsciiString m_diffuseSkymapName;
    AsciiString m_specularSkymapName;
    SmartPtr<Texture2D> m_diffuseSkymap;
    SmartPtr<Texture2D> m_specularSkymap;
    std::unique_ptr<Vector3T<float>[]> m_shCoefficients;
    float m_shScale;
};
} // namespace Vellum
