// Loading of string-table header and body files into single blocks, and the key look-ups over them.
#include "engine/stringtable/stringtable.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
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

// One file entry of each kind turned into its loaded form.
bool ResolveFileEntry(const u8* fileEntry, const char* data, u32 dataSize, StringTableKey& out)
{
    if (!ResolveEntry(fileEntry, data, dataSize, EntryUse::Read, out.key) ||
        !ResolveEntry(fileEntry + kStringTableFileEntrySize, data, dataSize, EntryUse::Unread, out.comment) ||
        !ResolveEntry(fileEntry + 2 * kStringTableFileEntrySize, data, dataSize, EntryUse::Unread,
                      out.sourceText))
    {
        return false;
    }
    out.bodyIndex = ReadLE32(fileEntry + 3 * kStringTableFileEntrySize);
    return true;
}

bool ResolveFileEntry(const u8* fileEntry, const char* data, u32 dataSize, StringTableEntry& out)
{
    return ResolveEntry(fileEntry, data, dataSize, EntryUse::Read, out);
}

template <typename T> constexpr u32 kFileEntrySize = kStringTableFileEntrySize;
template <> constexpr u32 kFileEntrySize<StringTableKey> = kStringTableFileKeySize;

// A section read into one block: count entries in their loaded size, then dataSize bytes of string data
// and a zero. Until they are resolved the file's entries lie at the end of the entry area.
struct Section
{
    u8* block;
    u32 count;
    u32 dataSize;
};

// The file's entries lie at the end of the entry area (block + count * (loaded size - file size)); each is
// read before its loaded form is written at block + i * loaded size, which never reaches a file entry
// not yet read, so the whole file costs one block.
template <typename T> bool ResolveInPlace(const Section& section)
{
    constexpr u32 fileEntrySize = kFileEntrySize<T>;
    u8* const block = section.block;
    const size_t entryArea = size_t(section.count) * sizeof(T);
    const u8* fileEntries = block + entryArea - size_t(section.count) * fileEntrySize;
    const char* data = reinterpret_cast<const char*>(block + entryArea);
    for (u32 i = 0; i < section.count; ++i)
    {
        u8 entry[fileEntrySize];
        std::memcpy(entry, fileEntries + size_t(i) * fileEntrySize, sizeof(entry));
        T loaded{};
        if (!ResolveFileEntry(entry, data, section.dataSize, loaded))
        {
            return false;
        }
        new (block + size_t(i) * sizeof(T)) T(loaded);
    }
    return true;
}

void LogDamaged(File& file, const char* reason)
{
    DEBUG_LOG("StringTable::Load> The string table file \"%s\" is damaged: %s", file.GetName().c_str(),
              reason);
}

// The fixed start of a file and the bytes that follow it.
struct FileHead
{
    u8 hash[kStringTableHashSize];
    u32 sectionSize;
    u32 available;
};

// Reads the version, hash and section size. False when the file is too short (logged) or of another
// version (reported).
bool ReadFileHead(File& file, FileHead& head)
{
    const u32 size = file.GetSize();
    const u32 position = file.GetPosition();
    const u32 available = position <= size ? size - position : 0;
    u8 bytes[kStringTableFileHeaderSize];
    if (available < sizeof(bytes) || !file.Read(bytes, sizeof(bytes)))
    {
        LogDamaged(file, "it is shorter than its header");
        return false;
    }
    if (ReadLE32(bytes) != kStringTableVersion)
    {
        DEBUG_PANIC("Tried to load a string table with an incompatible version number");
        return false;
    }
    std::memcpy(head.hash, bytes + 4, kStringTableHashSize);
    head.sectionSize = ReadLE32(bytes + 4 + kStringTableHashSize);
    head.available = available - kStringTableFileHeaderSize;
    return true;
}

