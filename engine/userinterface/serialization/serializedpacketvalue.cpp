// Stream forms of the plain packet values.
#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum::QuillUI::Serialization
{
// Converts bool words and float vectors to and from data streams. Each vector reader takes its
// components in the order the matching writer puts them out, so the two must change together.
// Nothing here checks the stream or the values, and a NaN or out-of-range component reaches the
// caller as it was read.
DataStreamReader& operator>>(DataStreamReader& reader, Bool32& value)
{
    u32 word = 0;
    reader >> word;
    // Comparing with zero drops the exact number, so a stream word of 2 is stored as plain true.
    value = word != 0;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const Bool32& value)
{
    return writer << value.GetValue();
}

DataStreamReader& operator>>(DataStreamReader& reader, Vector2T<float>& value)
{
    return reader >> value.x >> value.y;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector2T<float>& value)
{
    return writer << value.x << value.y;
}

DataStreamReader& operator>>(DataStreamReader& reader, Vector3T<float>& value)
{
    return reader >> value.x >> value.y >> value.z;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector3T<float>& value)
{
    return writer << value.x << value.y << value.z;
}

DataStreamReader& operator>>(DataStreamReader& reader, Vector4T<float>& value)
{
    return reader >> value.x >> value.y >> value.z >> value.w;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector4T<float>& value)
{
    return writer << value.x << value.y << value.z << value.w;
}
} // namespace Vellum::QuillUI::Serialization
