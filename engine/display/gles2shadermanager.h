// The one owner of OpenGL ES 2 shader programs: finds a program's sources by name under "shaders/gles2/",
// compiles and links them with optional #define lines, records their attribute and uniform declarations,
// keeps the programs by index and binds one at a time with the engine's matrices and colour.
#pragma once

#include "engine/resources/gles2contextlistener.h"
#include "engine/containers/matrix.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vellum
{
class IFileSystem;

// The key of a program.
enum PROGRAM_INDEX : int
{
    PROGRAM_NONE = -1,
    PROGRAM_UNLIT = 0,           // "gles1_vertex_unlit": textured, vertex colour
    PROGRAM_UNLIT_NOTEXTURE = 2, // "gles1_vertex_unlit_notexture": vertex colour only
    PROGRAM_SIMPLE2D = 3,        // "gles1_vertex_simple2d": the 2D batch renderer's quads
    PROGRAM_NEW = 4,             // asks LoadProgram for a newly allocated index (5, 6, ...)
};

// One attribute or uniform declaration found in a program's sources.
struct GLES2Uniform
{
    std::string type;  // the GLSL type word as written ("mat4", "vec3", "sampler2D")
    std::string name;  // the declared name, without an array size
    int location = -1; // -1 until linked, or when the linker removed it
    bool isAttribute = false;
};

// A linked program with the locations of the engine's standard attributes and uniforms (-1 when absent).
// Created and owned by the shader manager; a program stays valid until ClearPrograms or the manager's
// destruction (a context rebuild, or its next use after the removal of a mount its sources were read from,
// builds it again in place).
class GLES2Program
{
public:
    GLES2Program(const char* name, PROGRAM_INDEX index, const std::vector<AsciiString>* defines);
    ~GLES2Program();
    GLES2Program(const GLES2Program&) = delete;
    GLES2Program& operator=(const GLES2Program&) = delete;

    // Finds, compiles and links the two sources and remembers the mounts they were read from; true when the
    // program is ready. Needs a current context.
    bool Load();
    // Deletes the GL program and shaders, forgets the mounts, empties the declarations and clears bound.
    void Release();
    // Forgets the GL names without calling GL (the context is gone, or the driver may no longer be called).
    void ForgetGL();
    // Makes the program current and enables the vertex arrays of the standard attributes it declares.
    void Use();
    // Unbinds it and disables those arrays.
    void Unuse();
    // Uploads the sampler unit (force only), the display manager's global colour (always, as 0 to 255) and
    // every matrix that differs from the last one uploaded by any program (all of them when force). Each
    // upload to a program that is not bound is reported and made anyway.
    void ApplyUniforms(bool force);
    // Asks GL anew on every call; -1 when the program has no such uniform.
    int GetUniformLocation(const char* name) const;

    PROGRAM_INDEX GetIndex() const { return m_index; }
    const std::string& GetName() const { return m_name; }
    const std::vector<AsciiString>& GetDefines() const { return *m_defines; }
    const std::vector<GLES2Uniform>& GetUniforms() const { return m_uniforms; }
    bool IsBound() const { return m_bound; }
    bool IsLoaded() const { return m_program != kNoName; }
    // The GL program name (kNoName when not loaded).
    u32 GetProgramName() const { return m_program; }
    // True when the last successful Load read a source from fs (compared by address only; never
    // dereferenced).
    bool ReadsFrom(const IFileSystem* fs) const
    {
        return fs != nullptr && (fs == m_vertexSource || fs == m_fragmentSource);
    }
    int GetPositionAttrib() const { return m_positionAttrib; }
    int GetNormalAttrib() const { return m_normalAttrib; }
    int GetTangentAttrib() const { return m_tangentAttrib; }
    int GetBitangentAttrib() const { return m_bitangentAttrib; }
    int GetVertexColourAttrib() const { return m_vertexColourAttrib; }
    int GetUVAttrib() const { return m_uvAttrib; }
    int GetBoneWeightsAttrib() const { return m_boneWeightsAttrib; }
    int GetBoneIndicesAttrib() const { return m_boneIndicesAttrib; }
    int GetDisplayColourUniform() const { return m_displayColourUniform; }

    static constexpr u32 kNoName = 0xFFFFFFFFu;

    // Compiles one stage from a source file read through the file layer, with one "#define <text>" line per
    // define in front; on success appends the source's attribute and uniform declarations. False (with the
    // compile log) when the file cannot be read, is empty or does not compile; shader keeps the GL name.
    // sourceFileSystem, when given, receives the file system the file was read from (null when it was not
    // opened).
    static bool CompileShader(u32& shader, const char* path, u32 type,
                              std::vector<GLES2Uniform>& declarations,
                              const std::vector<AsciiString>* defines,
                              IFileSystem** sourceFileSystem = nullptr);
    // The declarations of a source text: lines beginning "uniform" or "attribute", with an optional
    // precision word, then the type and the name (cut at '['); ';' counts as a blank.
    static void ScanDeclarations(const char* text, std::vector<GLES2Uniform>& declarations);

private:
    friend class GLES2ShaderManager;

    struct CompiledStages;

    // The steps of Load: log what is asked for; compile both stages from the first candidate source pair
    // where both compile (under shaders/gles2/<shader folder>, shaders/gles2, shaders/gles2/common, then the
    // bare name); link them and take the program, its stages and declarations.
    void LogLoadRequest() const;
    bool CompileFirstCandidate(CompiledStages& stages) const;
    // False, nothing kept, when the pair under base is missing or a stage does not compile.
    bool CompileCandidate(const std::string& base, CompiledStages& stages) const;
    bool LinkStages(CompiledStages& stages);
    void LocateVariables();
    void ForEachStandardAttribute(void (*action)(unsigned int location)) const;

    PROGRAM_INDEX m_index;
    std::string m_name;
    u32 m_vertexShader = kNoName;
    u32 m_fragmentShader = kNoName;
    u32 m_program = kNoName;
    // The mounts the sources were last read from; addresses only, the manager drops the program before
    // either is destroyed.
    const IFileSystem* m_vertexSource = nullptr;
    const IFileSystem* m_fragmentSource = nullptr;
    bool m_bound = false;
    std::vector<GLES2Uniform> m_uniforms;
    int m_positionAttrib = -1;
    int m_normalAttrib = -1;
    int m_tangentAttrib = -1;
    int m_bitangentAttrib = -1;
    int m_vertexColourAttrib = -1;
    int m_uvAttrib = -1;
    int m_displayColourUniform = -1;
    int m_diffuseTextureUniform = -1;
    int m_viewMatrixUniform = -1;
    int m_projectionMatrixUniform = -1;
    int m_textureMatrixUniform = -1;
    int m_worldMatrixUniform = -1;
    int m_worldMatrixRotUniform = -1;
    int m_boneWeightsAttrib = -1;
    int m_boneIndicesAttrib = -1;
    std::unique_ptr<std::vector<AsciiString>> m_defines; // the define texts it was built with
};

// Render (main) thread only, with the GL context current. The first GetInstance must come after a context
// exists: the constructor reads the device's limits (the display manager's start-up makes that first call).
// When the file-system manager removes a mount that sources came from, the programs read from it release
// their GL objects (and are unbound when current) but keep their indices: the next LoadProgram or
// BindProgram of such a program builds it again from wherever its sources are found then.
class GLES2ShaderManager : public GLES2ContextListener
{
public:
    static constexpr int kMinVertexUniformVectors = 128;
    static constexpr int kMaxVertexUniformVectors = 304;
    static constexpr int kMinTotalBones = 9;

    static GLES2ShaderManager& GetInstance();

    GLES2ShaderManager(const GLES2ShaderManager&) = delete;
    GLES2ShaderManager& operator=(const GLES2ShaderManager&) = delete;
    ~GLES2ShaderManager() override;

    // The program built from the same name and the same defines in the same order (null defines match an
    // empty list), whatever index is asked for (built again first when released); else a new program under
    // index (PROGRAM_NEW: the next free index from 5 up, counted even when the build fails). Null when the
    // build fails, or when a fixed index already holds a different program (reported). The manager owns the
    // result.
    GLES2Program* LoadProgram(const char* name, PROGRAM_INDEX index,
                              const std::vector<AsciiString>* defines = nullptr);
    // Makes the program of index current and uploads its uniforms (all after a switch, only changed ones when
    // it already was current); a released program is built again first. An index without a program, or one
    // that cannot be built again, is reported and leaves nothing bound.
    void BindProgram(PROGRAM_INDEX index);
    void UnbindProgram();
    GLES2Program* GetProgram(PROGRAM_INDEX index) const;
    GLES2Program* GetCurrentProgram() const { return m_currentProgram; }
    PROGRAM_INDEX GetCurrentIndex() const { return m_currentIndex; }
    // Deletes every program; every pointer handed out becomes invalid.
    void ClearPrograms();
    size_t GetProgramCount() const { return m_programs.size(); }

    // Store a copy for the next bind or ApplyUniforms; nothing is uploaded here. SetWorldMatrix also derives
    // the world rotation (rows 0 to 2 of the world matrix's 3 x 3 part, each normalised).
    void SetWorldMatrix(const Matrix44& m);
    void SetViewMatrix(const Matrix44& m) { m_view = m; }
    void SetTextureMatrix(const Matrix44& m) { m_texture = m; }
    void SetProjectionMatrix(const Matrix44& m) { m_projection = m; }
    const Matrix44& GetWorldMatrix() const { return m_world; }
    const float* GetWorldRotation() const { return m_worldRotation; }
    const Matrix44& GetViewMatrix() const { return m_view; }
    const Matrix44& GetTextureMatrix() const { return m_texture; }
    const Matrix44& GetProjectionMatrix() const { return m_projection; }

    // Bones that fit the device's vertex uniform space: (vectors - 128) / 4, at least 9.
    int GetMaxTotalBones() const { return BonesForUniformVectors(m_maxVertexUniformVectors); }
    int GetMaxVertexUniformVectors() const { return m_maxVertexUniformVectors; }
    // The device's reported vertex uniform vectors clamped to 128..304 (below 128 is warned about).
    static int ClampVertexUniformVectors(int reported);
    static int BonesForUniformVectors(int vectors);

    // Releases every program's GL objects; the programs stay registered.
    void OnContextLost(DisplayManager* displayManager) override;
    // Builds every registered program again in the new context, in place, so pointers stay valid.
    void OnContextRestored(DisplayManager* displayManager) override;

    // An optional subfolder of "shaders/gles2/" searched first; empty by default.
    void SetShaderFolder(const char* folder) { m_shaderFolder = folder != nullptr ? folder : ""; }
    const std::string& GetShaderFolder() const { return m_shaderFolder; }

private:
    friend class GLES2Program;

    GLES2ShaderManager();
    // Listener on the file-system manager's OnUnmounting: releases the programs read from fs.
    void OnMountRemoved(IFileSystem* fs);
    // True when program is built, building it first when released (a failure is reported).
    bool EnsureLoaded(GLES2Program& program);

    std::map<PROGRAM_INDEX, GLES2Program*> m_programs; // owned
    int m_nextIndex = PROGRAM_NEW;
    PROGRAM_INDEX m_currentIndex = PROGRAM_NONE;
    GLES2Program* m_currentProgram = nullptr;
    Matrix44 m_world = Matrix44::Identity;
    float m_worldRotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix44 m_view = Matrix44::Identity;
    Matrix44 m_texture = Matrix44::Identity;
    Matrix44 m_projection = Matrix44::Identity;
    std::string m_shaderFolder;
    int m_maxVertexUniformVectors = kMinVertexUniformVectors;
};
} // namespace Vellum
