// The animation maps of a screen file read for building its definition tree. Packets would hold every
// keyframe, event and name twice over (once as read, once as built); here each component's maps are kept as
// a compact run of exactly what the tree takes from them (counts, times, easings, values, names as a length
// and their characters), all components of a screen in one block the loader owns.
//
// Names (animation, track, command and parameter names, string values) are kept once per block: the run holds
// a name's index, and the block an AsciiString of it, hashed once, which every node built from it copies.
//
// The file's bytes are read exactly as the packet readers read them: the same reads in the same order, the
// same counts refused, the same signature reports, so a cut or damaged file ends in the same stream state
// and is refused with the same log either way.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/threading/threadcurrent.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace Vellum::QuillUI::Serialization
{
// Where one component's animation maps lie in a block.
struct CompactAnimationRange
{
    bool present = false; // the maps were read into a block rather than into packets
    u32 offset = 0;
    u32 size = 0;
    u32 skuIndexEnd = 0; // one past the largest SKU index of any variant; 0 without variants
};

class CompactAnimationBlock
{
public:
    // Makes a block the one animation-map bodies read on this thread go to, until the scope closes (the block
    // open before it is then open again).
    using Scope = ThreadCurrent<CompactAnimationBlock>::Scope;

    // Reads a range back in the order it was written. Reading past the range's end yields zeros and empty
    // names (only a refused file's range could be short, and those are never built).
    class Cursor
    {
    public:
        Cursor(const CompactAnimationBlock& block, const CompactAnimationRange& range);

        template <typename T> T Value()
        {
            static_assert(std::is_trivially_copyable_v<T>);
            T value{};
            if (u32(m_end - m_at) >= u32(sizeof(T)))
            {
                std::memcpy(&value, m_at, sizeof(T));
                m_at += sizeof(T);
            }
            else
            {
                m_at = m_end;
            }
            return value;
        }
        u32 Word() { return Value<u32>(); }
        // A name, as the block keeps it (an index outside its names gives the empty name).
        const AsciiString& Name() { return m_block->GetName(Word()); }
        void Skip(u32 bytes) { m_at += u32(m_end - m_at) < bytes ? u32(m_end - m_at) : bytes; }

    private:
        const CompactAnimationBlock* m_block;
        const u8* m_at;
        const u8* m_end;
    };

    CompactAnimationBlock() = default;
    CompactAnimationBlock(const CompactAnimationBlock&) = delete;
    CompactAnimationBlock& operator=(const CompactAnimationBlock&) = delete;

    // The block of this thread's innermost open scope, or null.
    static CompactAnimationBlock* Current() { return ThreadCurrent<CompactAnimationBlock>::Get(); }

    // Reads the body of an animation map (its signature, then one entry per animation name) and appends the
    // compact form of it; range tells where it went.
    void ReadMapBody(DataStreamReader& reader, CompactAnimationRange& range);

    // Room for size bytes in all, so reading a screen grows the block at most rarely.
    void Reserve(u32 size);
    // Empties the block and its names.
    void Clear();
    u32 GetSize() const { return m_size; }
    // The name of index: 0 is the empty name; an index past the names also gives the empty name.
    const AsciiString& GetName(u32 index) const
    {
        return index < u32(m_names.size()) ? m_names[index] : m_names[0];
    }
    u32 GetNameCount() const { return u32(m_names.size()); }

private:
    // Room for bytes more at the end.
    u8* Extend(u32 bytes)
    {
        if (m_capacity - m_size < bytes)
        {
            Grow(bytes);
        }
        u8* at = m_data.get() + m_size;
        m_size += bytes;
        return at;
    }
    void Grow(u32 bytes);
    template <typename T> void PutValue(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(Extend(u32(sizeof(T))), &value, sizeof(T));
    }
    void PutWord(u32 word) { PutValue(word); }
    // A word to be filled in later, by its offset.
    u32 PutPlaceholder()
    {
        const u32 at = m_size;
        PutWord(0);
        return at;
    }
    void Patch(u32 offset, u32 word) { std::memcpy(m_data.get() + offset, &word, sizeof(word)); }

    // A packet string: its stored block is read and the characters before its first zero byte kept, as the
    // index of that name.
    void ReadText(DataStreamReader& reader);
    // The index of the name of these characters, added when new.
    u32 Intern(const char* text, u32 length);
    void GrowNameIndex();
    // A keyframe's signature, time (kept) and easing (returned, for the caller to keep or not).
    template <typename Keyframe> s32 ReadKeyframeHead(DataStreamReader& reader);
    void ReadAnimation(DataStreamReader& reader, CompactAnimationRange& range);
    template <typename T> void ReadTracks(DataStreamReader& reader);
    void ReadEventsTrack(DataStreamReader& reader);
    void ReadEventCommand(DataStreamReader& reader);

    std::unique_ptr<u8[]> m_data;
    u32 m_size = 0;
    u32 m_capacity = 0;
    // The names by index (the empty name first), and an open-addressed index over them: per slot the name's
    // index plus one (0 for a free slot); the slots are a power of two, at most half full.
    std::vector<AsciiString> m_names{AsciiString()};
    std::vector<u32> m_nameSlots;
    std::vector<u32> m_nameKeys{0u}; // the index hash of each name, by name index
    std::vector<char> m_scratch; // the characters of the string being read
};
} // namespace Vellum::QuillUI::Serialization
