// The base of the zephrane scene's two drawing materials (static and skinned meshes): the file material's
// properties, the answers the scene graph asks for (transparent, view octant), the diffuse texture, the
// shader defines of the current program and the program variables the draw feeds.
#pragma once

#include "engine/renderer/scenegraph/scenematerial.h"
#include "engine/texture/texture.h"
#include "engine/types/asciistring.h"
#include "engine/types/smartptr.h"

#include <vector>

namespace Vellum
{
class GameScene_Zephrane;
class GLES2Program;

// Created by the scene for one surface of a model, prepared at once and drawn through the scene graph.
// Every property change marks it dirty; BuildShader rebuilds the define list and the program and clears the
// flag. Render (main) thread only.
class Zephrane_CoreMaterial : public SceneMaterial
{
public:
    // The one program every core material is built from, with its own define list.
    static constexpr const char* kShaderName = "zephrane/gles2_zephrane_corematerial";

    // The program variables the draw feeds, in this order; kVariableNames holds their names.
    enum Variable
    {
        VAR_DIFFUSE_TEXTURE,
        VAR_SKYMAP,
        VAR_SUN_DIRECTION,
        VAR_SUN_COLOUR,
        VAR_SUN_BRIGHTNESS,
        VAR_SUN_SPECULAR_COLOUR,
        VAR_SPECULAR_POWER,
        VAR_SPECULAR_LEVEL,
        VAR_AMBIENT_SCALE,
        VAR_AMBIENT_COLOUR,
        VAR_MATERIAL_COLOUR,
        VAR_EYE_POSITION,
        VAR_EYE_DIRECTION,
        VAR_SCENE_AMBIENT_SCALE,
        VAR_BONE_MATRICES,
        VAR_BONE_POSITION,
        VAR_BONE_NORMAL,
        VAR_DIFFUSE_L00, // then the other eight coefficients, in the scene's order
        VAR_COUNT = VAR_DIFFUSE_L00 + 9,
    };
    static const char* const kVariableNames[VAR_COUNT];

    Zephrane_CoreMaterial() = default;
    ~Zephrane_CoreMaterial() override;
    Zephrane_CoreMaterial(const Zephrane_CoreMaterial&) = delete;
    Zephrane_CoreMaterial& operator=(const Zephrane_CoreMaterial&) = delete;

    // True when the file's alpha switch is on and the diffuse texture has alpha, or when opacity blending
    // is on with an opacity below 0.99.
    bool IsTransparent() const override;
    // False when the texture or the vertex colours carry alpha; otherwise the material's own switch. The
    // draw writes depth exactly when this is true.
    bool ReverseViewOctant() const override;

    // The leaves compose their defines, then load the program here. False (nothing loaded) when the
    // material is not dirty; false with the panic "Shader not found!" when the program cannot be built.
    virtual bool BuildShader();
    // The loaded diffuse texture (empty when the file names none or it is missing). The file name stays
    // BinModelMaterial::GetDiffuseTexture.
    SmartPtr<Texture> GetDiffuseTexture() const { return m_diffuseTexture; }
    using BinModelMaterial::SetDiffuseTexture;
    // Stores the texture (may be empty) and marks the material dirty, also when it is the same texture.
    void SetDiffuseTexture(const SmartPtr<Texture>& texture);

    // The owning scene: not owned, set by the scene right after construction.
    void SetScene(GameScene_Zephrane* scene) { m_scene = scene; }
    GameScene_Zephrane* GetScene() const { return m_scene; }
    // The defines of the current program, each once.
    const std::vector<AsciiString>& GetDefines() const { return m_defines; }
    // Owned by the shader manager; null before the first build or after a failed one.
    GLES2Program* GetProgram() const { return m_program; }
    // The location of a program variable; -1 when the program does not declare it (or there is none).
    int GetLocation(Variable variable) const { return m_locations[variable]; }

protected:
    // Appends the text unless an equal one is there.
    void AddDefine(const AsciiString& define);
    // Loads the program for the current defines and finds its variables.
    bool LoadProgram();
    // Takes the variables' locations from the program's declarations (all -1 without a loaded program: the
    // draw then looks again once the shader manager has rebuilt it).
    void FindVariables();
    // Before drawing: finds the variables again when the program was rebuilt since they were taken.
    void RefreshVariables();
    // Whether the program is still the shader manager's (it deletes programs when it clears them or loses
    // their mount). A deleted one is dropped, never used, and the material marked dirty for its next build.
    bool CheckProgram();
    // Loads the diffuse texture named by the file material (empty when there is none), then builds.
    void PrepareTextureAndShader();

    // GL side. Binds texture (or the scene's default texture in its place) to the next free unit and writes
    // the unit into the location; nothing for a negative location.
    void BindTexture(const SmartPtr<Texture>& texture, int location);
    // Unbinds every unit bound since the last call and selects unit 0 again.
    void UnbindTextures();
    // The per-draw render state, matrices, program, textures and uniforms shared by both leaves. False
    // when nothing can be drawn (no program).
    bool ApplyDrawState(SceneGraph& scene, Renderer::DrawSurface_Ref& surface);
    // Points the vertex attribute at location to floats floats, offset bytes into each stride-byte vertex of
    // the bound vertex buffer; nothing for a negative location.
    static void SetFloatAttribute(int location, int floats, int stride, size_t offset);
    // A new GL buffer for target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER) holding bytes bytes of data,
    // static; the target is left unbound. The caller owns the buffer.
    static u32 CreateStaticBuffer(u32 target, const void* data, size_t bytes);

    GameScene_Zephrane* m_scene = nullptr;
    std::vector<SmartPtr<Texture>> m_boundTextures;
    std::vector<AsciiString> m_defines;
    GLES2Program* m_program = nullptr;
    // The shader manager's key of the program, to tell whether the program still exists.
    int m_programIndex = -1;
    int m_locations[VAR_COUNT] = {};
    // The locations must be taken again once the program is loaded (it was not when they were taken).
    bool m_locationsStale = true;
    SmartPtr<Texture> m_diffuseTexture;
};
} // namespace Vellum
