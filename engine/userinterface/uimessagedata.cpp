// The payload base's default text.
#include "engine/userinterface/uimessagedata.h"

#include <cstdio>

namespace Vellum
{
AsciiString UIMessageData::ToString() const
{
    if (m_describe != nullptr)
    {
        return m_describe(*this);
    }
    char text[64];
    // The text of %p is the library's choice; snprintf cuts the whole at 63 characters and always
    // ends it.
    std::snprintf(text, sizeof(text), "UIMessageData(%p)", static_cast<const void*>(this));
    return AsciiString(text);
}
} // namespace Vellum
