// The GLES2 geometry: its draw (program, uniforms, vertex attributes, draw calls), its effect selection by
// name and the pairing of effect uniforms with properties.
#include "engine/basicgraphics/gles2/geometry_gles2.h"

#include "engine/basicgraphics/gles2/effectuniformupload.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2/drawcalls.h"
#include "engine/display/gles2shadermanager.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Vellum
{
namespace
{
// Count stands after the last role, so this is 6 and grows with the enum. The tables sized by it
// must then gain a row too.
constexpr u32 kRoleCount = u32(Geometry_GLES2::AttributeRole::Count);

// The stream element names of the roles, in role order.
const Immutable<std::string>& RoleName(u32 role)
{
    // The order must match AttributeRole and the slots table in SetPassAttributes, as all three
    // are indexed by the same number. A swap here would feed one attribute from another's element.
    static const StandardVertexElement s_elements[kRoleCount] = {
        StandardVertexElement::Position, StandardVertexElement::TexCoord0, StandardVertexElement::Diffuse,
        StandardVertexElement::Normal,   StandardVertexElement::Tangent,   StandardVertexElement::Binormal,
    };
    return GetStandardVertexElementName(s_elements[role]);
}

struct AttributeSlot
{
    int location;
    // The most floats the attribute reads; an element with fewer lowers the number for that draw.
    u32 components;
    // The value an attribute takes when the stream has no element for it (colours are 0 to 255).
    float fallback[4];
};

// A missing property, or one that does not yield a matrix, panics and answers identity, so the
// caller receives a usable matrix in either case.
Matrix44 MatrixProperty(EffectPropertySet& properties, const char* name)
{
    EffectProperty* property = properties.FindProperty(name);
    if (property == nullptr)
    {
        DEBUG_PANIC("Unable to find property!");
        return Matrix44::Identity;
    }
    Matrix44 matrix = Matrix44::Identity;
    if (!property->TryGetValue(matrix))
    {
        DEBUG_PANIC("Failed to set a property, either bad type or out of range!");
        return Matrix44::Identity;
    }
    return matrix;
}
} // namespace

Geometry_GLES2::Geometry_GLES2() = default;

Geometry_GLES2::~Geometry_GLES2()
{
    m_propertyBindings.clear();
}

EffectProperty* Geometry_GLES2::FindProperty(const char* name) const
{
    EffectPropertySet* properties = GetPropertySet();
    return properties != nullptr ? properties->FindProperty(name) : nullptr;
}

int Geometry_GLES2::GetEffectIndex(const char* name) const
{
    GeometryBinding* binding = GetBinding();
    if (binding == nullptr || !binding->GetEffectGroup())
    {
        return -1;
    }
    return binding->GetEffectGroup()->FindEffectIndex(name);
}

// Without a binding the group is dropped and 0 returned. Otherwise the binding gets the group
// first, because the effect list read next is built from it. The entries hold raw property
// pointers, so they depend on the property set keeping those properties alive. The draw does not
// use these pairs; it looks properties up by name again.
int Geometry_GLES2::SetEffectGroup(SmartPtr<EffectGroup> group)
{
    GeometryBinding* binding = GetBinding();
    if (binding == nullptr)
    {
        return 0;
    }
    binding->SetEffectGroup(std::move(group));
    const std::vector<GeometryBinding_GLES2::EffectBinding>& effectBindings = binding->GetEffectBindings();
    m_propertyBindings.resize(effectBindings.size());
    EffectPropertySet* properties = GetPropertySet();
    for (size_t i = 0; i < effectBindings.size(); ++i)
    {
        PropertyBindings& entry = m_propertyBindings[i];
        entry.effect = effectBindings[i].effect;
        entry.propertySet = properties;
        // resize keeps existing entries, so pairs made for the former group must be cleared here.
        entry.bindings.clear();
        // The entry stays, with no pairs, so that entry i still belongs to effect i.
        if (properties == nullptr || !entry.effect)
        {
            continue;
        }
        const std::vector<EffectPropertyDefinition_GLES2>& parameters =
            entry.effect->GetPropertyDefinitions();
        for (u32 p = 0; p < parameters.size(); ++p)
        {
            if (!parameters[p].name.IsSet())
            {
                continue;
            }
            EffectProperty* property = properties->FindProperty(parameters[p].name->c_str());
            if (property != nullptr)
            {
                // p counts skipped definitions too: if only the third of three definitions has a
                // property, the pair stored is {2, property}.
                entry.bindings.push_back({p, property});
            }
        }
    }
    return int(effectBindings.size());
}

// One flag covers every kind of problem. After the first message this geometry logs no other,
// which keeps a draw repeated each frame from flooding the log.
void Geometry_GLES2::ReportDrawProblem(const char* problem)
{
    if (!m_reportedDrawProblem)
    {
        m_reportedDrawProblem = true;
        DEBUG_LOG("Geometry::Draw> %s", problem);
    }
}

// Uniforms from the property set are uploaded once for the effect, while matrices, attributes and
// indices are set per pass. A pass that cannot be drawn is skipped with continue, so the others
// still draw and the unbinding at the end still runs.
void Geometry_GLES2::DrawSelectedEffect()
{
    GeometryBinding* binding = GetBinding();
    EffectPropertySet* properties = GetPropertySet();
    if (binding == nullptr || properties == nullptr)
    {
        return;
    }
    const std::vector<GeometryBinding_GLES2::EffectBinding>& effectBindings = binding->GetEffectBindings();
    // Also covers a binding without a group: its list is empty, so even index 0 is past the end.
    if (m_effectIndex >= effectBindings.size())
    {
        return;
    }
    const GeometryBinding_GLES2::EffectBinding& effectBinding = effectBindings[m_effectIndex];
    // The effect the cached binding was built for, held for the whole draw.
    const SmartPtr<Effect> effect(effectBinding.effect);
    if (!effect)
    {
        return;
    }

    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    // Must precede the upload, which writes to the program in use and takes locations from it.
    shaders.BindProgram(PROGRAM_INDEX(effect->GetProgramIndex()));
    GLES2Program* program = shaders.GetCurrentProgram();
    if (program == nullptr)
    {
        // BindProgram has reported the missing program.
        return;
    }

    BoundTextures textures;
    if (UploadEffectUniforms(*effect, *properties, *program, textures) > 0)
    {
        ReportDrawProblem("more textures than texture units; the rest are not bound.");
    }

    for (const GeometryBinding_GLES2::PassBinding& pass : effectBinding.passes)
    {
        u32 vertexCount = 0;
        if (!SetPassAttributes(pass, *properties, *program, vertexCount))
        {
            continue;
        }
        IIndexStream* indices = pass.indexStream.Get();
        if (indices == nullptr)
        {
            ReportDrawProblem("a pass has no index stream; it is not drawn.");
            continue;
        }
        indices->Update();
        // Follows SetPassAttributes, which has just given the shader manager this pass's matrices.
        program->ApplyUniforms(true);
        const GLenum mode = GLenum(indices->GetGLPrimitiveMode());
        const u32 indexCount = indices->GetIndexCount();
        // A stream with no indices draws the vertices in buffer order. The primitive mode still
        // comes from the index stream, which is why a pass needs one even when it is not indexed.
        if (indexCount == 0)
        {
            DrawArrays(mode, 0, s32(vertexCount));
            continue;
        }
        if (indices->GetGLIndexType() == 0 || indices->GetBufferName() == 0)
        {
            ReportDrawProblem("the indices of a pass could not be uploaded; it is not drawn.");
            continue;
        }
        // With 4 vertices the highest index allowed is 3; a highest index of 4 would make GL read
        // past the vertex buffer.
        if (indices->GetMaxIndex() >= vertexCount)
        {
            ReportDrawProblem("an index names a vertex past the vertex stream; the pass is not drawn.");
            continue;
        }
        indices->Bind();
        // With an element buffer bound, the last argument is a byte offset into it, so null means
        // the first index.
        DrawElements(mode, s32(indexCount), indices->GetGLIndexType(), nullptr);
    }

    // The textures are shared by all passes, so they are released only after the last one.
    textures.UnbindAll();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    shaders.UnbindProgram();
}

// vertexCount is written only once the stream has proved usable; on false it keeps the caller's
// value.
bool Geometry_GLES2::SetPassAttributes(const GeometryBinding_GLES2::PassBinding& pass,
                                       EffectPropertySet& properties, GLES2Program& program, u32& vertexCount)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.SetProjectionMatrix(MatrixProperty(properties, "SceneCamera.Projection"));
    shaders.SetViewMatrix(MatrixProperty(properties, "SceneCamera.View"));
    shaders.SetWorldMatrix(MatrixProperty(properties, "World"));

    // Input 0 is the position. Its stream supplies every attribute of the pass; the streams
    // matched to the other inputs are not consulted here.
    IVertexStream* stream = pass.inputs[0].stream.Get();
    if (stream == nullptr)
    {
        ReportDrawProblem("no vertex stream offers the position of a pass; it is not drawn.");
        return false;
    }
    // Comes before the buffer name, stride and size are read, so that they describe the updated
    // stream.
    stream->Update();
    // The stream's own stride: its element offsets are read now, so the stride must be of the same layout.
    const u32 stride = stream->GetStride();
    if (stream->GetBufferName() == 0 || stride == 0)
    {
        ReportDrawProblem("the vertex stream of a pass holds no uploaded vertices; it is not drawn.");
        return false;
    }
    stream->Bind();
    const u32 uploadedVertices = stream->GetSize() / stride;
    // The smaller number wins: a size of 96 with stride 32 holds 3 vertices, so a stream that
    // states 4 still draws 3. The index check in DrawSelectedEffect relies on this bound.
    vertexCount = stream->GetVertexCount() < uploadedVertices ? stream->GetVertexCount() : uploadedVertices;

    // A later element of a role's name replaces an earlier one.
    const VertexElement_GLES2* roles[kRoleCount] = {};
    for (const VertexElement_GLES2& element : stream->GetElements())
    {
        for (u32 role = 0; role < kRoleCount; ++role)
        {
            if (VertexElementBase::NamesEqual(element.Name, RoleName(role)))
            {
                // Roles no element names stay null and get the fallback below.
                roles[role] = &element;
            }
        }
    }

    const AttributeSlot slots[kRoleCount] = {
        {program.GetPositionAttrib(), 3, {0.0f, 0.0f, 0.0f, 1.0f}},
        {program.GetUVAttrib(), 2, {0.0f, 0.0f, 0.0f, 1.0f}},
        {program.GetVertexColourAttrib(), 4, {255.0f, 255.0f, 255.0f, 255.0f}},
        {program.GetNormalAttrib(), 3, {0.0f, 0.0f, 1.0f, 1.0f}},
        {program.GetTangentAttrib(), 3, {1.0f, 0.0f, 0.0f, 1.0f}},
        {program.GetBitangentAttrib(), 3, {0.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (u32 role = 0; role < kRoleCount; ++role)
    {
        const AttributeSlot& slot = slots[role];
        if (slot.location < 0)
        {
            // The program lacks the attribute.
            continue;
        }
        const GLuint location = GLuint(slot.location);
        const VertexElement_GLES2* element = roles[role];
        // An element with 2 floats for a position passes 2, and GL fills in z as 0 and w as 1. An
        // element with 4 passes only the 3 the slot takes.
        const u32 components =
            element != nullptr && element->Count < slot.components ? element->Count : slot.components;
        // An element that is missing, empty or reaches past the vertex gives the attribute a constant value
        // instead of a pointer that would read outside the buffer.
        if (element == nullptr || components == 0 || u64(element->Offset) + u64(components) * 4 > stride)
        {
            // With its array disabled, GL gives every vertex the constant set next. An array left
            // enabled by an earlier draw would be read instead.
            glDisableVertexAttribArray(location);
            glVertexAttrib4fv(location, slot.fallback);
            continue;
        }
        glEnableVertexAttribArray(location);
        // GL records the buffer bound to GL_ARRAY_BUFFER at this call, so the stream must be bound
        // before the loop. The pointer argument is a byte offset into that buffer.
        glVertexAttribPointer(location, GLint(components), GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<const void*>(uintptr_t(element->Offset)));
    }
    return true;
}
} // namespace Vellum
