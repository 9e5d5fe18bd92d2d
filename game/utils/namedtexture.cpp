// The lazily loaded named texture.
#include "game/utils/namedtexture.h"

#include "game/utils/namedassets.h"

#include <cstring>

namespace Pulpstrike
{
// Owns a copy of a texture's name and loads the texture when Load is first called. SetName drops
// any loaded texture, so copying sets the name first and then shares the other object's texture.
NamedTexture::NamedTexture(const char* name)
{
    SetName(name);
}

NamedTexture::NamedTexture(const NamedTexture& other)
{
    SetName(other.m_name);
    m_texture = other.m_texture;
}

NamedTexture& NamedTexture::operator=(const NamedTexture& other)
{
    // Self-assignment would otherwise lose the texture in SetName before it could be copied.
    if (this != &other)
    {
        SetName(other.m_name);
        m_texture = other.m_texture;
    }
    return *this;
}

NamedTexture::~NamedTexture()
{
    delete[] m_name;
}

void NamedTexture::SetName(const char* name)
{
    m_texture = nullptr;
    if (name == nullptr)
    {
        delete[] m_name;
        m_name = nullptr;
        return;
    }
    const size_t length = std::strlen(name);
    // The old buffer serves a name of the same length.
    if (m_name == nullptr || std::strlen(m_name) != length)
    {
        delete[] m_name;
        m_name = new char[length + 1];
    }
    std::memcpy(m_name, name, length + 1);
}

void NamedTexture::Load()
{
    // A failed load leaves m_texture null, so the next call tries again.
    if (m_name == nullptr || m_texture)
    {
        return;
    }
    LoadTextureByName(m_texture, m_name);
}
} // namespace Pulpstrike
