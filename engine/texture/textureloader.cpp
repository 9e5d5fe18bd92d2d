// The texture loader: creation over files and memory, and the counted lock that reads and probes the bytes.
#include "engine/texture/textureloader.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/texture/textureformatreaders.h"

#include <cstdio>
#include <cstring>

namespace Vellum
{
namespace
{
// Makes texture data available on demand from a file or a block of memory. A new loader holds only
// a name or a pointer; the first Lock gets the bytes and has ProbeTextureFormats turn them into a
// TextureData, which nested locks share until the last Unlock deletes it. A nonzero name hash
// marks a file loader, while memory loaders keep the hash at 0. Locks have to be balanced before
// the loader dies, which is also when memory bytes go back through the deleter.
void DeleteArray(const u8* data)
{
    delete[] data;
}

// An address as at least eight hexadecimal digits (all of them on a 64-bit host).
AsciiString AddressText(const void* address, bool upperCase)
{
    // A 64-bit address needs 19 characters at most: the prefix, 16 digits and the terminating
    // zero.
    char text[32];
    std::snprintf(text, sizeof(text), upperCase ? "0x%08llX" : "0x%08llx",
                  (unsigned long long)reinterpret_cast<uintptr_t>(address));
    return AsciiString(text);
}
} // namespace

SmartPtr<TextureSource> TextureLoader::CreateFromFile(const char* name)
{
    if (name == nullptr)
    {
        return SmartPtr<TextureSource>();
    }
    const AsciiString path = AsciiString(name).Replace('\\', '/');
    // Only existence is checked here; the file is read in Lock, which can still fail if it has
    // gone by then.
    if (!File::Exists(path.c_str(), 0))
    {
        return SmartPtr<TextureSource>();
    }
    TextureLoader* loader = new TextureLoader();
    loader->m_name = path;
    loader->m_nameHash = HashFileName(path.c_str());
    return MakeSmartPtr<TextureSource>(loader);
}

SmartPtr<TextureSource> TextureLoader::CreateFromMemory(const u8* data, u32 size, Deleter deleter)
{
    TextureLoader* loader = new TextureLoader();
    // This made-up name serves GetName and the log line of a failed Lock. The hash stays 0, which
    // keeps the name out of GetFileName.
    loader->m_name = StringFormat("TextureLoader({0},{1})", AddressText(data, true), size);
    loader->m_memoryData = data;
    loader->m_memorySize = size;
    loader->m_deleter = deleter;
    return MakeSmartPtr<TextureSource>(loader);
}

SmartPtr<TextureSource> TextureLoader::CreateFromMemory(const u8* data, u32 size)
{
    return CreateFromMemory(data, size, Deleter(&DeleteArray));
}

SmartPtr<TextureSource> TextureLoader::CreateFromMemoryCopy(const u8* data, u32 size)
{
    u8* copy = new u8[size > 0 ? size : 1];
    if (data != nullptr && size > 0)
    {
        std::memcpy(copy, data, size);
    }
    // Ownership of the copy passes to the loader, whose default deleter matches the new[] above.
    return CreateFromMemory(copy, size);
}

TextureLoader::~TextureLoader()
{
    DEBUG_ASSERT_MSG(m_lockCount == 0, "Tried to delete a texture source while it is currently locked!");
    // The data goes before the bytes it was made from, the same order as in Unlock.
    delete m_lockedData;
    delete m_file;
    // A file loader has neither data nor deleter and skips this. A memory loader made over null
    // still has its deleter called.
    if (m_memoryData != nullptr || !m_deleter.IsEmpty())
    {
        m_deleter(m_memoryData);
    }
    m_memoryData = nullptr;
    m_deleter.Reset();
}

TextureData* TextureLoader::Lock()
{
    ++m_lockCount;
    // A nested lock shares the first one's data without reading or probing again.
    if (m_lockCount > 1)
    {
        return m_lockedData;
    }
    if (m_memoryData != nullptr)
    {
        m_lockedData = ProbeTextureFormats(m_memoryData, m_memorySize);
    }
    else if (!m_name.IsEmpty() && m_nameHash != 0)
    {
        m_file = new File(m_name.c_str(), 0, 0);
        if (m_file->Load())
        {
            m_lockedData = ProbeTextureFormats(static_cast<const u8*>(m_file->Data()), m_file->GetSize());
        }
    }
    if (m_lockedData == nullptr)
    {
        // Taking the count back lets the next Lock try afresh; left at 1, it would count as nested
        // and return null without reading anything.
        --m_lockCount;
        delete m_file;
        m_file = nullptr;
        DEBUG_LOG("Failed to lock '%s'", m_name.c_str());
        return nullptr;
    }
    return m_lockedData;
}

void TextureLoader::Unlock(TextureData* data)
{
    // Null needs its own test: on an unlocked loader m_lockedData is null too, so the comparison
    // alone would accept it and drive the count to -1.
    if (data == nullptr || data != m_lockedData)
    {
        DEBUG_PANIC("TextureLoader: recieved an unlock instruction pointing to an unknown data block");
        return;
    }
    // After two locks the first Unlock only takes the count from 2 to 1, and the data stays valid
    // for the other holder.
    if (--m_lockCount == 0)
    {
        delete m_lockedData;
        m_lockedData = nullptr;
        delete m_file; // releases the loaded bytes
        m_file = nullptr;
    }
}

u32 TextureLoader::GetNameHash() const
{
    return m_nameHash;
}

AsciiString TextureLoader::GetFileName() const
{
    return m_nameHash != 0 ? m_name : AsciiString();
}

AsciiString TextureLoader::Describe() const
{
    // The hash test also catches a memory loader made over null, which then prints a zero address.
    if (m_memoryData != nullptr || m_nameHash == 0)
    {
        AsciiString text("(TextureLoader) mem: ");
        text += AddressText(m_memoryData, false);
        return text;
    }
    AsciiString text("(TextureLoader)");
    text += m_name;
    return text;
}
} // namespace Vellum
