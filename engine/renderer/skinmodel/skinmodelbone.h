// One bone of a skinned model: its name, its parent's name and index, the hashes animations are matched by,
// and the inverse bind matrix the pose code skins with.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class SkinModelBone
{
public:
    SkinModelBone() = default;
    // Both matrices the identity, hashes computed.
    SkinModelBone(const AsciiString& name, const AsciiString& parentName);

    // Each setter recomputes both hashes.
    void SetName(const AsciiString& name);
    void SetParentName(const AsciiString& parentName);

    const AsciiString& GetName() const { return m_name; }
    const AsciiString& GetParentName() const { return m_parentName; }
    // HashStringNoCase(name) ^ HashStringNoCase(parentName): a bone of an animation matches this bone only
    // with the same name and the same parent name.
    u32 GetHash() const { return m_hash; }
    // HashStringNoCase(name).
    u32 GetNameHash() const { return m_nameHash; }

    // -1 for the root; set by the model's hierarchy step.
    s32 parentIndex = -1;
    // The bone record's first matrix (row vectors, translation in row 3); nothing reads it.
    Matrix44T<float> matrix = Matrix44T<float>::Identity;
    // Takes a bind-pose vertex into the bone's space.
    Matrix44T<float> inverseBindMatrix = Matrix44T<float>::Identity;

private:
    void UpdateHashes();

    AsciiString m_name;
    AsciiString m_parentName;
    u32 m_hash = 0;
    u32 m_nameHash = 0;
};
} // namespace Vellum
