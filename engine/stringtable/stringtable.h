// Localised texts: a header file of sorted keys shared by every language and one body file per language,
// tied together by a 64-byte hash; lookups by key (binary search) or by key index.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class File;

// File layout sizes in bytes. Header and body files both start with a u32 version (1), the 64-byte hash
// and a u32 section size N (the bytes after it); the section is a u32 entry count C, C entries (a key in a
// header file, a text in a body file) and the zero-terminated strings the entries point into. All numbers
// are little-endian.
constexpr u32 kStringTableVersion = 1;
constexpr u32 kStringTableHashSize = 64;
constexpr u32 kStringTableFileHeaderSize = 72; // version, hash, section size
constexpr u32 kStringTableFileEntrySize = 12;  // text offset, character count, byte size
constexpr u32 kStringTableFileKeySize = 40;    // three entries and the body index

// One string. In the file its text is an offset into the string data; loaded, it points at the text.
struct StringTableEntry
{
    const char* text;   // zero-terminated UTF-8, owned by the table
    u32 characterCount; // code points
    u32 byteSize;       // bytes including the terminator
};

// One key of a header file. The engine reads only key and bodyIndex; the compiler that writes the files
// stores a translators' comment and the text in the first language listed in the source beside them. Those
// two are only checked to lie inside the string data: their byteSize may be 0 and need not end with the
// terminator, though a zero byte still ends their text inside the table's block.
struct StringTableKey
{
    StringTableEntry key;
    StringTableEntry comment;
    StringTableEntry sourceText;
    u32 bodyIndex; // index of this key's text among the body file's entries
};

// How the texts of a body file are prepared as it loads.
enum class StringTableShaping
{
    None,        // kept as stored
    RightToLeft, // Arabic: each text is reordered for drawing left to right and its letters take their
                 // joined forms (ArabicStringShaper); counts and sizes are those of the shaped text
};

// Loaded and read on the main thread. Entries and texts returned by lookups point into the table's blocks
// and stay valid until that block is released, reloaded or cleared.
class StringTable
{
public:
    StringTable() = default;
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // Open the file (any mount) and load it as the key table (header) or the language table (body). False
    // when the file is missing (nothing reported) or its contents are refused:
    // - a version other than 1: Panic "Tried to load a string table with an incompatible version number";
    // - a hash that is not the table's (once a file has been loaded): Panic "Tried to load a string table
    //   header/language pair with missmatching hashes!";
    // in both cases the table is unchanged. A damaged file (shorter than it says, entries that do not fit,
    // offsets or sizes outside its string data) logs an error and leaves that table empty.
    // Callers load the body of a right-to-left language (IsRightToLeftLanguage) with RightToLeft shaping;
    // a text the shaper refuses (it logs why) keeps its stored form.
    bool LoadHeader(const char* filename);
    bool LoadLanguage(const char* filename, StringTableShaping shaping = StringTableShaping::None);
    // The same for a file the caller has opened (a closed one is reported and refused); reading starts at
    // the file's current position.
    bool LoadHeader(File& file);
    bool LoadLanguage(File& file, StringTableShaping shaping = StringTableShaping::None);

    // Whether a language, by its body-file name ("arabic") or its UI language code ("ar"), is written right
    // to left and so needs RightToLeft shaping. Case-sensitive, as the names are.
    static bool IsRightToLeftLanguage(const char* language);

    // Zeroes the hash and releases both tables, so that files with another hash can be loaded.
    void Clear();

    // The header's key, or null. Keys compare as unsigned bytes, exactly.
    const StringTableKey* FindKey(const char* key) const;
    // The body's entry for the key: null when the key is not in the header or its body index is not in
    // the loaded body (or no body is loaded).
    const StringTableEntry* GetString(const char* key) const;
    // The body's entry for the index-th key (in key order); null when index is not below GetKeyCount().
    const StringTableEntry* GetStringByIndex(u32 index) const;

    u32 GetKeyCount() const { return m_keys.m_count; }
    u32 GetLanguageCount() const { return m_language.m_count; }
    // Indexed access to the tables; an index not below the count is reported and gives null.
    const StringTableKey* GetKey(u32 idx) const;
    const StringTableEntry* GetLanguageEntry(u32 idx) const;
    // All zero while no file is loaded.
    const u8* GetHash() const { return m_hash; }

private:
    // A loaded file: count entries of T at the start of one owned block, followed by the string data.
    template <typename T> struct Table
    {
        u32 m_count = 0;
        u8* m_block = nullptr;

        const T* Get(u32 idx) const;
        void Release();
        // Releases the table, then reads the file's section of sectionSize bytes, of which available are
        // left in the file; false (logged) when the file is damaged, which leaves the table empty.
        bool Load(File& file, u32 sectionSize, u32 available);
    };

    enum class Kind
    {
        Header,
        Language,
    };

    bool LoadFile(File& file, Kind kind, StringTableShaping shaping);
    // Opens filename (false when it cannot be opened) and loads it as LoadFile does.
    bool LoadFileNamed(const char* filename, Kind kind, StringTableShaping shaping);
    // Shapes every text of the language table into one new block of shaped texts that the entries then
    // point into.
    void ShapeLanguageTexts();
    void ReleaseShapedTexts();
    // False, with the Panic, when a file with this hash may not join the loaded ones.
    bool AcceptsHash(const u8* hash) const;
    bool IsHashZero() const;

    u8 m_hash[kStringTableHashSize] = {};
    Table<StringTableKey> m_keys;
    Table<StringTableEntry> m_language;
    char* m_shapedTexts = nullptr; // the language table's shaped texts, owned; null when not shaped
};
} // namespace Vellum
