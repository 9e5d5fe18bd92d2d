// The GLES2 shader manager and its programs: source lookup, compile and link, declaration scan, binding and
// the uniform uploads with their process-wide caches.
#include "engine/display/gles2shadermanager.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace Vellum
{
namespace
{
// The last matrices uploaded by any program; a matrix equal to its cache is skipped unless forced.
Matrix44 s_lastProjection = Matrix44::Identity;
Matrix44 s_lastWorld = Matrix44::Identity;
Matrix44 s_lastView = Matrix44::Identity;
Matrix44 s_lastTexture = Matrix44::Identity;

// Compares exactly, with no tolerance, so the smallest change is uploaded. A matrix holding a NaN
// never equals its cache and is therefore uploaded each time.
bool SameMatrix(const Matrix44& a, const Matrix44& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (a.m[i] != b.m[i])
        {
            return false;
        }
    }
    return true;
}

// A plain function with the signature ForEachStandardAttribute takes, so that Use can pass its
// address; DisableArray is the counterpart for Unuse.
void EnableArray(unsigned int location)
{
    glEnableVertexAttribArray(location);
}

void DisableArray(unsigned int location)
{
    glDisableVertexAttribArray(location);
}

// The info log of a shader or program; empty when there is none.
std::string ReadInfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
    {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    else
    {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0)
    {
        return std::string();
    }
    // GL's length counts the closing zero, while the count it writes back does not. The string is
    // sized generously first and then cut to the written count, so the result carries no trailing
    // zero bytes.
    std::string log(size_t(length) + 1, '\0');
    GLsizei written = 0;
    if (isProgram)
    {
        glGetProgramInfoLog(object, length + 1, &written, log.data());
    }
    else
    {
        glGetShaderInfoLog(object, length + 1, &written, log.data());
    }
    log.resize(size_t(written > 0 ? written : 0));
    return log;
}

// What separates the words of a declaration line (a "[" ends the name).
bool IsDeclarationSeparator(char c)
{
    // "uniform mat4 bones[20];" splits into "uniform", "mat4", "bones" and "20]". The array size
    // becomes a word of its own after the name, where the scan ignores it.
    return c == ' ' || c == '\t' || c == '[' || c == ';';
}
} // namespace

// ---- GLES2Program
// -------------------------------------------------------------------------------------------

GLES2Program::GLES2Program(const char* name, PROGRAM_INDEX index, const std::vector<AsciiString>* defines)
    : m_index(index), m_name(name != nullptr ? name : ""),
      m_defines(defines != nullptr ? new std::vector<AsciiString>(*defines) : new std::vector<AsciiString>())
{
}

GLES2Program::~GLES2Program()
{
    // Deletes GL objects if the program still holds them, so the context must be current here
    // unless Release or ForgetGL ran before.
    Release();
}

// Leaves the object as it was before Load. Name, index and defines are kept, which is what lets
// EnsureLoaded build the same program again later. Each name is reset once deleted, so a second
// call makes no GL calls.
void GLES2Program::Release()
{
    if (m_program != kNoName)
    {
        glDeleteProgram(m_program);
        m_program = kNoName;
    }
    if (m_vertexShader != kNoName)
    {
        glDeleteShader(m_vertexShader);
        m_vertexShader = kNoName;
    }
    if (m_fragmentShader != kNoName)
    {
        glDeleteShader(m_fragmentShader);
        m_fragmentShader = kNoName;
    }
    m_vertexSource = nullptr;
    m_fragmentSource = nullptr;
    m_uniforms.clear();
    m_bound = false;
}

// Ends in the same state as Release but makes no GL call, for when there may be no context to
// delete in. A member added to Release's reset belongs here too.
void GLES2Program::ForgetGL()
{
    m_program = kNoName;
    m_vertexShader = kNoName;
    m_fragmentShader = kNoName;
    m_vertexSource = nullptr;
    m_fragmentSource = nullptr;
    m_uniforms.clear();
    m_bound = false;
}

