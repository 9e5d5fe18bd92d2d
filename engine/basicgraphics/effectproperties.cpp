// The layout, construction, copy and destruction of the packed property block.
#include "engine/basicgraphics/effectproperties.h"

#include <cstring>
#include <new>
#include <utility>

namespace Vellum
{
namespace
{
// The block is handed out in 16-byte units, so every array alignment inside it holds in memory as well.
struct alignas(16) BlockUnit
{
    u8 bytes[16];
};

template <typename T> constexpr u32 AlignmentOf()
{
    return alignof(T) > EffectProperties::kArrayAlignment ? u32(alignof(T))
                                                          : EffectProperties::kArrayAlignment;
}

template <size_t... I> constexpr u32 ElementBytes(u32 type, std::index_sequence<I...>)
{
    u32 bytes = 0;
    ((bytes = type == I ? u32(sizeof(std::tuple_element_t<I, EffectPropertyValueTypes>)) : bytes), ...);
    return bytes;
}

template <size_t... I> constexpr u32 ArrayAlignment(u32 type, std::index_sequence<I...>)
{
    u32 alignment = EffectProperties::kArrayAlignment;
    ((alignment = type == I ? AlignmentOf<std::tuple_element_t<I, EffectPropertyValueTypes>>() : alignment),
     ...);
    return alignment;
}

u32 RoundUp(u32 offset, u32 alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

using TypeIndices = std::make_index_sequence<EffectPropertyType::Count>;
} // namespace

u32 EffectProperties::GetElementBytes(u32 type)
{
    return ElementBytes(type, TypeIndices{});
}

u32 EffectProperties::GetArrayAlignment(u32 type)
{
    return ArrayAlignment(type, TypeIndices{});
}

EffectProperties::EffectProperties(const u32 counts[kTypeCount])
{
    LayOut(counts, nullptr);
}

EffectProperties::EffectProperties(const EffectProperties& other)
{
    u32 counts[kTypeCount];
    for (u32 type = 0; type < kTypeCount; ++type)
    {
        counts[type] = other.GetCount(type);
    }
    LayOut(counts, &other);
}

void EffectProperties::LayOut(const u32 counts[kTypeCount], const EffectProperties* source)
{
    u32 offset = 0;
    for (u32 type = 0; type < kTypeCount; ++type)
    {
        offset = RoundUp(offset, GetArrayAlignment(type));
        offset += counts[type] * GetElementBytes(type);
    }
    m_totalSize = offset;
    m_buffer = nullptr;
    if (m_totalSize != 0)
    {
        const u32 units = (m_totalSize + sizeof(BlockUnit) - 1) / sizeof(BlockUnit);
        m_buffer = reinterpret_cast<u8*>(new BlockUnit[units]);
        std::memset(m_buffer, 0, size_t(units) * sizeof(BlockUnit));
    }

    u32 usedSize = 0;
    auto place = [&](auto& array, u32 type)
    {
        using T = std::remove_reference_t<decltype(*array.data)>;
        usedSize = RoundUp(usedSize, GetArrayAlignment(type));
        m_offsets[type] = usedSize;
        array.count = counts[type];
        array.data = counts[type] != 0 ? reinterpret_cast<T*>(m_buffer + usedSize) : nullptr;
        for (u32 i = 0; i < array.count; ++i)
        {
            if (source != nullptr)
            {
                new (&array.data[i]) T(source->GetArray<T>().data[i]);
            }
            else
            {
                new (&array.data[i]) T{};
            }
        }
        usedSize += array.count * u32(sizeof(T));
    };
    u32 type = 0;
    std::apply([&](auto&... arrays) { ((place(arrays, type++)), ...); }, m_arrays);
    DEBUG_ASSERT(usedSize == m_totalSize);
}

EffectProperties::~EffectProperties()
{
    std::apply(
        [](auto&... arrays)
        {
            auto destroy = [](auto& array)
            {
                using T = std::remove_reference_t<decltype(*array.data)>;
                for (u32 i = 0; i < array.count; ++i)
                {
                    array.data[i].~T();
                }
                array.data = nullptr;
                array.count = 0;
            };
            (destroy(arrays), ...);
        },
        m_arrays);
    delete[] reinterpret_cast<BlockUnit*>(m_buffer);
    m_buffer = nullptr;
}

u32 EffectProperties::GetCount(u32 type) const
{
    u32 count = 0;
    u32 index = 0;
    std::apply([&](const auto&... arrays) { ((count = index++ == type ? arrays.count : count), ...); },
               m_arrays);
    return count;
}

u32 EffectProperties::GetArrayOffset(u32 type) const
{
    return type < kTypeCount ? m_offsets[type] : 0;
}
} // namespace Vellum
