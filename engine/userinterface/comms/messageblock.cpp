// Message blocks and each thread's spare block.
#include "engine/userinterface/comms/messageblock.h"

#include <cstring>
#include <utility>

namespace Vellum
{
namespace
{
// One per thread, so no lock is needed; capacity is 0 whenever data is null, which makes an empty
// spare fail every size test.
struct SpareBlock
{
    u8* data = nullptr;
    u32 capacity = 0;
    ~SpareBlock();
};

// Set once the thread's spare is gone (its exit has begun): a block freed later is simply freed.
thread_local bool t_spareGone = false;
thread_local SpareBlock t_spare;

SpareBlock::~SpareBlock()
{
    delete[] data;
    data = nullptr;
    capacity = 0;
    // The flag has no destructor of its own, so a block freed later in the thread's exit can still
    // read it.
    t_spareGone = true;
}
} // namespace

MessageBlock::MessageBlock(MessageBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0u)),
      m_capacity(std::exchange(other.m_capacity, 0u))
{
}

MessageBlock& MessageBlock::operator=(const MessageBlock& other)
{
    if (this != &other)
    {
        Assign(other.m_data, other.m_size);
    }
    return *this;
}

MessageBlock& MessageBlock::operator=(MessageBlock&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0u);
        m_capacity = std::exchange(other.m_capacity, 0u);
    }
    return *this;
}

void MessageBlock::Assign(const u8* bytes, u32 size)
{
    if (bytes == nullptr || size == 0)
    {
        Release();
        return;
    }
    // Bytes from this very block fit it: they are moved in place.
    if (m_capacity < size)
    {
        Release();
        // The Release above cannot displace a spare that fits: it replaces only a smaller one, and
        // the capacity it gives up is below size. The spare is taken whole, so 100 bytes in a
        // 4096-byte spare leave m_size 100 and m_capacity 4096.
        if (!t_spareGone && t_spare.capacity >= size)
        {
            m_data = std::exchange(t_spare.data, nullptr);
            m_capacity = std::exchange(t_spare.capacity, 0u);
        }
        else
        {
            m_data = new u8[size];
            m_capacity = size;
        }
    }
    std::memmove(m_data, bytes, size);
    m_size = size;
}

void MessageBlock::Release()
{
    if (m_data == nullptr)
    {
        return;
    }
    // The larger block wins: with a spare of 4096, a freed 1000 is deleted and a freed 8192
    // replaces it, while 70000 is over the limit and is deleted.
    if (!t_spareGone && m_capacity <= kSpareLimit && m_capacity > t_spare.capacity)
    {
        delete[] t_spare.data;
        t_spare.data = m_data;
        t_spare.capacity = m_capacity;
    }
    else
    {
        delete[] m_data;
    }
    // Clearing the fields makes a second Release, such as the destructor's, do nothing.
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}
} // namespace Vellum
