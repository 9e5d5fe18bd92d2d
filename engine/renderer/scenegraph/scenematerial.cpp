// The scene material's switches, equality and property copies.
#include "engine/renderer/scenegraph/scenematerial.h"

namespace Vellum
{
// Change tracking, comparison and copying for a file material's properties plus two switches of
// its own. The setters raise the dirty flag on a real change; the copies leave the target's name
// and flag alone.
bool SceneMaterial::SupportsPass(int) const
{
    return false;
}

void SceneMaterial::Draw(int, SceneGraph&, Renderer::DrawSurface_Ref&) {}

void SceneMaterial::SetOpacityBlend(bool opacityBlend)
{
    if (m_opacityBlend != opacityBlend)
    {
        m_opacityBlend = opacityBlend;
        SetDirty(true);
    }
}

void SceneMaterial::SetReverseViewOctant(bool reverse)
{
    if (m_reverseViewOctant != reverse)
    {
        m_reverseViewOctant = reverse;
        SetDirty(true);
    }
}

bool SceneMaterial::operator==(const SceneMaterial& other) const
{
    return BinModelMaterial::operator==(other) && m_opacityBlend == other.m_opacityBlend &&
           m_reverseViewOctant == other.m_reverseViewOctant;
}

void SceneMaterial::CopyPropertiesTo(SceneMaterial& target) const
{
    target.CopyFilePropertiesFrom(*this);
    // Written straight to the fields, since the setters would mark the target dirty.
    target.m_opacityBlend = m_opacityBlend;
    target.m_reverseViewOctant = m_reverseViewOctant;
}

void SceneMaterial::CopyFilePropertiesFrom(const BinModelMaterial& fileMaterial)
{
    // The assignment replaces the whole base part, so name and flag are set aside first. SetDirty
    // comes last so that its value stands whatever SetName does.
    const AsciiString name = GetName();
    const bool dirty = IsDirty();
    BinModelMaterial::operator=(fileMaterial);
    SetName(name);
    SetDirty(dirty);
}
} // namespace Vellum
