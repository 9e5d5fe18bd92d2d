// The level-data chunk an entity is made from, as the entity managers read it: a record of fixed byte
// offsets (name, key, interned type name, extra field, angle, bounding box), read without alignment
// assumptions.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/entity/entity.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Pulpstrike
{
// A view over chunk bytes owned by the caller, which must hold at least kSize bytes.
class LevelChunk
{
public:
    static constexpr Vellum::u32 kNameOffset = 0x04;
    static constexpr Vellum::u32 kNameSize = 0x20; // zero-terminated, unless it fills the field
    static constexpr Vellum::u32 kKeyOffset = 0x24;
    static constexpr Vellum::u32 kTypeNameOffset = 0x48; // HashStringNoCase of the type's name
    static constexpr Vellum::u32 kExtraOffset = 0x4c;    // handed to the entity's Init by address
    static constexpr Vellum::u32 kAngleOffset = 0x5c;    // f32 in 16-bit angle units
    static constexpr Vellum::u32 kBoxMinOffset = 0x70;
    static constexpr Vellum::u32 kBoxMaxOffset = 0x7c;
    static constexpr Vellum::u32 kSize = 0x88;

    explicit LevelChunk(const Vellum::u8* bytes) : m_bytes(bytes) {}

    std::string GetName() const
    {
        const char* name = reinterpret_cast<const char*>(m_bytes + kNameOffset);
        return std::string(name, strnlen(name, kNameSize));
    }
    Vellum::u32 GetKey() const { return Read<Vellum::u32>(kKeyOffset); }
    Vellum::u32 GetTypeName() const { return Read<Vellum::u32>(kTypeNameOffset); }
    const Vellum::u8* GetExtra() const { return m_bytes + kExtraOffset; }
    float GetAngle() const { return Read<float>(kAngleOffset); }
    Vector3 GetBoxMin() const { return ReadVector(kBoxMinOffset); }
    Vector3 GetBoxMax() const { return ReadVector(kBoxMaxOffset); }
    // The angle truncated toward zero and kept to 16 bits (a turn and more wraps; not a number gives 0).
    Vellum::u16 GetAngle16() const
    {
        const double angle = std::trunc(double(GetAngle()));
        return std::isfinite(angle) ? Vellum::u16(Vellum::s64(std::fmod(angle, 65536.0))) : 0;
    }

    // Puts the entity where the chunk says: its key, its scale the box's size and its position the box's
    // centre, both times 2 to the power shift; FLAG_ASLEEP from bit 0 of the instance data's flag word,
    // which the caller has checked is there (4 bytes).
    void Place(Entity& entity, int shift, const Vellum::u8* flagWord) const
    {
        const float scale = std::ldexp(1.0f, shift);
        const Vector3 boxMin = GetBoxMin() * scale;
        const Vector3 boxMax = GetBoxMax() * scale;
        entity.m_key = GetKey();
        entity.m_scale = boxMax - boxMin;
        entity.m_position = boxMin + entity.m_scale * 0.5f;
        Vellum::u32 flags = 0;
        std::memcpy(&flags, flagWord, sizeof(flags));
        if ((flags & 1) != 0)
        {
            entity.m_flags |= Entity::FLAG_ASLEEP;
        }
        else
        {
            entity.m_flags &= ~Entity::FLAG_ASLEEP;
        }
    }

private:
    template <typename T> T Read(Vellum::u32 offset) const
    {
        T value;
        std::memcpy(&value, m_bytes + offset, sizeof(T));
        return value;
    }
    Vector3 ReadVector(Vellum::u32 offset) const
    {
        return Vector3(Read<float>(offset), Read<float>(offset + 4), Read<float>(offset + 8));
    }

    const Vellum::u8* m_bytes;
};
} // namespace Pulpstrike