// Reads the section (entry count, entries, string data) into one new block laid out for ResolveInPlace.
// False, logged and with nothing allocated, when the section does not fit the file or its entries do not
// fit the section.
template <typename T> bool ReadSection(File& file, u32 sectionSize, u32 available, Section& out)
{
    constexpr u32 fileEntrySize = kFileEntrySize<T>;
    u8 countBytes[4];
    if (sectionSize < sizeof(countBytes) || sectionSize > available ||
        !file.Read(countBytes, sizeof(countBytes)))
    {
        LogDamaged(file, "its section size does not match the file");
        return false;
    }
    const u32 count = ReadLE32(countBytes);
    const u32 rest = sectionSize - 4;
    if (u64(count) * fileEntrySize > rest)
    {
        LogDamaged(file, "its entries do not fit in the file");
        return false;
    }
    const u32 dataSize = rest - count * fileEntrySize;
    const size_t entryArea = size_t(count) * sizeof(T);
    u8* block = new u8[entryArea + dataSize + 1];
    if (rest > 0 && !file.Read(block + entryArea - size_t(count) * fileEntrySize, rest))
    {
        delete[] block;
        LogDamaged(file, "it is shorter than its section size says");
        return false;
    }
    // A zero after the string data ends every text inside the block, even an unread one without its own
    // terminator.
    block[entryArea + dataSize] = 0;
    out = Section{block, count, dataSize};
    return true;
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

template <typename T> bool StringTable::Table<T>::Load(File& file, u32 sectionSize, u32 available)
{
    Release();
    Section section{};
    if (!ReadSection<T>(file, sectionSize, available, section))
    {
        return false;
    }
    if (!ResolveInPlace<T>(section))
    {
        delete[] section.block;
        LogDamaged(file, "a string lies outside its string data");
        return false;
    }
    m_block = section.block;
    m_count = section.count;
    return true;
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
    ReleaseShapedTexts();
}

void StringTable::Clear()
{
    std::memset(m_hash, 0, sizeof(m_hash));
    m_keys.Release();
    m_language.Release();
    ReleaseShapedTexts();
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

bool StringTable::LoadFileNamed(const char* filename, Kind kind, StringTableShaping shaping)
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
    return LoadFile(file, kind, shaping);
}

bool StringTable::LoadHeader(const char* filename)
{
    return LoadFileNamed(filename, Kind::Header, StringTableShaping::None);
}

bool StringTable::LoadLanguage(const char* filename, StringTableShaping shaping)
{
    return LoadFileNamed(filename, Kind::Language, shaping);
}

bool StringTable::LoadHeader(File& file)
{
    return LoadFile(file, Kind::Header, StringTableShaping::None);
}

bool StringTable::LoadLanguage(File& file, StringTableShaping shaping)
{
    return LoadFile(file, Kind::Language, shaping);
}

bool StringTable::AcceptsHash(const u8* hash) const
{
    if (!IsHashZero() && std::memcmp(m_hash, hash, kStringTableHashSize) != 0)
    {
        DEBUG_PANIC("Tried to load a string table header/language pair with missmatching hashes!");
        return false;
    }
    return true;
}

bool StringTable::LoadFile(File& file, Kind kind, StringTableShaping shaping)
{
    const bool isOpen = file.IsOpen();
    DEBUG_ASSERT(isOpen);
    if (!isOpen)
    {
        return false;
    }
    FileHead head;
    if (!ReadFileHead(file, head) || !AcceptsHash(head.hash))
    {
        return false; // the table is unchanged
    }
    if (kind == Kind::Language)
    {
        ReleaseShapedTexts(); // they belong to the language table that the load replaces
    }
    const bool loaded = kind == Kind::Header ? m_keys.Load(file, head.sectionSize, head.available)
                                             : m_language.Load(file, head.sectionSize, head.available);
    if (!loaded)
    {
        if (m_keys.m_block == nullptr && m_language.m_block == nullptr)
        {
            std::memset(m_hash, 0, sizeof(m_hash)); // nothing loaded is tied to the old hash any more
        }
        return false;
    }
    if (kind == Kind::Language && shaping == StringTableShaping::RightToLeft)
    {
        ShapeLanguageTexts();
    }
    std::memcpy(m_hash, head.hash, kStringTableHashSize);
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
        RecordLookupMiss(LookupKind::StringKey, key);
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
