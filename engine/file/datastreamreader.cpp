// The binary input stream over memory or an open File, and the host byte-order marker it shares with the
// writer.
#include "engine/file/datastreamreader.h"

#include "engine/file/file.h"

#include <cstring>

namespace Vellum
{
u32 GetHostByteOrder()
{
    const u8 expected[4] = {1, 2, 3, 4};
    const u32 candidates[2] = {kEndianMarkerBig, kEndianMarkerLittle};
    for (u32 candidate : candidates)
    {
        u8 bytes[4];
        std::memcpy(bytes, &candidate, sizeof(bytes));
        if (std::memcmp(bytes, expected, sizeof(bytes)) == 0)
        {
            return candidate;
        }
    }
    return 0;
}

DataStreamReader::DataStreamReader(const void* data, u32 size, u32 endianMarker)
    : m_start(static_cast<const u8*>(data)), m_position(0), m_size(data ? size : 0), m_marker(endianMarker),
      m_readError(0), m_swaps(endianMarker != GetHostByteOrder()), m_file(nullptr)
{
}

DataStreamReader::DataStreamReader(File& file, u32 endianMarker)
    : m_start(nullptr), m_position(0), m_size(0), m_marker(endianMarker), m_readError(0),
      m_swaps(endianMarker != GetHostByteOrder()), m_file(&file)
{
    const bool isOpen = file.IsOpen();
    DEBUG_ASSERT_MSG(isOpen, "DataStreamReader needs an open file : %s.", file.GetName().c_str());
    if (isOpen)
    {
        // A caller may already have consumed a header from the file: the stream is what is left of it.
        const u32 size = file.GetSize();
        const u32 consumed = file.GetPosition();
        m_size = consumed <= size ? size - consumed : 0;
    }
}

bool DataStreamReader::SwapsBytes() const
{
    return m_swaps;
}

bool DataStreamReader::SeekFileForward(u32 n)
{
    while (n > 0)
    {
        const u32 step = n < 0x7FFFFFFFu ? n : 0x7FFFFFFFu;
        if (!m_file->Seek(FILESEEK_CURRENT, s32(step)))
        {
            return false;
        }
        n -= step;
    }
    return true;
}

void DataStreamReader::FailToEnd()
{
    if (IsFileBacked() && m_position < m_size)
    {
        // Keep the file's position in step with the stream's, as a read of the rest would have.
        SeekFileForward(m_size - m_position);
    }
    m_position = m_size;
    m_readError = 1;
}

bool DataStreamReader::Fetch(void* destination, u32 length)
{
    if (length == 0)
    {
        return true;
    }
    if (m_start != nullptr || m_file == nullptr)
    {
        std::memcpy(destination, m_start + m_position, length);
        m_position += length;
        return true;
    }
    if (!m_file->Read(destination, length))
    {
        // The file delivered less than its size promised (it changed underneath, or a device error).
        m_position = m_size;
        m_readError = 1;
        return false;
    }
    m_position += length;
    return true;
}

void DataStreamReader::SkipSlow(u32 n)
{
    if (GetRemaining() < n)
    {
        FailToEnd();
        return;
    }
    if (IsFileBacked())
    {
        if (!SeekFileForward(n))
        {
            m_position = m_size;
            m_readError = 1;
            return;
        }
    }
    m_position += n;
}

void DataStreamReader::Read(void* destination, u32 length)
{
    if (GetRemaining() < length)
    {
        FailToEnd();
        return;
    }
    Fetch(destination, length);
}

void DataStreamReader::ReadValue(void* destination, u32 size)
{
    u8 bytes[8] = {};
    if (size > sizeof(bytes) || GetRemaining() < size)
    {
        FailToEnd();
        std::memset(destination, 0, size <= sizeof(bytes) ? size : 0);
        return;
    }
    if (!Fetch(bytes, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    if (size > 1 && SwapsBytes())
    {
        for (u32 i = 0; i < size / 2; ++i)
        {
            const u8 b = bytes[i];
            bytes[i] = bytes[size - 1 - i];
            bytes[size - 1 - i] = b;
        }
    }
    std::memcpy(destination, bytes, size);
}

DataStreamReader& operator>>(DataStreamReader& reader, std::string& value)
{
    u32 length = 0;
    reader >> length;
    if (length > reader.GetRemaining())
    {
        reader.Skip(length); // moves to the end and sets the read error
        value.clear();
        return reader;
    }
    value.resize(length);
    if (length != 0)
    {
        reader.Read(value.data(), length);
    }
    return reader;
}

DataStreamReader& operator>>(DataStreamReader& reader, AsciiString& value)
{
    u32 length = 0;
    reader >> length;
    if (length > reader.GetRemaining())
    {
        // A damaged or cut stream: flag it and never size the string past the bytes that exist.
        reader.Skip(length);
        value.SetLength(0);
        return reader;
    }
    value.SetLength(length);
    if (length != 0)
    {
        reader.Read(value.GetBuffer(), length);
    }
    return reader;
}
} // namespace Vellum
