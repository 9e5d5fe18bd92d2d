// The mesh factory's vertex: the 48 bytes the default vertex layout describes.
#pragma once

#include "engine/types/basictypes.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vellum
{
struct MeshVertex
{
    float position[3];
    float normal[3];
    // v runs from the bottom of the texture up (1 - v of a ".binmodel" file's top-down v).
    float uv[2];
    // Red, green, blue, alpha on a 0 to 255 scale.
    float colour[4];
};
static_assert(sizeof(MeshVertex) == 48, "mesh vertices are 12 floats");

// Allocates mesh vertices that a sized construction or a resize leaves unset (any other construction is the
// usual one): a list written whole right after it is sized is not zero-filled first.
template <class T>
class UnsetVertexAllocator : public std::allocator<T>
{
public:
    template <class U>
    struct rebind
    {
        using other = UnsetVertexAllocator<U>;
    };

    UnsetVertexAllocator() = default;
    template <class U>
    UnsetVertexAllocator(const UnsetVertexAllocator<U>&) noexcept
    {
    }

    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A mesh's vertices; a list of n made by MeshVertexList(n) or resize(n) holds n unset vertices.
using MeshVertexList = std::vector<MeshVertex, UnsetVertexAllocator<MeshVertex>>;
} // namespace Vellum
