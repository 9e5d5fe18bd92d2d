// SHA-1 message digests (FIPS 180-1).
#include "engine/security/hashing/sha1.h"

#include "engine/debug/debugreport.h"

#include <cstdlib>
#include <cstring>

namespace Vellum
{
// The standard working set: the message length in bytes (low word first), the chaining values and the
// partial block.
struct Sha1Context
{
    u32 count[2];
    u32 state[5];
    u8 buffer[64];
};

namespace
{
// Valid for 1 to 31 bits: a rotation of 0 would shift right by 32, which is undefined for a 32-bit
// value. The callers pass 1, 5 and 30. Rotl(0x80000001, 1) is 3.
u32 Rotl(u32 value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void ProcessBlock(u32 state[5], const u8 block[64])
{
    u32 w[80];
    // Assembled byte by byte so that the words are big-endian on any machine: the bytes 61 62 63
    // 80 (hex) give 0x61626380.
    for (int i = 0; i < 16; ++i)
    {
        w[i] = (u32(block[i * 4]) << 24) | (u32(block[i * 4 + 1]) << 16) | (u32(block[i * 4 + 2]) << 8) |
               u32(block[i * 4 + 3]);
    }
    for (int i = 16; i < 80; ++i)
    {
        w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }

    u32 a = state[0];
    u32 b = state[1];
    u32 c = state[2];
    u32 d = state[3];
    u32 e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        u32 f;
        u32 k;
        if (i < 20)
        {
            // Takes the bit of c where b has a 1 and the bit of d where b has a 0.
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        }
        else if (i < 60)
        {
            // Each bit is the majority of the three inputs.
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const u32 temp = Rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    // The sums become the starting state of the next block, so blocks must be processed in message
    // order.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void Init(Sha1Context& context)
{
    context.count[0] = 0;
    context.count[1] = 0;
    context.state[0] = 0x67452301;
    context.state[1] = 0xEFCDAB89;
    context.state[2] = 0x98BADCFE;
    context.state[3] = 0x10325476;
    context.state[4] = 0xC3D2E1F0;
}

void Update(Sha1Context& context, const u8* data, u32 length)
{
    // The fill of the partial block is the low six bits of the count, so it must be read before
    // the count grows. With 70 bytes hashed, used is 6; 60 more bytes then fill the block with 58,
    // process it and leave 2 in the buffer.
    u32 used = context.count[0] & 63;
    const u32 before = context.count[0];
    context.count[0] += length;
    // An unsigned sum smaller than its start has wrapped, so one is carried into the high word. A
    // 32-bit length can wrap it at most once.
    if (context.count[0] < before)
    {
        ++context.count[1];
    }
    while (length > 0)
    {
        const u32 take = (64 - used) < length ? (64 - used) : length;
        std::memcpy(context.buffer + used, data, take);
        used += take;
        data += take;
        length -= take;
        if (used == 64)
        {
            ProcessBlock(context.state, context.buffer);
            used = 0;
        }
    }
}

void Final(Sha1Context& context, u8 digest[kSha1DigestSize])
{
    // The length in bits, big-endian, taken before the padding changes the count.
    const u64 bits = ((u64(context.count[1]) << 32) | context.count[0]) << 3;
    u8 lengthBytes[8];
    for (int i = 0; i < 8; ++i)
    {
        lengthBytes[i] = u8(bits >> (56 - 8 * i));
    }
    // Padding is one 0x80 byte, then zeros until 8 bytes of the block remain. A 3-byte message
    // gets 52 zeros and stays in one block; a 56-byte message has no room left for the length,
    // gets 63 zeros and takes two.
    const u8 one = 0x80;
    Update(context, &one, 1);
    const u8 zero = 0;
    while ((context.count[0] & 63) != 56)
    {
        Update(context, &zero, 1);
    }
    // These bytes fill offsets 56 to 63, which makes Update process the last block; the state is
    // complete only after this call.
    Update(context, lengthBytes, 8);
    for (int i = 0; i < 5; ++i)
    {
        digest[i * 4] = u8(context.state[i] >> 24);
        digest[i * 4 + 1] = u8(context.state[i] >> 16);
        digest[i * 4 + 2] = u8(context.state[i] >> 8);
        digest[i * 4 + 3] = u8(context.state[i]);
    }
}
} // namespace

Sha1::~Sha1()
{
    std::free(m_context);
}

void Sha1::Begin()
{
    DEBUG_ASSERT_MSG(m_context == NULL, "Begin called before End");
    // A hash that is still open keeps its allocation and is only reset by Init. When the
    // allocation fails the pointer stays null, so the HashData and End calls that follow return
    // without doing anything.
    if (m_context == nullptr)
    {
        m_context = static_cast<Sha1Context*>(std::malloc(sizeof(Sha1Context)));
        if (m_context == nullptr)
        {
            DEBUG_LOG("Sha1::Begin> Out of memory for the hash state");
            return;
        }
    }
    Init(*m_context);
}

void Sha1::HashData(const char* data, u32 length)
{
    DEBUG_ASSERT_MSG(m_context != NULL, "HashData called before Begin");
    DEBUG_ASSERT(data != NULL || length == 0);
    if (m_context == nullptr || (data == nullptr && length != 0))
    {
        return;
    }
    Update(*m_context, reinterpret_cast<const u8*>(data), length);
}

void Sha1::End(u8 digest[kSha1DigestSize])
{
    DEBUG_ASSERT_MSG(m_context != NULL, "End called before Begin");
    if (m_context == nullptr)
    {
        return;
    }
    Final(*m_context, digest);
    // A null pointer is what marks the hash as closed, so the destructor has nothing left to free
    // and the next Begin allocates again.
    std::free(m_context);
    m_context = nullptr;
}

void Sha1Digest(u8 digest[kSha1DigestSize], const char* data, u32 length)
{
    DEBUG_ASSERT(data != NULL || length == 0);
    Sha1Context context;
    Init(context);
    // A null pointer gives the digest of the empty message, whatever the length.
    if (data != nullptr)
    {
        Update(context, reinterpret_cast<const u8*>(data), length);
    }
    Final(context, digest);
}
} // namespace Vellum
