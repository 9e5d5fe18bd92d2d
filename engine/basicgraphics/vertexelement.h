// The shared name objects of vertex elements ("Position", "Normal", ...). Vertex formats refer to their
// elements through these objects, and the geometry code finds an element by comparing the names.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <array>
#include <string>
#include <utility>

namespace Vellum
{
class VertexElement : public virtual ReferenceCountedBase
{
public:
    explicit VertexElement(std::string name) : m_name(std::move(name)) {}
    ~VertexElement() override = default;

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

// The standard elements, in the order their objects are built.
enum class StandardVertexElement : u32
{
    Position,
    Normal,
    Tangent,
    Binormal,
    TexCoord0,
    BoneIndices,
    BoneWeights,
    Ambient,
    Diffuse,
    Count,
};

inline constexpr u32 kStandardVertexElementCount = u32(StandardVertexElement::Count);

inline constexpr std::array<const char*, kStandardVertexElementCount> kStandardVertexElementNames = {
    "Position",    "Normal",      "Tangent", "Binormal", "TexCoord0",
    "BoneIndices", "BoneWeights", "Ambient", "Diffuse"};

// The nine shared objects in StandardVertexElement order, built together on first use (so they are ready
// even during static initialisation) and released at process exit.
const std::array<SmartPtr<VertexElement>, kStandardVertexElementCount>& GetStandardVertexElements();

// One of the shared objects; Count (or any value past it) is reported and gives an empty pointer.
const SmartPtr<VertexElement>& GetStandardVertexElement(StandardVertexElement element);
} // namespace Vellum
