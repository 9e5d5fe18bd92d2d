// Loading of string-table header and body files into single blocks, and the key look-ups over them.
#include "engine/stringtable/stringtable.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
static_assert(sizeof(StringTableEntry) >= kStringTableFileEntrySize, "entries are loaded in place");
static_assert(sizeof(StringTableKey) >= kStringTableFileKeySize, "keys are loaded in place");

u32 ReadLE32(const u8* bytes)
{
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

// How much of an entry the loader checks. Texts that are read (keys, body texts) must end with their
// terminator; the two unread texts of a key need only lie inside the string data.
enum class EntryUse
{
    Read,
    Unread,
};

// Turns one file entry (offset, character count, byte size) into its loaded form. False when the string
// runs past the string data, or for a read text, when it is empty or its last byte is not its terminator.
bool ResolveEntry(const u8* fileEntry, const char* data, u32 dataSize, EntryUse use, StringTableEntry& out)
{
    const u32 offset = ReadLE32(fileEntry);
    const u32 characterCount = ReadLE32(fileEntry + 4);
    const u32 byteSize = ReadLE32(fileEntry + 8);
    if (offset > dataSize || byteSize > dataSize - offset)
    {
        return false;
    }
    if (use == EntryUse::Read && (byteSize == 0 || data[offset + byteSize - 1] != 0))
    {
        return false;
    }
    out.text = data + offset;
    out.characterCount = characterCount;
    out.byteSize = byteSize;
    return true;
}

// The file's entries lie at the end of the entry area (block + count * (loaded size - file size)); each is
// read before its loaded form is written at block + i * loaded size, which never reaches a file entry
// not yet read, so the whole file costs one block.
bool ResolveKeys(u8* block, u32 count, const char* data, u32 dataSize)
{
    const u8* fileEntries = block + size_t(count) * (sizeof(StringTableKey) - kStringTableFileKeySize);
    for (u32 i = 0; i < count; ++i)
    {
        u8 entry[kStringTableFileKeySize];
        std::memcpy(entry, fileEntries + size_t(i) * kStringTableFileKeySize, sizeof(entry));
        StringTableKey key{};
        if (!ResolveEntry(entry, data, dataSize, EntryUse::Read, key.key) ||
            !ResolveEntry(entry + kStringTableFileEntrySize, data, dataSize, EntryUse::Unread, key.comment) ||
            !ResolveEntry(entry + 2 * kStringTableFileEntrySize, data, dataSize, EntryUse::Unread,
                          key.sourceText))
        {
            return false;
        }
        key.bodyIndex = ReadLE32(entry + 3 * kStringTableFileEntrySize);
        new (block + size_t(i) * sizeof(StringTableKey)) StringTableKey(key);
    }
    return true;
}

bool ResolveTexts(u8* block, u32 count, const char* data, u32 dataSize)
{
    const u8* fileEntries = block + size_t(count) * (sizeof(StringTableEntry) - kStringTableFileEntrySize);
    for (u32 i = 0; i < count; ++i)
    {
        u8 entry[kStringTableFileEntrySize];
        std::memcpy(entry, fileEntries + size_t(i) * kStringTableFileEntrySize, sizeof(entry));
        StringTableEntry text{};
        if (!ResolveEntry(entry, data, dataSize, EntryUse::Read, text))
        {
            return false;
        }
        new (block + size_t(i) * sizeof(StringTableEntry)) StringTableEntry(text);
    }
    return true;
}

void LogDamaged(File& file, const char* reason)
{
    DEBUG_LOG("StringTable::Load> The string table file \"%s\" is damaged: %s", file.GetName().c_str(),
              reason);
}
} // namespace

template <typename T> const T* StringTable::Table<T>::Get(u32 idx) const
{
    DEBUG_ASSERT(idx < m_count);
    if (idx >= m_count)
    {
        return nullptr;
    }
    return reinterpret_cast<const T*>(m_block) + idx;
}

template <typename T> void StringTable::Table<T>::Release()
{
    delete[] m_block;
    m_block = nullptr;
    m_count = 0;
}

const StringTableKey* StringTable::GetKey(u32 idx) const
{
    return m_keys.Get(idx);
}

const StringTableEntry* StringTable::GetLanguageEntry(u32 idx) const
{
    return m_language.Get(idx);
}

StringTable::~StringTable()
{
    m_keys.Release();
    m_language.Release();
}

void StringTable::Clear()
{
    std::memset(m_hash, 0, sizeof(m_hash));
    m_keys.Release();
    m_language.Release();
}

bool StringTable::IsHashZero() const
{
    for (u8 byte : m_hash)
    {
        if (byte != 0)
        {
            return false;
        }
    }
    return true;
}

bool StringTable::LoadHeader(const char* filename)
{
    DEBUG_ASSERT(filename != NULL);
    if (filename == nullptr)
    {
        return false;
    }
    File file(filename, 0, 0);
    if (!file.Open(nullptr))
    {
        return false;
    }
    return LoadFile(file, Kind::Header);
}

bool StringTable::LoadLanguage(const char* filename)
{
    DEBUG_ASSERT(filename != NULL);
    if (filename == nullptr)
    {
        return false;
    }
    File file(filename, 0, 0);
    if (!file.Open(nullptr))
    {
        return false;
    }
    return LoadFile(file, Kind::Language);
}