// Reads the text line by line and looks only at the leading words. Preprocessor conditions are not
// evaluated, so a declaration in an inactive branch is listed too and later gets location -1. A
// uniform declared in both stages appears twice, because both stages append to one list.
void GLES2Program::ScanDeclarations(const char* text, std::vector<GLES2Uniform>& declarations)
{
    const char* line = text;
    while (*line != '\0')
    {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr)
        {
            // The last line of a source without a final line break counts too.
            end = line + std::strlen(line);
        }

        std::vector<std::string> tokens;
        const char* p = line;
        while (p < end)
        {
            while (p < end && IsDeclarationSeparator(*p))
            {
                ++p;
            }
            const char* start = p;
            while (p < end && !IsDeclarationSeparator(*p))
            {
                ++p;
            }
            if (p > start)
            {
                tokens.emplace_back(start, size_t(p - start));
            }
        }

        if (tokens.size() > 2 && (tokens[0] == "uniform" || tokens[0] == "attribute"))
        {
            // An optional precision word shifts type and name by one. "uniform mediump vec4 tint;"
            // gives p0 = 1, type "vec4" and name "tint"; "uniform vec4 tint;" gives p0 = 0 and the
            // same result. The size test keeps index 2 + p0 inside the list.
            const bool precision = tokens[1] == "mediump" || tokens[1] == "lowp" || tokens[1] == "highp";
            const size_t p0 = (precision && tokens.size() > 3) ? 1 : 0;
            GLES2Uniform declaration;
            declaration.type = tokens[1 + p0];
            declaration.name = tokens[2 + p0];
            declaration.location = -1;
            declaration.isAttribute = tokens[0] == "attribute";
            declarations.push_back(declaration);
        }

        // Without a line break, end is at the closing zero, so line stops there and the outer loop
        // ends.
        line = *end == '\n' ? end + 1 : end;
    }
}

bool GLES2Program::CompileShader(u32& shader, const char* path, u32 type,
                                 std::vector<GLES2Uniform>& declarations,
                                 const std::vector<AsciiString>* defines, IFileSystem** sourceFileSystem)
{
    // The shader name is created before the source is opened and is not deleted on the failure
    // paths below. The caller owns it whatever the result; CompileCandidate deletes both stages
    // when either fails.
    shader = glCreateShader(type);

    File file(path);
    const bool opened = file.Open();
    if (sourceFileSystem != nullptr)
    {
        *sourceFileSystem = file.GetFileSystem();
    }
    if (!opened)
    {
        DEBUG_LOG("Shader Compile Failed:\n%s: the source could not be opened\nLog END\n", path);
        return false;
    }
    const u32 size = file.GetSize();
    if (size == 0)
    {
        file.Close();
        DEBUG_LOG("Shader Compile Failed:\n%s: the source is empty\nLog END\n", path);
        return false;
    }

    // One block: the define lines, then the whole file.
    std::string text;
    size_t defineBytes = 0;
    if (defines != nullptr)
    {
        for (const AsciiString& define : *defines)
        {
            // Nine bytes are the eight of "#define " plus the line break: a define of 5 characters
            // takes 14.
            defineBytes += define.Length() + 9;
        }
    }
    text.reserve(defineBytes + size + 1);
    if (defines != nullptr)
    {
        for (const AsciiString& define : *defines)
        {
            // The defines come ahead of the file's own text, so line numbers in the compile log
            // are shifted by their count. GLSL wants a #version line first, so a source built with
            // defines cannot carry one.
            text += "#define ";
            text += define.c_str();
            text += '\n';
        }
    }
    const size_t sourceStart = text.size();
    text.resize(sourceStart + size);
    const bool read = file.Read(text.data() + sourceStart, size);
    file.Close();
    if (!read)
    {
        DEBUG_LOG("Shader Compile Failed:\n%s: the source could not be read\nLog END\n", path);
        return false;
    }
    // A zero byte inside the file would end the text early for GL; the text stops there for the scan too.
    text.resize(std::strlen(text.c_str()));
    // The scan does not treat a carriage return as a separator, so a CRLF ending would leave it as
    // a word of its own. Replacing it by a blank keeps the line structure.
    for (char& c : text)
    {
        if (c == '\r')
        {
            c = ' ';
        }
    }

    const char* source = text.c_str();
    // With null for the lengths GL reads up to the closing zero. It copies the text, so the local
    // string may go once the call returns.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        DEBUG_LOG("Shader Compile Failed:\n%s\nLog END\n", ReadInfoLog(shader, false).c_str());
        return false;
    }
    ScanDeclarations(source, declarations);
    return true;
}

