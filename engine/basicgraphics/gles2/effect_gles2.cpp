// GLES2 effects: loading a program by name through the shader manager, deriving property definitions from
// its uniforms, reading the passes of an effect file's GLES2 block, and keeping uniform locations current
// across GL context rebuilds.
#include "engine/basicgraphics/gles2/effect_gles2.h"

#include "engine/display/gles2shadermanager.h"
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/pathutil.h"

#include <cstring>

namespace Vellum
{
namespace
{
struct UniformType
{
    const char* glslType;
    u32 propertyType;
};

// The GLSL types that become properties, with their property type codes.
constexpr UniformType kUniformTypes[] = {
    {"float", 1},           {"vec2", 4},      {"vec3", 5},        {"vec4", 6},   {"sampler2D", 7},
    {"sampler2DShadow", 7}, {"sampler3D", 8}, {"samplerCube", 9}, {"matrix", 3}, {"mat4", 3},
};

const Immutable<std::string>& SecondTexCoordName()
{
    static const Immutable<std::string> s_name(std::string("TexCoord1"));
    return s_name;
}
} // namespace

DataStreamReader& operator>>(DataStreamReader& reader, Effect_GLES2::Pass& pass)
{
    reader >> pass.position >> pass.normal >> pass.colour;
    reader >> pass.texCoords;
    return reader;
}

const VertexElementBase& Effect_GLES2::Pass::GetInput(u32 index) const
{
    switch (index)
    {
    case 0:
        return position;
    case 1:
        return normal;
    case 2:
        return colour;
    case 3:
        return texCoords[0];
    default:
        DEBUG_ASSERT(index < kInputCount);
        return texCoords[1];
    }
}

Effect_GLES2::Effect_GLES2() = default;

Effect_GLES2::~Effect_GLES2() = default;

s32 Effect_GLES2::PropertyTypeOfUniform(const std::string& glslType)
{
    for (const UniformType& entry : kUniformTypes)
    {
        if (glslType == entry.glslType)
        {
            return s32(entry.propertyType);
        }
    }
    return -1;
}

bool Effect_GLES2::Load(const char* name, u32 /*parameter*/)
{
    if (name == nullptr)
    {
        DEBUG_PANIC("LoadProgram failed for %s", "<null>");
        return false;
    }
    SetName(name);

    Pass pass;
    pass.position = VertexElementBase(GetStandardVertexElementName(StandardVertexElement::Position), 0);
    pass.normal = VertexElementBase(GetStandardVertexElementName(StandardVertexElement::Normal), 0);
    pass.colour = VertexElementBase(GetStandardVertexElementName(StandardVertexElement::Diffuse), 0);
    pass.texCoords[0] = VertexElementBase(GetStandardVertexElementName(StandardVertexElement::TexCoord0), 0);
    pass.texCoords[1] = VertexElementBase(SecondTexCoordName(), 0);
    m_passes.push_back(pass);

    const AsciiString programName = PathUtil::Split(AsciiString(name)).GetPathWithoutExtension();
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().LoadProgram(programName.c_str(), PROGRAM_NEW, nullptr);
    if (program == nullptr)
    {
        DEBUG_PANIC("LoadProgram failed for %s", programName.c_str());
        return false;
    }
    m_programIndex = u32(program->GetIndex());

    // A uniform declared by both stages is listed twice; it gets one definition per load.
    const size_t firstOfThisLoad = m_propertyDefinitions.size();
    for (const GLES2Uniform& uniform : program->GetUniforms())
    {
        if (uniform.isAttribute)
        {
            continue;
        }
        const s32 type = PropertyTypeOfUniform(uniform.type);
        if (type < 0)
        {
            continue;
        }
        bool seen = false;
        for (size_t i = firstOfThisLoad; i < m_propertyDefinitions.size() && !seen; ++i)
        {
            seen = *m_propertyDefinitions[i].name == uniform.name;
        }
        if (!seen)
        {
            AddPropertyDefinition(uniform.name, 1, u32(type), uniform.location);
        }
    }
    return true;
}

void Effect_GLES2::ReadPlatformData(u32 fourCC, DataStreamReader& block)
{
    if (fourCC != kEffectFourCC_GLES2)
    {
        return;
    }
    m_passes.clear();
    block >> m_passes;
}

void Effect_GLES2::AddPropertyDefinition(std::string name, s32 count, u32 type, s32 location)
{
    EffectPropertyDefinition_GLES2 definition;
    definition.name = Immutable<std::string>(std::move(name));
    definition.type = type;
    definition.count = count > 0 ? u32(count) : 1;
    definition.location = location;
    definition.reserved = -1;
    definition.locationValid = 1;
    m_propertyDefinitions.push_back(definition);
}

s32 Effect_GLES2::ResolveUniformLocation(u32 index, const GLES2Program& program)
{
    if (index >= m_propertyDefinitions.size())
    {
        return -1;
    }
    EffectPropertyDefinition_GLES2& definition = m_propertyDefinitions[index];
    if (definition.locationValid == 0)
    {
        definition.location =
            definition.name.IsSet() ? program.GetUniformLocation(definition.name->c_str()) : -1;
        definition.locationValid = 1;
    }
    return definition.location;
}

void Effect_GLES2::OnContextLost(DisplayManager*)
{
    for (EffectPropertyDefinition_GLES2& definition : m_propertyDefinitions)
    {
        definition.locationValid = 0;
    }
}

void Effect_GLES2::OnContextRestored(DisplayManager*)
{
    // The program may not be rebuilt yet (listeners are told newest first): locations are asked at the next
    // draw instead.
    for (EffectPropertyDefinition_GLES2& definition : m_propertyDefinitions)
    {
        definition.locationValid = 0;
    }
}
} // namespace Vellum
