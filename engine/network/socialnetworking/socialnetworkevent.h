// The record a logged event carries: a name, a value and named text parameters.
#pragma once

#include "engine/types/basictypes.h"

#include <map>
#include <string>

namespace Vellum
{
// Parameters come back in ascending byte order of their keys.
class SocialNetworkEvent
{
public:
    using Parameters = std::map<std::string, std::string>;
    using Iterator = Parameters::const_iterator;

    // A null name is taken as "".
    SocialNetworkEvent(const char* name, int value);

    // Sets or replaces one parameter; a null key is ignored, a null value stored as "".
    void SetParameter(const char* key, const char* value);
    // The value as decimal text.
    void SetParameter(const char* key, int value);
    // The first parameter's key (its value through value when value is not null), or null when there is none
    // (value is then left as it was). position is set for GetNextParameter.
    const char* GetFirstParameter(Iterator& position, const char** value) const;
    // Moves position on by one and answers like GetFirstParameter; null after the last parameter.
    const char* GetNextParameter(Iterator& position, const char** value) const;

    s32 GetValue() const { return m_value; }
    const char* GetName() const { return m_name.c_str(); }
    const Parameters& GetParameters() const { return m_parameters; }

private:
    const char* Answer(Iterator position, const char** value) const;

    s32 m_value;
    std::string m_name;
    Parameters m_parameters;
};
} // namespace Vellum