// The stages compiled from one candidate source pair, and what the search found on the way.
struct GLES2Program::CompiledStages
{
    u32 vertexShader = kNoName;
    u32 fragmentShader = kNoName;
    IFileSystem* vertexSource = nullptr; // the mounts the stages' sources were read from
    IFileSystem* fragmentSource = nullptr;
    std::vector<GLES2Uniform> declarations;
    bool foundSomething = false;
    bool vsCompiled = false;
    bool fsCompiled = false;
};

// Expects a program that holds no GL objects: first use, or after Release or ForgetGL. LinkStages
// overwrites the stored names without deleting the old ones, so a second Load on a loaded program
// would leak them. On failure the members stay as they were.
bool GLES2Program::Load()
{
    LogLoadRequest();
    CompiledStages stages;
    if (!CompileFirstCandidate(stages))
    {
        DEBUG_PANIC("Shader Load failed. %s. foundSomething=%i, vs_compiled=%i, fs_compiled=%i",
                    m_name.c_str(), int(stages.foundSomething), int(stages.vsCompiled),
                    int(stages.fsCompiled));
        return false;
    }
    return LinkStages(stages);
}

void GLES2Program::LogLoadRequest() const
{
    DEBUG_LOG_DETAIL("Loading Shader: %s", m_name.c_str());
    if (m_defines->empty())
    {
        DEBUG_LOG_DETAIL("no defines.");
    }
    for (size_t i = 0; i < m_defines->size(); ++i)
    {
        DEBUG_LOG("define %d: %s", int(i), (*m_defines)[i].c_str());
    }
}

// Goes from the most specific place to the most general, and the first pair that compiles wins.
// For a folder "a" and a name "b" the order is shaders/gles2/a/b, shaders/gles2/b,
// shaders/gles2/common/b and then b itself, which lets a caller give a full path without
// extension. A pair that fails to compile does not end the search.
bool GLES2Program::CompileFirstCandidate(CompiledStages& stages) const
{
    const std::string& folder = GLES2ShaderManager::GetInstance().GetShaderFolder();
    const std::string candidates[] = {
        "shaders/gles2/" + folder + "/" + m_name,
        "shaders/gles2/" + m_name,
        "shaders/gles2/common/" + m_name,
        m_name,
    };
    for (const std::string& base : candidates)
    {
        if (CompileCandidate(base, stages))
        {
            return true;
        }
    }
    return false;
}

