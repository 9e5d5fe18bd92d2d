// Animation maps into a compact block: the same reads as the packet readers, in the same order, keeping only
// what the definition tree is built from.
#include "engine/userinterface/serialization/compactanimationblock.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/serialization/serializedpacketanimationmapbody.h"

namespace Vellum::QuillUI::Serialization
{
namespace
{
// The count of an array whose elements take at least T's smallest stream size, taken as the packet arrays
// take it: a count the bytes left cannot hold fails the stream and gives 0.
template <typename T> u32 ReadCount(DataStreamReader& reader)
{
    u32 count = 0;
    reader >> count;
    // Dividing the remaining bytes avoids the overflow that multiplying count could cause. With
    // 100 bytes left and a smallest size of 8, a count of 12 passes and 13 fails. This bounds the
    // loops that run on the count.
    if (count != 0 && count > reader.GetRemaining() / PacketMinStreamSize<T>::value)
    {
        FailPacketRead(reader);
        return 0;
    }
    return count;
}

// Steps over a packet string whose characters are not kept.
void SkipText(DataStreamReader& reader)
{
    u32 size = 0;
    reader >> size;
    if (size == 0)
    {
        return;
    }
    // Checked before Skip, so a size larger than the stream fails the read instead of moving the
    // position.
    if (size > reader.GetRemaining())
    {
        FailPacketRead(reader);
        return;
    }
    reader.Skip(size);
}

// The name index's hash: FNV-1a over the characters (names are short; this is not the names' own hash).
u32 NameKey(const char* text, u32 length)
{
    u32 key = 2166136261u;
    for (u32 i = 0; i < length; ++i)
    {
        // The cast to u8 keeps characters above 127 from being sign-extended where char is signed,
        // which would change the upper bits of the key.
        key = (key ^ u8(text[i])) * 16777619u;
    }
    return key;
}

void ReadSignature(DataStreamReader& reader, u32 expected)
{
    u32 signature = 0;
    reader >> signature;
    DEBUG_ASSERT(signature == expected);
}
} // namespace

// Stores the time but hands the easing back, since the callers differ: ReadTracks writes it next,
// ReadEventsTrack drops it.
template <typename Keyframe> s32 CompactAnimationBlock::ReadKeyframeHead(DataStreamReader& reader)
{
    ReadSignature(reader, Keyframe::SignatureValue);
    u32 time = 0;
    s32 interpolation = 0;
    reader >> time >> interpolation;
    PutWord(time);
    return interpolation;
}

// Clamps the range to the block, so m_at and m_end stay inside it. Comparing with size - offset
// avoids overflow in offset + size: in a block of 100 bytes, offset 90 with size 20 is cut to 10
// bytes, and offset 120 gives an empty range at the end.
CompactAnimationBlock::Cursor::Cursor(const CompactAnimationBlock& block, const CompactAnimationRange& range)
    : m_block(&block)
{
    const u32 size = block.GetSize();
    const u32 offset = range.offset <= size ? range.offset : size;
    const u32 length = range.size <= size - offset ? range.size : size - offset;
    m_at = block.m_data.get() + offset;
    m_end = m_at + length;
}

// Keeps the buffer and its capacity for reuse. Name 0 stays because Intern returns 0 for an empty
// text; with the slots emptied, the next non-empty Intern rebuilds the index.
void CompactAnimationBlock::Clear()
{
    m_size = 0;
    m_names.resize(1);
    m_nameKeys.resize(1);
    m_nameSlots.clear();
}

// Gives equal texts the same index into m_names by probing the slots linearly from the key. A slot
// holds the name's index plus 1, so 0 can mean free.
u32 CompactAnimationBlock::Intern(const char* text, u32 length)
{
    if (length == 0)
    {
        return 0;
    }
    // Growing once the names reach half the slots, 128 names for 256 slots, guarantees a free
    // slot; the probe loop below has no other end for a new name.
    if (m_nameSlots.empty() || u64(m_names.size()) * 2 >= m_nameSlots.size())
    {
        GrowNameIndex();
    }
    const u32 key = NameKey(text, length);
    // Works as a modulo because the slot count is a power of two: 256, then doubled.
    const u32 mask = u32(m_nameSlots.size()) - 1;
    for (u32 slot = key & mask;; slot = (slot + 1) & mask)
    {
        const u32 entry = m_nameSlots[slot];
        if (entry == 0)
        {
            const u32 index = u32(m_names.size());
            m_names.emplace_back(text, length);
            m_names.back().GetHash();
            m_nameKeys.push_back(key);
            m_nameSlots[slot] = index + 1;
            return index;
        }
        const AsciiString& name = m_names[entry - 1];
        // The length test comes before memcmp so that the comparison stays within both texts.
        if (m_nameKeys[entry - 1] == key && name.Length() == length && std::memcmp(name.c_str(), text, length) == 0)
        {
            return entry - 1;
        }
    }
}

// Doubles the slots and places every name again from its stored key, without hashing the text a
// second time. It starts at 1 because the empty name is never looked up through the slots.
void CompactAnimationBlock::GrowNameIndex()
{
    const u32 slots = m_nameSlots.empty() ? 256u : u32(m_nameSlots.size()) * 2;
    m_nameSlots.assign(slots, 0);
    const u32 mask = slots - 1;
    for (u32 index = 1; index < u32(m_names.size()); ++index)
    {
        u32 slot = m_nameKeys[index] & mask;
        // The names are distinct already, so finding a free slot is enough and no texts are
        // compared.
        while (m_nameSlots[slot] != 0)
        {
            slot = (slot + 1) & mask;
        }
        m_nameSlots[slot] = index + 1;
    }
}

// Sets the capacity to exactly size when that is larger; it never shrinks the buffer, and m_size
// stays unchanged.
void CompactAnimationBlock::Reserve(u32 size)
{
    if (size > m_capacity)
    {
        std::unique_ptr<u8[]> data(new u8[size]);
        if (m_size != 0)
        {
            std::memcpy(data.get(), m_data.get(), m_size);
        }
        m_data = std::move(data);
        m_capacity = size;
    }
}

// Makes room for bytes more by doubling from the current capacity, or from 4096 at first. With
// capacity 4096, 4000 bytes used and 5000 wanted, 9000 are needed and the capacity becomes 16384.
// The sums are 64-bit so they cannot wrap. The buffer moves, so pointers into it do not survive
// this call.
void CompactAnimationBlock::Grow(u32 bytes)
{
    const u64 needed = u64(m_size) + bytes;
    u64 capacity = m_capacity != 0 ? u64(m_capacity) * 2 : 4096;
    while (capacity < needed)
    {
        capacity *= 2;
    }
    DEBUG_ASSERT(needed <= 0xFFFFFFFFu);
    // Doubling can pass the 32-bit range even when needed fits it, and m_capacity holds only 32
    // bits.
    capacity = capacity <= 0xFFFFFFFFu ? capacity : 0xFFFFFFFFu;
    std::unique_ptr<u8[]> data(new u8[size_t(capacity)]);
    if (m_size != 0)
    {
        std::memcpy(data.get(), m_data.get(), m_size);
    }
    m_data = std::move(data);
    m_capacity = u32(capacity);
}

// Writes exactly one word on every path, the name's index or 0 for an empty or failed text, so the
// fields after it keep their places in the block.
void CompactAnimationBlock::ReadText(DataStreamReader& reader)
{
    u32 size = 0;
    reader >> size;
    if (size != 0 && size > reader.GetRemaining())
    {
        FailPacketRead(reader);
        size = 0;
    }
    if (size == 0)
    {
        PutWord(0);
        return;
    }
    const char* text = reinterpret_cast<const char*>(reader.Borrow(size));
    // Without borrowed bytes the text is copied into m_scratch, which only grows and is reused
    // from text to text.
    if (text == nullptr)
    {
        if (m_scratch.size() < size)
        {
            m_scratch.resize(size);
        }
        reader.Read(m_scratch.data(), size);
        if (reader.ReadError())
        {
            PutWord(0);
            return;
        }
        text = m_scratch.data();
    }
    // The text ends at its first zero byte, if it has one: the four bytes 'a', 'b', 'c', 0 give
    // length 3, and a leading zero gives the empty name.
    const void* zero = std::memchr(text, 0, size);
    const u32 length = zero != nullptr ? u32(static_cast<const char*>(zero) - text) : size;
    PutWord(Intern(text, length));
}

// Appends one map body to the block and records where it lies. Each count is written before its
// elements, and a read error ends the loops early, so the counts can be relied on only when the
// reader reports no error.
void CompactAnimationBlock::ReadMapBody(DataStreamReader& reader, CompactAnimationRange& range)
{
    range = CompactAnimationRange();
    range.present = true;
    range.offset = GetSize();
    ReadSignature(reader, SerializedPacketAnimationMapBody::SignatureValue);
    const u32 maps = ReadCount<SerializedPacketSkuAnimationMap>(reader);
    PutWord(maps);
    for (u32 i = 0; i < maps && !reader.ReadError(); ++i)
    {
        ReadSignature(reader, SerializedPacketSkuAnimationMap::SignatureValue);
        ReadText(reader);
        const u32 variants = ReadCount<SerializedPacketAnimation>(reader);
        PutWord(variants);
        for (u32 j = 0; j < variants && !reader.ReadError(); ++j)
        {
            ReadAnimation(reader, range);
        }
    }
    range.size = GetSize() - range.offset;
}

// skuIndex, the size of what follows (so a variant the tree drops is stepped over), loop, next animation,
// ghost-frame flag, the eight track arrays and the keyframe events.
void CompactAnimationBlock::ReadAnimation(DataStreamReader& reader, CompactAnimationRange& range)
{
    ReadSignature(reader, SerializedPacketAnimation::SignatureValue);
    u32 skuIndex = 0;
    u32 skuHash = 0;
    s32 loop = 0;
    // skuHash is read only to move past it; the block keeps the index.
    reader >> skuIndex >> skuHash >> loop;
    // skuIndexEnd is one past the highest index seen: variants with indices 0 and 2 give 3. The
    // largest u32 is kept as it is, since adding 1 would wrap to 0.
    const u32 end = skuIndex < 0xFFFFFFFFu ? skuIndex + 1 : skuIndex;
    range.skuIndexEnd = end > range.skuIndexEnd ? end : range.skuIndexEnd;
    PutWord(skuIndex);
    const u32 sizeAt = PutPlaceholder();
    PutValue(loop);
    ReadText(reader);
    Bool32 hasGhostFrame;
    reader >> hasGhostFrame;
    PutWord(bool(hasGhostFrame) ? 1u : 0u);
    // These calls must follow the stream's order. Nothing written to the block tells one array
    // from the next, so code that walks the block has to use the same order.
    ReadTracks<Bool32>(reader);
    ReadTracks<SerializedPacketString>(reader);
    ReadTracks<Vector3T<float>>(reader);
    ReadTracks<Vector2T<float>>(reader);
    ReadTracks<float>(reader);
    ReadTracks<Vector3T<float>>(reader);
    ReadTracks<int>(reader);
    ReadTracks<Vector4T<float>>(reader);
    ReadEventsTrack(reader);
    // The 4 leaves out the size word itself: with the word at 100 and the block ending at 160, 56
    // is stored, and 104 + 56 leads to the next variant.
    Patch(sizeAt, GetSize() - sizeAt - 4);
}

// Per track: name, ghost easing (read after the keyframes, kept before them), keyframe count, and per
// keyframe time, easing and value (a bool as a word, a string as a name).
template <typename T> void CompactAnimationBlock::ReadTracks(DataStreamReader& reader)
{
    using Track = SerializedPacketAnimationTrack<T>;
    using Keyframe = SerializedPacketAnimationKeyframe<T>;
    const u32 tracks = ReadCount<Track>(reader);
    PutWord(tracks);
    for (u32 i = 0; i < tracks && !reader.ReadError(); ++i)
    {
        ReadSignature(reader, Track::SignatureValue);
        ReadText(reader);
        const u32 ghostAt = PutPlaceholder();
        const u32 keyframes = ReadCount<Keyframe>(reader);
        PutWord(keyframes);
        for (u32 k = 0; k < keyframes && !reader.ReadError(); ++k)
        {
            // The call writes the time before PutValue writes the easing it returns, which gives
            // the order time, easing, value.
            PutValue(ReadKeyframeHead<Keyframe>(reader));
            if constexpr (std::is_same_v<T, SerializedPacketString>)
            {
                ReadText(reader);
            }
            else if constexpr (std::is_same_v<T, Bool32>)
            {
                Bool32 value;
                reader >> value;
                PutWord(bool(value) ? 1u : 0u);
            }
            else
            {
                T value = ZeroPacketValue<T>();
                reader >> value;
                PutValue(value);
            }
        }
        s32 ghost = 0;
        reader >> ghost;
        // ghostAt is an offset, not a pointer, so it still holds if the buffer moved while the
        // keyframes were added.
        Patch(ghostAt, u32(ghost));
    }
}

// The events track's name and easings are not kept: per keyframe its time and commands.
void CompactAnimationBlock::ReadEventsTrack(DataStreamReader& reader)
{
    using Track = SerializedPacketAnimationTrack<SerializedPacketEvent>;
    using Keyframe = SerializedPacketAnimationKeyframe<SerializedPacketEvent>;
    // There is a single events track, so no track count precedes it, unlike the arrays in
    // ReadTracks.
    ReadSignature(reader, Track::SignatureValue);
    SkipText(reader);
    const u32 keyframes = ReadCount<Keyframe>(reader);
    PutWord(keyframes);
    for (u32 k = 0; k < keyframes && !reader.ReadError(); ++k)
    {
        ReadKeyframeHead<Keyframe>(reader);
        // The event: its name is empty on this track and not kept.
        ReadSignature(reader, SerializedPacketEvent::SignatureValue);
        SkipText(reader);
        const u32 commands = ReadCount<SerializedPacketEventCommand>(reader);
        PutWord(commands);
        for (u32 c = 0; c < commands && !reader.ReadError(); ++c)
        {
            ReadEventCommand(reader);
        }
        ReadSignature(reader, SerializedPacketEvent::FooterValue);
    }
    // Read only to leave the reader behind the track, where the next variant or map begins.
    s32 ghost = 0;
    reader >> ghost;
}

// Name and parameters; the parameter extras are read past.
void CompactAnimationBlock::ReadEventCommand(DataStreamReader& reader)
{
    ReadSignature(reader, SerializedPacketEventCommand::SignatureValue);
    ReadText(reader);
    const u32 parameters = ReadCount<SerializedPacketString>(reader);
    PutWord(parameters);
    for (u32 p = 0; p < parameters && !reader.ReadError(); ++p)
    {
        ReadText(reader);
    }
    // The extras have to be consumed although nothing is stored, or the footer read below would
    // land on their bytes.
    const u32 extras = ReadCount<SerializedPacketString>(reader);
    for (u32 p = 0; p < extras && !reader.ReadError(); ++p)
    {
        SkipText(reader);
    }
    ReadSignature(reader, SerializedPacketEventCommand::FooterValue);
}
} // namespace Vellum::QuillUI::Serialization
