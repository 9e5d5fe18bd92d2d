// A logged event's parameters.
#include "engine/network/socialnetworking/socialnetworkevent.h"

namespace Vellum
{
// Parameters live in a sorted map, and the caller holds the iterator that walks it. The two Get
// methods only place that iterator; Answer makes the end check and hands out pointers into the
// map's own strings, so a value pointer is good only until that parameter is set again.
SocialNetworkEvent::SocialNetworkEvent(const char* name, int value)
    : m_value(value), m_name(name != nullptr ? name : "")
{
}

void SocialNetworkEvent::SetParameter(const char* key, const char* value)
{
    if (key != nullptr)
    {
        m_parameters[key] = value != nullptr ? value : "";
    }
}

void SocialNetworkEvent::SetParameter(const char* key, int value)
{
    // The temporary string lives until this call returns, by which time the map holds its own
    // copy.
    SetParameter(key, std::to_string(value).c_str());
}

const char* SocialNetworkEvent::Answer(Iterator position, const char** value) const
{
    if (position == m_parameters.end())
    {
        return nullptr;
    }
    if (value != nullptr)
    {
        *value = position->second.c_str();
    }
    return position->first.c_str();
}

const char* SocialNetworkEvent::GetFirstParameter(Iterator& position, const char** value) const
{
    position = m_parameters.begin();
    return Answer(position, value);
}

const char* SocialNetworkEvent::GetNextParameter(Iterator& position, const char** value) const
{
    // Stepping past the end is undefined, so a finished walk stays there and keeps answering null.
    if (position != m_parameters.end())
    {
        ++position;
    }
    return Answer(position, value);
}
} // namespace Vellum