bool GLES2Program::CompileCandidate(const std::string& base, CompiledStages& stages) const
{
    const std::string vertexPath = base + ".vs";
    const std::string fragmentPath = base + ".fs";
    DEBUG_LOG_DETAIL("Looking for shader %s.", vertexPath.c_str());
    // Both files must exist under the same base; a vertex source in one folder is not combined
    // with a fragment source from another.
    if (!File::Exists(vertexPath.c_str()) || !File::Exists(fragmentPath.c_str()))
    {
        return false;
    }
    stages.foundSomething = true;
    // An earlier candidate may have compiled one stage and left its declarations behind; they must
    // not mix with this pair's.
    stages.declarations.clear();

    DEBUG_LOG_DETAIL("Compiling %s", vertexPath.c_str());
    stages.vsCompiled = CompileShader(stages.vertexShader, vertexPath.c_str(), GL_VERTEX_SHADER,
                                      stages.declarations, m_defines.get(), &stages.vertexSource);
    if (stages.vsCompiled)
    {
        DEBUG_LOG_DETAIL("VS OK");
    }
    DEBUG_LOG_DETAIL("Compiling %s", fragmentPath.c_str());
    // Runs even when the vertex stage failed, so the log shows the errors of both stages in one
    // go.
    stages.fsCompiled = CompileShader(stages.fragmentShader, fragmentPath.c_str(), GL_FRAGMENT_SHADER,
                                      stages.declarations, m_defines.get(), &stages.fragmentSource);
    if (stages.fsCompiled)
    {
        DEBUG_LOG_DETAIL("FS OK");
    }
    if (stages.vsCompiled && stages.fsCompiled)
    {
        return true;
    }
    // Neither stage is kept: the next candidate starts afresh.
    glDeleteShader(stages.vertexShader);
    glDeleteShader(stages.fragmentShader);
    stages.vertexShader = kNoName;
    stages.fragmentShader = kNoName;
    stages.vsCompiled = false;
    stages.fsCompiled = false;
    return false;
}

// Takes over the shaders in stages: on success the members own them, on failure they are deleted
// here. The members are written only after the link succeeded, so a failed link leaves none of
// them half set.
bool GLES2Program::LinkStages(CompiledStages& stages)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, stages.vertexShader);
    glAttachShader(program, stages.fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    const std::string log = ReadInfoLog(program, true);
    if (linked != GL_TRUE)
    {
        DEBUG_LOG("Shader Link Failed:\n%s\nLog END\n", log.c_str());
        DEBUG_PANIC("Shader Link Failed. %s", m_name.c_str());
        glDeleteProgram(program);
        glDeleteShader(stages.vertexShader);
        glDeleteShader(stages.fragmentShader);
        return false;
    }
    // A driver may leave warnings even when the link succeeded, so the log is written in that case
    // too.
    if (!log.empty())
    {
        DEBUG_LOG("Shader Link Log:\n%s\nLog END\n", log.c_str());
    }

    m_vertexShader = stages.vertexShader;
    m_fragmentShader = stages.fragmentShader;
    m_program = program;
    m_vertexSource = stages.vertexSource;
    m_fragmentSource = stages.fragmentSource;
    m_uniforms = std::move(stages.declarations);
    m_bound = false;
    // Locations exist only once a program is linked, and a new link may assign others, so they are
    // looked up after each build.
    LocateVariables();
    return true;
}

// The quoted names are the contract with the shader sources; renaming one on either side gives -1,
// and the value is then silently left out. GL also gives -1 for a declared variable that the
// linked program does not use.
void GLES2Program::LocateVariables()
{
    m_viewMatrixUniform = glGetUniformLocation(m_program, "viewmatrix");
    m_projectionMatrixUniform = glGetUniformLocation(m_program, "projectionmatrix");
    m_textureMatrixUniform = glGetUniformLocation(m_program, "texturematrix");
    m_worldMatrixUniform = glGetUniformLocation(m_program, "worldmatrix");
    m_worldMatrixRotUniform = glGetUniformLocation(m_program, "worldmatrixrot");
    m_positionAttrib = glGetAttribLocation(m_program, "IN_position");
    m_normalAttrib = glGetAttribLocation(m_program, "IN_normal");
    m_tangentAttrib = glGetAttribLocation(m_program, "IN_tangent");
    m_bitangentAttrib = glGetAttribLocation(m_program, "IN_bitangent");
    m_vertexColourAttrib = glGetAttribLocation(m_program, "IN_vertexcolour");
    m_uvAttrib = glGetAttribLocation(m_program, "IN_uv");
    m_displayColourUniform = glGetUniformLocation(m_program, "displaycolour");
    m_diffuseTextureUniform = glGetUniformLocation(m_program, "diffusetexture");
    m_boneWeightsAttrib = glGetAttribLocation(m_program, "IN_boneWeights");
    m_boneIndicesAttrib = glGetAttribLocation(m_program, "IN_boneIndexs");
    for (GLES2Uniform& declaration : m_uniforms)
    {
        // Attributes and uniforms have separate location ranges and lookups, which is why the scan
        // records the kind.
        declaration.location = declaration.isAttribute
                                   ? glGetAttribLocation(m_program, declaration.name.c_str())
                                   : glGetUniformLocation(m_program, declaration.name.c_str());
    }
}

