// Skinned-model bones: names and the hashes derived from them.
#include "engine/renderer/skinmodel/skinmodelbone.h"

#include "engine/types/stringhash.h"

namespace Vellum
{
// Keeps a bone's two hashes in step with its names: the constructor and both setters finish by
// calling UpdateHashes.
SkinModelBone::SkinModelBone(const AsciiString& name, const AsciiString& parentName)
    : m_name(name), m_parentName(parentName)
{
    UpdateHashes();
}

void SkinModelBone::SetName(const AsciiString& name)
{
    m_name = name;
    UpdateHashes();
}

void SkinModelBone::SetParentName(const AsciiString& parentName)
{
    m_parentName = parentName;
    UpdateHashes();
}

void SkinModelBone::UpdateHashes()
{
    m_nameHash = HashStringNoCase(m_name.c_str());
    // Builds on the name hash just computed. Equal name and parent, as for the root, cancel to 0.
    m_hash = m_nameHash ^ HashStringNoCase(m_parentName.c_str());
}
} // namespace Vellum
