// The OpenGL ES 2 part of every effect: the shader program it draws with (by the shader manager's index), the
// passes that tie the program's vertex inputs to named vertex elements, and the definitions of the program's
// settable uniforms with their locations.
#pragma once

#include "engine/basicgraphics/gles2/effectpropertydefinition_gles2.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/basicgraphics/vertexelement.h"
#include "engine/types/basictypes.h"

#include <string>
#include <vector>

namespace Vellum
{
class DataStreamReader;
class GLES2Program;

// The four bytes 'i', 'E', 'S', '2' of an effect file's GLES2 block, first byte lowest.
constexpr u32 kEffectFourCC_GLES2 = u32('i') | (u32('E') << 8) | (u32('S') << 16) | (u32('2') << 24);

// A four-byte code as it lies in a file, first byte lowest, whatever the host's byte order.
constexpr u32 FourCCFromBytes(const u8 bytes[4])
{
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

// Only ever the base of Effect. A GL context listener: uniform locations learnt from a program are forgotten
// when the context goes, and asked of the rebuilt program at the next draw. Main thread only.
class Effect_GLES2 : public GLES2ContextListener
{
public:
    // The vertex inputs of one pass: position, normal, colour and two texture coordinates. Count 0 accepts
    // an element of any count.
    struct Pass
    {
        VertexElementBase position;
        VertexElementBase normal;
        VertexElementBase colour;
        VertexElementBase texCoords[2];

        // The five inputs in the order position, normal, colour, texCoords[0], texCoords[1].
        static constexpr u32 kInputCount = 5;
        const VertexElementBase& GetInput(u32 index) const;
    };

    ~Effect_GLES2() override;

    // Names the effect `name`, appends the default pass ("Position", "Normal", "Diffuse", "TexCoord0",
    // "TexCoord1", any count) and links the program named by `name` without its extension through the shader
    // manager (which owns it) under a new index; then appends one definition per uniform of a supported type
    // (float, vecN, mat4, samplers), with the uniform's location. parameter is not used. False, after the
    // panic "LoadProgram failed for %s", when there is no such program. Needs a current GL context.
    bool Load(const char* name, u32 parameter);
    // Reads the passes of an effect file's GLES2 block (replacing any); blocks of other platforms are
    // ignored.
    void ReadPlatformData(u32 fourCC, DataStreamReader& block);
    // Appends a definition with a location learnt from the program (count 0 or less becomes 1).
    void AddPropertyDefinition(std::string name, s32 count, u32 type, s32 location);

    const std::vector<Pass>& GetPasses() const { return m_passes; }
    const std::vector<EffectPropertyDefinition_GLES2>& GetPropertyDefinitions() const
    {
        return m_propertyDefinitions;
    }
    // The shader manager's index of the effect's program; 0 (the unlit program) until Load succeeds.
    u32 GetProgramIndex() const { return m_programIndex; }

    // The location of definition `index`'s uniform in program, which must be this effect's program: the
    // stored one, else asked of the program and stored. -1 when the program lacks the uniform (or index is
    // out of range).
    s32 ResolveUniformLocation(u32 index, const GLES2Program& program);

    // Locations learnt from the old program become unknown.
    void OnContextLost(DisplayManager* displayManager) override;
    void OnContextRestored(DisplayManager* displayManager) override;

    // The GLSL type name's property type code, or -1 for a type that gets no definition.
    static s32 PropertyTypeOfUniform(const std::string& glslType);

protected:
    Effect_GLES2();
    // Stores the effect's name (the neutral effect holds it).
    virtual void SetName(const std::string& name) = 0;

    std::vector<Pass> m_passes;
    u32 m_programIndex = 0;
    std::vector<EffectPropertyDefinition_GLES2> m_propertyDefinitions;
};

// One pass record of an effect file: five vertex element references (name, count).
DataStreamReader& operator>>(DataStreamReader& reader, Effect_GLES2::Pass& pass);
} // namespace Vellum