void GLES2Program::ForEachStandardAttribute(void (*action)(unsigned int location)) const
{
    for (const int location : {m_positionAttrib, m_normalAttrib, m_tangentAttrib, m_bitangentAttrib,
                               m_vertexColourAttrib, m_uvAttrib, m_boneIndicesAttrib, m_boneWeightsAttrib})
    {
        // Location 0 is valid; only -1 means the program has no such attribute.
        if (location != -1)
        {
            action(unsigned(location));
        }
    }
}

// Array enables belong to the context, not the program, so they have to be set on each bind. Only
// the standard attributes are handled; any other attribute found by the scan must be enabled by
// whoever uses it.
void GLES2Program::Use()
{
    glUseProgram(m_program);
    ForEachStandardAttribute(&EnableArray);
    m_bound = true;
}

void GLES2Program::Unuse()
{
    glUseProgram(0);
    // Must run while the locations still match those Use enabled, that is before the program is
    // built again. An array left enabled would stay so for the next program's draws.
    ForEachStandardAttribute(&DisableArray);
    m_bound = false;
}

int GLES2Program::GetUniformLocation(const char* name) const
{
    // Asks GL on each call and needs a loaded program; a caller that needs the location often
    // should keep it, but only until the next build.
    return glGetUniformLocation(m_program, name);
}

// Uniform values live in each program while the s_last caches are shared by all. Say A last got
// world W1, then B got W2: back on A with W2 still set, the comparison finds no change although A
// holds W1. BindProgram therefore forces the upload on each switch and relies on the caches only
// while the same program stays bound.
void GLES2Program::ApplyUniforms(bool force)
{
    GLES2ShaderManager& manager = GLES2ShaderManager::GetInstance();

    if (!m_bound)
    {
        DEBUG_PANIC("Setting texture on unbound program.");
    }
    // The sampler's unit never changes, so it is set on a forced pass only and the program keeps
    // it.
    if (force && m_diffuseTextureUniform != -1)
    {
        // The diffuse texture is always texture unit 0.
        glUniform1i(m_diffuseTextureUniform, 0);
    }

    if (!m_bound)
    {
        DEBUG_PANIC("Setting colour on unbound program.");
    }
    if (m_displayColourUniform != -1)
    {
        // Uploaded on each call, without a cache. The components go up as Colour holds them, with
        // no division by 255 here.
        const Colour colour = DisplayManager::GetInstance()->GetGlobalColour();
        glUniform4f(m_displayColourUniform, float(colour.r), float(colour.g), float(colour.b),
                    float(colour.a));
    }

    if (!m_bound)
    {
        DEBUG_PANIC("Setting matrix on unbound program.");
    }
    // One comparison covers both matrices, since SetWorldMatrix derives the rotation from the
    // world matrix. The rotation is uploaded only inside this branch, so a shader that uses
    // worldmatrixrot has to use worldmatrix as well.
    if (m_worldMatrixUniform != -1 && (force || !SameMatrix(manager.m_world, s_lastWorld)))
    {
        glUniformMatrix4fv(m_worldMatrixUniform, 1, GL_FALSE, manager.m_world.m);
        if (m_worldMatrixRotUniform != -1)
        {
            glUniformMatrix3fv(m_worldMatrixRotUniform, 1, GL_FALSE, manager.m_worldRotation);
        }
        s_lastWorld = manager.m_world;
    }

    if (!m_bound)
    {
        DEBUG_PANIC("Setting matrix on unbound program.");
    }
    if (m_viewMatrixUniform != -1 && (force || !SameMatrix(manager.m_view, s_lastView)))
    {
        // GLES2 accepts only GL_FALSE for the transpose argument, so the matrices must already be
        // in the layout the shaders expect.
        glUniformMatrix4fv(m_viewMatrixUniform, 1, GL_FALSE, manager.m_view.m);
        s_lastView = manager.m_view;
    }

    if (!m_bound)
    {
        DEBUG_PANIC("Setting matrix on unbound program.");
    }
    if (m_textureMatrixUniform != -1 && (force || !SameMatrix(manager.m_texture, s_lastTexture)))
    {
        glUniformMatrix4fv(m_textureMatrixUniform, 1, GL_FALSE, manager.m_texture.m);
        s_lastTexture = manager.m_texture;
    }

    if (!m_bound)
    {
        DEBUG_PANIC("Setting matrix on unbound program.");
    }
    if (m_projectionMatrixUniform != -1 && (force || !SameMatrix(manager.m_projection, s_lastProjection)))
    {
        glUniformMatrix4fv(m_projectionMatrixUniform, 1, GL_FALSE, manager.m_projection.m);
        s_lastProjection = manager.m_projection;
    }
}

