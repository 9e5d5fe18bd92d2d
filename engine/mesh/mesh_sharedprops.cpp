// Meshes: the named groups of shared properties, their textures' UVW offsets and the animation bindings
// onto them.
#include "engine/mesh/mesh.h"

namespace Vellum
{
namespace
{
// Groups shared properties by name and lets animation tracks write straight into texture offsets.
// AddSharedProps creates or extends a group's property set, AddTexture looks up a texture's offset
// in that set and stores the handle, and BindVectorTrack later turns the stored handles into float
// bindings. A group therefore needs its definitions before its textures are added, or the look-up
// records null.
const char* const kUVWOffset = "UVWOffset";
}

void Mesh::SharedPropsInfo::AddTexture(const AsciiString& textureName, const AsciiString& prefix)
{
    std::string name = kUVWOffset;
    if (prefix.Length() != 0)
    {
        name = std::string(prefix.c_str()) + "." + kUVWOffset;
    }
    // Adding the same texture name again overwrites its earlier handle.
    textures[textureName].uvwOffset = props ? props->FindProperty(name) : nullptr;
}

Mesh::SharedPropsInfo* Mesh::FindSharedProps(const AsciiString& groupName)
{
    const auto found = m_sharedProps.find(groupName);
    return found != m_sharedProps.end() ? &found->second : nullptr;
}

Mesh::SharedPropsInfo* Mesh::AddSharedProps(const AsciiString& groupName,
                                            const EffectPropertyDefinition* first,
                                            const EffectPropertyDefinition* last)
{
    SharedPropsInfo* existing = FindSharedProps(groupName);
    if (existing != nullptr)
    {
        // Skips only the leading definitions already held. For A, B, C with A and C present it
        // stops at B, and both B and C go to the new set's constructor.
        while (first != last && existing->props->HasProperty(first->name))
        {
            ++first;
        }
        if (first == last)
        {
            return existing;
        }
    }
    // Finds the group or inserts an empty one. Map entries do not move on later insertions, so the
    // returned pointer stays usable.
    SharedPropsInfo& entry = m_sharedProps[groupName];
    // Must be read before the assignment below: an extended group hangs its new set under the old
    // one, a new group under the mesh's set.
    SmartPtr<SharedEffectProperties> parent = existing != nullptr ? entry.props : m_properties;
    entry.props = MakeSmartPtr(new SharedEffectProperties(first, last, parent));
    return &entry;
}

void Mesh::BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                           std::vector<AnimBindings::Vector::Binding>& out)
{
    if (!trackName.Equals(kUVWOffset))
    {
        return;
    }
    for (const auto& [name, group] : m_sharedProps)
    {
        // The track's group name is matched against texture names, not against the names of the
        // property groups.
        const auto texture = group.textures.find(groupName);
        if (texture == group.textures.end() || texture->second.uvwOffset == nullptr)
        {
            continue;
        }
        const EffectProperty& property = *texture->second.uvwOffset;
        if (property.type != EffectPropertyType::Vector3 || property.GetValues() == nullptr)
        {
            continue;
        }
        EffectPropertyArray<Vector3>& values = property.GetValues()->GetArray<Vector3>();
        // The element range must fit the array: first index 2 with 3 elements needs a count of at
        // least 5.
        if (property.GetFirstIndex() + property.GetElementCount() > values.count)
        {
            continue;
        }
        AnimBindings::Vector::Binding binding;
        binding.Type = AnimBindings::Vector::Binding::kFloats;
        binding.Data = &values.data[property.GetFirstIndex()].x;
        // Counted in floats, three per vector, so 2 elements give 6.
        binding.Count = property.GetElementCount() * 3;
        out.push_back(binding);
    }
}
} // namespace Vellum
