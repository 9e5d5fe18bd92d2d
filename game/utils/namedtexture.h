// A texture known by name and loaded only when first needed: the widgets' and items' icons.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
// Main thread only. Copies copy the name and share the texture.
class NamedTexture
{
public:
    NamedTexture() = default;
    explicit NamedTexture(const char* name);
    NamedTexture(const NamedTexture& other);
    NamedTexture& operator=(const NamedTexture& other);
    ~NamedTexture();

    // Drops the texture and keeps a copy of name (null: no name).
    void SetName(const char* name);
    // Loads "<name>.tex" (LoadTextureByName) unless no name is set or a texture is held; a missing file
    // leaves the texture null, so test GetTexture before drawing.
    void Load();
    void Unload() { m_texture = nullptr; }

    const char* GetName() const { return m_name; }
    const Vellum::SmartPtr<Vellum::Texture>& GetTexture() const { return m_texture; }

private:
    Vellum::SmartPtr<Vellum::Texture> m_texture;
    char* m_name = nullptr; // owned, null when none
};
} // namespace Pulpstrike