// ---- GLES2ShaderManager
// -------------------------------------------------------------------------------------

GLES2ShaderManager& GLES2ShaderManager::GetInstance()
{
    // Built on the first call, and the constructor queries GL, so that first call needs a current
    // context.
    static GLES2ShaderManager s_manager;
    return s_manager;
}

// Brings the driver's figure into the range from kMinVertexUniformVectors to
// kMaxVertexUniformVectors. Only a value that is too low is logged; one that is too high is cut
// quietly.
int GLES2ShaderManager::ClampVertexUniformVectors(int reported)
{
    if (reported < kMinVertexUniformVectors)
    {
        DEBUG_LOG(
            "Warning! Device has less then the minimum spec for GL_MAX_VERTEX_UNIFORM_VECTORS. Reported: %d",
            reported);
        return kMinVertexUniformVectors;
    }
    return reported > kMaxVertexUniformVectors ? kMaxVertexUniformVectors : reported;
}

int GLES2ShaderManager::BonesForUniformVectors(int vectors)
{
    // The guaranteed minimum is set aside for everything but bones, and each bone takes four
    // vectors of the rest. With 90 spare vectors that is 22 bones, the remaining 2 being lost.
    // With none spare the result is kMinTotalBones.
    const int spare = vectors - kMinVertexUniformVectors;
    const int bones = (spare > 0 ? spare : 0) / 4;
    return bones < kMinTotalBones ? kMinTotalBones : bones;
}

GLES2ShaderManager::GLES2ShaderManager()
{
    // Starts at zero so that a query GL does not answer counts as too low and ends at the minimum.
    GLint reported = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &reported);
    m_maxVertexUniformVectors = ClampVertexUniformVectors(reported);
    DEBUG_LOG_DETAIL("** Uniforms supported by device reported as: %d", m_maxVertexUniformVectors);
    DEBUG_LOG_DETAIL("** Setting MAX_TOTAL_BONES to: %d", GetMaxTotalBones());
    // The file-system manager is built first, so it outlives this listener.
    FileSystemManager::GetInstance()->OnUnmounting.Add(this, &GLES2ShaderManager::OnMountRemoved);
}

GLES2ShaderManager::~GLES2ShaderManager()
{
    FileSystemManager::GetInstance()->OnUnmounting.Remove(this, &GLES2ShaderManager::OnMountRemoved);
    // A static object's end: the display's Shutdown had the programs' GL objects deleted in their context;
    // whatever a program that ended without it still holds is the process's end's, not the driver's.
    for (const auto& [index, program] : m_programs)
    {
        (void)index;
        program->ForgetGL();
    }
    // Each program has forgotten its GL names by now, so the destructors run here without GL
    // calls.
    ClearPrograms();
}

