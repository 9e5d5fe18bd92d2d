// The packed block of effect property values: one heap block that holds one array per property type
// (floats, bools, matrices, vectors, texture references), sized once from per-type element counts, with typed
// access by type code.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/texture2d.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <tuple>
#include <type_traits>

namespace Vellum
{
// Property type codes.
struct EffectPropertyType
{
    enum Code : u32
    {
        Raw = 0,            // a 4-byte value that nothing sets or reads
        Float = 1,          // float
        Bool = 2,           // bool
        Matrix = 3,         // Matrix44
        Vector2 = 4,        // Vector2
        Vector3 = 5,        // Vector3
        Vector4 = 6,        // Vector4
        Texture2DRef = 7,   // SmartPtr<Texture2D>, a sampler2D uniform
        Texture3DRef = 8,   // Texture3DReference
        TextureCubeRef = 9, // TextureCubeReference
        Count = 10,
    };
};

// The values of the 3D and cube texture types: a texture kept alive by the property, told apart from a 2D
// texture by the wrapper's type.
struct Texture3DReference
{
    SmartPtr<Texture> texture;
};
struct TextureCubeReference
{
    SmartPtr<Texture> texture;
};

// The value type of each type code, in code order.
using EffectPropertyValueTypes = std::tuple<u32, float, bool, Matrix44, Vector2, Vector3, Vector4,
                                            SmartPtr<Texture2D>, Texture3DReference, TextureCubeReference>;

// The type code of value type T.
template <typename T, u32 I = 0> constexpr u32 EffectPropertyTypeOf()
{
    static_assert(I < EffectPropertyType::Count, "not an effect property value type");
    if constexpr (std::is_same_v<T, std::tuple_element_t<I, EffectPropertyValueTypes>>)
    {
        return I;
    }
    else
    {
        return EffectPropertyTypeOf<T, I + 1>();
    }
}

// The elements of one type inside a block; data is null when count is 0.
template <typename T> struct EffectPropertyArray
{
    T* data = nullptr;
    u32 count = 0;

    // The element. An index not below count is reported and gives the type's scratch element instead, which
    // belongs to no property (a later failed read sees what an earlier failed write left there).
    T& operator[](u32 index)
    {
        if (index >= count)
        {
            DEBUG_PANIC("Out of bounds!");
            return Scratch();
        }
        return data[index];
    }
    const T& operator[](u32 index) const
    {
        if (index >= count)
        {
            DEBUG_PANIC("Out of bounds!");
            return Scratch();
        }
        return data[index];
    }

private:
    static T& Scratch()
    {
        static T s_scratch{};
        return s_scratch;
    }
};

// Owned by one property set; not shared. Layout: the ten arrays in type-code order, each at the first offset
// that is a multiple of its alignment (4, or the alignment of a texture reference) after the previous one.
// The texture references keep their textures alive.
class EffectProperties
{
public:
    static constexpr u32 kTypeCount = EffectPropertyType::Count;
    // The least alignment of every array inside the block.
    static constexpr u32 kArrayAlignment = 4;

    // Bytes of one element of a type code (0 for an unknown code).
    static u32 GetElementBytes(u32 type);
    // The alignment of a type code's array inside the block (kArrayAlignment or more).
    static u32 GetArrayAlignment(u32 type);

    // Lays out and allocates the block for counts[type] elements of each type; every element starts at its
    // zero value (false, 0, zero vectors and matrices, null texture references).
    explicit EffectProperties(const u32 counts[kTypeCount]);
    // Same layout, a new block, every element copied (texture references add a reference).
    EffectProperties(const EffectProperties& other);
    EffectProperties& operator=(const EffectProperties&) = delete;
    // Releases the texture references and frees the block.
    ~EffectProperties();

    // Stores value at element index of T's array. False, with nothing stored, when type is not T's code.
    template <typename T> bool Set(u32 type, u32 index, const T& value)
    {
        if (type != EffectPropertyTypeOf<T>())
        {
            return false;
        }
        GetArray<T>()[index] = value;
        return true;
    }
    // Copies element index of T's array into out. False, with out unchanged, when type is not T's code.
    template <typename T> bool Get(u32 type, u32 index, T& out) const
    {
        if (type != EffectPropertyTypeOf<T>())
        {
            return false;
        }
        out = GetArray<T>()[index];
        return true;
    }

    template <typename T> EffectPropertyArray<T>& GetArray()
    {
        return std::get<EffectPropertyArray<T>>(m_arrays);
    }
    template <typename T> const EffectPropertyArray<T>& GetArray() const
    {
        return std::get<EffectPropertyArray<T>>(m_arrays);
    }

    // The byte size of the block.
    u32 GetTotalSize() const { return m_totalSize; }
    // Elements of a type code (0 for an unknown code).
    u32 GetCount(u32 type) const;
    // Where a type code's array starts inside the block, in bytes (also for an empty array).
    u32 GetArrayOffset(u32 type) const;
    const u8* GetBuffer() const { return m_buffer; }

private:
    template <typename Types> struct ArraysOf;
    template <typename... T> struct ArraysOf<std::tuple<T...>>
    {
        using Type = std::tuple<EffectPropertyArray<T>...>;
    };

    // Lays the arrays out over m_buffer; with source, copies its elements, else constructs zero values.
    void LayOut(const u32 counts[kTypeCount], const EffectProperties* source);

    typename ArraysOf<EffectPropertyValueTypes>::Type m_arrays;
    u32 m_offsets[kTypeCount] = {};
    u32 m_totalSize = 0;
    u8* m_buffer = nullptr; // owned; null when the total size is 0
};
} // namespace Vellum
