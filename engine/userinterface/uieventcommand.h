// One line of a component event's script: the name of a UI callback to run (or one of the keywords "else",
// "endif", "exit") and the parameters handed to it, in written order.
#pragma once

#include "engine/types/asciistring.h"

#include <vector>

namespace Vellum
{
struct UIEventCommand
{
    UIEventCommand() = default;
    explicit UIEventCommand(const AsciiString& commandName, std::vector<AsciiString> commandParameters = {})
        : name(commandName), parameters(std::move(commandParameters))
    {
    }

    AsciiString name;
    std::vector<AsciiString> parameters; // may be empty
};
} // namespace Vellum