// Gives the existing program of the same name and defines, whatever index was asked for, and
// builds one otherwise. The manager keeps ownership; the pointer holds until ClearPrograms.
// Defines are compared in order, so the same two in reverse order make a second program.
GLES2Program* GLES2ShaderManager::LoadProgram(const char* name, PROGRAM_INDEX index,
                                              const std::vector<AsciiString>* defines)
{
    // Looked up without building a string: the 2D renderer asks for its program on every flush.
    const char* wanted = name != nullptr ? name : "";
    for (const auto& [key, program] : m_programs)
    {
        (void)key;
        if (program->m_name != wanted)
        {
            continue;
        }
        const std::vector<AsciiString>& built = *program->m_defines;
        const size_t wantedCount = defines != nullptr ? defines->size() : 0;
        // Also covers null defines: the wanted count is then 0, only a program without defines
        // gets past this test, and the loop below never dereferences the pointer.
        if (built.size() != wantedCount)
        {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < built.size() && same; ++i)
        {
            same = built[i].Equals((*defines)[i]);
        }
        if (same)
        {
            // A program that cannot be rebuilt gives null but stays registered, so the next
            // request tries again.
            return EnsureLoaded(*program) ? program : nullptr;
        }
    }

    if (index == PROGRAM_NEW)
    {
        // The new index is not looked up in the map, so m_nextIndex has to stay above the fixed
        // indexes that callers choose. The number is used up even if the load then fails.
        index = PROGRAM_INDEX(++m_nextIndex);
    }
    else if (const auto taken = m_programs.find(index); taken != m_programs.end())
    {
        DEBUG_LOG("GLES2ShaderManager::LoadProgram> index %d already holds \"%s\"; \"%s\" is not loaded",
                  int(index), taken->second->m_name.c_str(), wanted);
        return nullptr;
    }

    GLES2Program* program = new GLES2Program(wanted, index, defines);
    if (!program->Load())
    {
        delete program;
        return nullptr;
    }
    // Registered only after a successful load, so a failed name leaves no entry and its index
    // stays free for another try.
    m_programs[index] = program;
    return program;
}

// Does not build anything: the program returned may be one that was released, so it has to pass
// EnsureLoaded before use.
GLES2Program* GLES2ShaderManager::GetProgram(PROGRAM_INDEX index) const
{
    const auto found = m_programs.find(index);
    return found != m_programs.end() ? found->second : nullptr;
}

void GLES2ShaderManager::BindProgram(PROGRAM_INDEX index)
{
    // Drawing again with the same program skips the switch and uploads just the matrices that
    // changed, plus the display colour.
    if (index == m_currentIndex && m_currentProgram != nullptr)
    {
        m_currentProgram->ApplyUniforms(false);
        return;
    }
    // The old program must go first: its Unuse disables its arrays, and done after the new Use it
    // could switch off locations both share.
    UnbindProgram();
    m_currentProgram = GetProgram(index);
    DEBUG_ASSERT_MSG(m_currentProgram != NULL,
                     "Fetched program was null in GLES2ShaderManager::BindProgram(%i)", int(index));
    if (m_currentProgram == nullptr || !EnsureLoaded(*m_currentProgram))
    {
        // The index is already PROGRAM_NONE from UnbindProgram. Clearing the pointer too keeps a
        // later unbind from calling Unuse on a program that was never in use.
        m_currentProgram = nullptr;
        return;
    }
    m_currentIndex = index;
    // Use comes before the uniforms because GL writes them to the current program.
    m_currentProgram->Use();
    m_currentProgram->ApplyUniforms(true);
}

// May be called with nothing bound; it then only resets the two members, which always change
// together.
void GLES2ShaderManager::UnbindProgram()
{
    if (m_currentProgram != nullptr)
    {
        m_currentProgram->Unuse();
    }
    m_currentProgram = nullptr;
    m_currentIndex = PROGRAM_NONE;
}

