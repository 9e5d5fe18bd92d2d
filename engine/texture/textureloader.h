// The texture source that reads a texture file, or a file image in memory: on its first lock it offers the
// bytes to the format readers (Tex3, DDS, Tex2, Tex1) and hands out what the first one accepting them made.
#pragma once

#include "engine/texture/texturesource.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class File;

// A file loader reads its file on the first lock and drops the bytes on the last unlock, so a texture that
// has uploaded and unlocked holds no file memory. A memory loader keeps its bytes for its whole life and
// gives them back through its deleter when it dies. Locks nest and are counted. Main thread only.
class TextureLoader : public TextureSource
{
public:
    // Called with the memory data when a memory loader dies.
    using Deleter = Delegate1<void, const u8*>;

    // A loader over the named file ('\' separators become '/'), or null when no mount has that file.
    static SmartPtr<TextureSource> CreateFromFile(const char* name);
    // A loader over size bytes at data; deleter gets data back when the loader dies (data stays unchanged
    // until then).
    static SmartPtr<TextureSource> CreateFromMemory(const u8* data, u32 size, Deleter deleter);
    // The same, owning data, a block allocated with new[] that the loader frees with delete[].
    static SmartPtr<TextureSource> CreateFromMemory(const u8* data, u32 size);
    // The same over a copy of the bytes; the caller's block is left alone.
    static SmartPtr<TextureSource> CreateFromMemoryCopy(const u8* data, u32 size);

    ~TextureLoader() override;

    // The texture's data, or null (logged "Failed to lock '<name>'") when the file cannot be loaded or no
    // reader accepts its bytes; the loader then stays unlocked and can be locked again.
    TextureData* Lock() override;
    // Takes back what Lock returned; the last unlock deletes the data and the file's bytes. A pointer this
    // loader did not hand out is reported and changes nothing.
    void Unlock(TextureData* data) override;
    // HashFileName of the file's name; 0 for a memory loader.
    u32 GetNameHash() const override;
    // The file's name as given ('/' separators); empty for a memory loader.
    AsciiString GetFileName() const override;
    // "(TextureLoader)" and the file name, or "(TextureLoader) mem: 0x" and the data's address.
    AsciiString Describe() const override;

    const AsciiString& GetName() const { return m_name; }
    s32 GetLockCount() const { return m_lockCount; }

private:
    TextureLoader() = default;

    AsciiString m_name;
    File* m_file = nullptr;              // owned; only while locked from a file
    TextureData* m_lockedData = nullptr; // owned; only while locked
    s32 m_lockCount = 0;
    u32 m_nameHash = 0;
    const u8* m_memoryData = nullptr; // a memory loader's bytes (given back through m_deleter)
    u32 m_memorySize = 0;
    Deleter m_deleter;
};
} // namespace Vellum