bool StringTable::LoadHeader(File& file)
{
    return LoadFile(file, Kind::Header);
}

bool StringTable::LoadLanguage(File& file)
{
    return LoadFile(file, Kind::Language);
}

bool StringTable::LoadFile(File& file, Kind kind)
{
    const bool isOpen = file.IsOpen();
    DEBUG_ASSERT(isOpen);
    if (!isOpen)
    {
        return false;
    }
    const u32 size = file.GetSize();
    const u32 position = file.GetPosition();
    u32 available = position <= size ? size - position : 0;

    u8 head[kStringTableFileHeaderSize];
    if (available < sizeof(head) || !file.Read(head, sizeof(head)))
    {
        LogDamaged(file, "it is shorter than its header");
        return false;
    }
    available -= sizeof(head);
    if (ReadLE32(head) != kStringTableVersion)
    {
        DEBUG_PANIC("Tried to load a string table with an incompatible version number");
        return false;
    }
    const u8* hash = head + 4;
    if (!IsHashZero() && std::memcmp(m_hash, hash, kStringTableHashSize) != 0)
    {
        DEBUG_PANIC("Tried to load a string table header/language pair with missmatching hashes!");
        return false;
    }

    const bool isHeader = kind == Kind::Header;
    if (isHeader)
    {
        m_keys.Release();
    }
    else
    {
        m_language.Release();
    }
    const u8* const loadedBlock = [&]() -> u8*
    {
        const u32 sectionSize = ReadLE32(head + 68);
        u8 countBytes[4];
        if (sectionSize < sizeof(countBytes) || sectionSize > available || !file.Read(countBytes, 4))
        {
            LogDamaged(file, "its section size does not match the file");
            return nullptr;
        }
        const u32 count = ReadLE32(countBytes);
        const u32 rest = sectionSize - 4;
        const u32 fileEntrySize = isHeader ? kStringTableFileKeySize : kStringTableFileEntrySize;
        const size_t loadedEntrySize = isHeader ? sizeof(StringTableKey) : sizeof(StringTableEntry);
        if (u64(count) * fileEntrySize > rest)
        {
            LogDamaged(file, "its entries do not fit in the file");
            return nullptr;
        }
        const u32 dataSize = rest - count * fileEntrySize;
        const size_t entryArea = size_t(count) * loadedEntrySize;
        u8* block = new u8[entryArea + dataSize + 1];
        if (rest > 0 && !file.Read(block + entryArea - size_t(count) * fileEntrySize, rest))
        {
            delete[] block;
            LogDamaged(file, "it is shorter than its section size says");
            return nullptr;
        }
        // A zero after the string data ends every text inside the block, even an unread one without its
        // own terminator.
        block[entryArea + dataSize] = 0;
        const char* data = reinterpret_cast<const char*>(block + entryArea);
        const bool resolved =
            isHeader ? ResolveKeys(block, count, data, dataSize) : ResolveTexts(block, count, data, dataSize);
        if (!resolved)
        {
            delete[] block;
            LogDamaged(file, "a string lies outside its string data");
            return nullptr;
        }
        if (isHeader)
        {
            m_keys.m_block = block;
            m_keys.m_count = count;
        }
        else
        {
            m_language.m_block = block;
            m_language.m_count = count;
        }
        return block;
    }();

    if (loadedBlock == nullptr)
    {
        if (m_keys.m_block == nullptr && m_language.m_block == nullptr)
        {
            std::memset(m_hash, 0, sizeof(m_hash)); // nothing loaded is tied to the old hash any more
        }
        return false;
    }
    std::memcpy(m_hash, hash, kStringTableHashSize);
    return true;
}

const StringTableKey* StringTable::FindKey(const char* key) const
{
    if (key == nullptr || m_keys.m_count == 0)
    {
        return nullptr;
    }
    const StringTableKey* keys = reinterpret_cast<const StringTableKey*>(m_keys.m_block);
    u32 low = 0;
    u32 high = m_keys.m_count;
    while (high != low)
    {
        const u32 mid = low + (high - low) / 2;
        const int order = std::strcmp(key, keys[mid].key.text); // compares as unsigned bytes
        if (order < 0)
        {
            high = mid;
        }
        else if (order > 0)
        {
            low = mid + 1;
        }
        else
        {
            return &keys[mid];
        }
    }
    return nullptr;
}

const StringTableEntry* StringTable::GetString(const char* key) const
{
    const StringTableKey* found = FindKey(key);
    if (found == nullptr || found->bodyIndex >= m_language.m_count)
    {
        return nullptr;
    }
    return reinterpret_cast<const StringTableEntry*>(m_language.m_block) + found->bodyIndex;
}

const StringTableEntry* StringTable::GetStringByIndex(u32 index) const
{
    if (index >= m_keys.m_count)
    {
        return nullptr;
    }
    const StringTableKey* key = reinterpret_cast<const StringTableKey*>(m_keys.m_block) + index;
    if (key->bodyIndex >= m_language.m_count)
    {
        return nullptr;
    }
    return reinterpret_cast<const StringTableEntry*>(m_language.m_block) + key->bodyIndex;
}
} // namespace Vellum