void GLES2ShaderManager::ClearPrograms()
{
    DEBUG_LOG_DETAIL("Shader manager clearing programs");
    // The current pointer is dropped before the deletes so that it never refers to a deleted
    // program. Pointers returned by LoadProgram are invalid after this, and m_nextIndex goes on
    // counting, so old indexes are not given out again.
    m_currentProgram = nullptr;
    m_currentIndex = PROGRAM_NONE;
    while (!m_programs.empty())
    {
        const auto first = m_programs.begin();
        delete first->second;
        m_programs.erase(first);
    }
}

bool GLES2ShaderManager::EnsureLoaded(GLES2Program& program)
{
    if (program.IsLoaded())
    {
        return true;
    }
    // Released with the mount its sources came from (or not rebuilt after a context loss): built again from
    // wherever its sources are found now.
    if (program.Load())
    {
        return true;
    }
    DEBUG_LOG("GLES2ShaderManager> \"%s\" (index %d) could not be built again", program.m_name.c_str(),
              int(program.m_index));
    return false;
}

// Runs before the mount goes. Programs are emptied but stay in the map, so their pointers and
// indexes remain valid, and the next LoadProgram or BindProgram builds them from another mount.
void GLES2ShaderManager::OnMountRemoved(IFileSystem* fs)
{
    for (const auto& [index, program] : m_programs)
    {
        if (!program->ReadsFrom(fs))
        {
            continue;
        }
        DEBUG_LOG_DETAIL(
            "GLES2ShaderManager::OnMountRemoved> released \"%s\" (index %d): its sources are in a mount "
            "being removed",
            program->m_name.c_str(), int(index));
        // Unbinding comes before the release. If the emptied program stayed current, the next
        // BindProgram with its index would take the short path and upload uniforms without
        // rebuilding it.
        if (program == m_currentProgram)
        {
            UnbindProgram();
        }
        program->Release();
    }
}

void GLES2ShaderManager::SetWorldMatrix(const Matrix44& m)
{
    m_world = m;
    // Takes the first three values of the first three rows, leaving the translation out, and
    // scales each to length one so that object scale does not reach the rotation. Row 1 is m[4] to
    // m[6] and goes to entries 3 to 5: (0, 3, 0) becomes (0, 1, 0).
    for (int row = 0; row < 3; ++row)
    {
        Vector3 axis(m.m[row * 4 + 0], m.m[row * 4 + 1], m.m[row * 4 + 2]);
        axis.Normalise();
        m_worldRotation[row * 3 + 0] = axis.x;
        m_worldRotation[row * 3 + 1] = axis.y;
        m_worldRotation[row * 3 + 2] = axis.z;
    }
}

void GLES2ShaderManager::OnContextLost(DisplayManager* displayManager)
{
    (void)displayManager;
    // Cleared directly rather than through UnbindProgram, so no program or array state is changed
    // in GL. The programs stay registered with their names and defines, from which
    // OnContextRestored builds them.
    m_currentProgram = nullptr;
    m_currentIndex = PROGRAM_NONE;
    for (const auto& [index, program] : m_programs)
    {
        (void)index;
        program->Release();
    }
}

void GLES2ShaderManager::OnContextRestored(DisplayManager* displayManager)
{
    (void)displayManager;
    // With nothing current, the next BindProgram takes the full path. Its forced upload matters
    // here, since the shared matrix caches still hold values that the new programs never received.
    m_currentProgram = nullptr;
    m_currentIndex = PROGRAM_NONE;
    for (const auto& [index, program] : m_programs)
    {
        (void)index;
        // One failure does not stop the others. The failed program stays empty in the map, and
        // EnsureLoaded tries it again when it is next asked for.
        if (!program->Load())
        {
            DEBUG_LOG("GLES2ShaderManager::OnContextRestored> \"%s\" could not be built again",
                      program->m_name.c_str());
        }
    }
}
} // namespace Vellum
