// The payload base of a UI message. A payload is built on the sender's stack next to its message and lives
// for one broadcast; each kind describes itself as text for logs and the debugger.
#pragma once

#include "engine/types/asciistring.h"

namespace Vellum
{
class UIMessageData
{
public:
    // Returns the text of the payload it is given.
    using DescribeFunction = AsciiString (*)(const UIMessageData& data);

    UIMessageData() = default;
    virtual ~UIMessageData() = default;

    // The describe function's text when one is set, else "UIMessageData(<address>)".
    virtual AsciiString ToString() const;

protected:
    // Kinds set their describe function in their constructor.
    explicit UIMessageData(DescribeFunction describe) : m_describe(describe) {}

private:
    DescribeFunction m_describe = nullptr;
};
} // namespace Vellum
