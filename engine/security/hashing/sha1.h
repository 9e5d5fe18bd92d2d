// SHA-1 message digests (FIPS 180-1), computed in one call or incrementally; the platform layer builds
// the device id from one.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
constexpr u32 kSha1DigestSize = 20;

struct Sha1Context;

// Begin, any number of HashData calls, End; the object can then Begin again. The running state comes from
// the C runtime heap (not the tracked heap) while a hash is open. One object belongs to one thread.
class Sha1
{
public:
    Sha1() = default;
    // Discards an open hash without producing a digest.
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    // Opens a new hash. An open hash is reported and discarded first.
    void Begin();
    // Appends length bytes. Without an open hash this is reported and does nothing.
    void HashData(const char* data, u32 length);
    // Finishes the message, writes the 20-byte digest and closes the hash. Without an open hash this is
    // reported and writes nothing.
    void End(u8 digest[kSha1DigestSize]);

    bool IsOpen() const { return m_context != nullptr; }

private:
    Sha1Context* m_context = nullptr;
};

// The digest of one message, with the state on the stack (no allocation).
void Sha1Digest(u8 digest[kSha1DigestSize], const char* data, u32 length);
} // namespace Vellum
