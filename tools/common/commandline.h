// The command line of a data tool that takes paths and at most one switch, and the sink that sends the
// engine's reports to standard error.
#pragma once

#include "engine/debug/debugoutput.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ToolCommon
{
// Reads the arguments: "-h" or "--help" prints usage to standard output, the switch sets switched, any other
// argument starting with '-' is an unknown option (printed with usage to standard error), the rest are
// paths in order. Returns -1 to go on, else the exit status (0 after help, 2 for an unknown option).
inline int ReadCommandLine(int argc, char** argv, const char* tool, const char* usage, const char* switchName,
                           bool& switched, std::vector<std::string>& paths)
{
    switched = false;
    paths.clear();
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == switchName)
        {
            switched = true;
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            std::fprintf(stderr, "%s: unknown option '%s'\n\n%s", tool, arg.c_str(), usage);
            return 2;
        }
        else
        {
            paths.push_back(arg);
        }
    }
    return -1;
}

// The engine's reports (a reader's reasons for refusing a file) go to standard error.
class ErrorOnlySink : public Vellum::DebugOutputSink
{
public:
    void Write(Vellum::DebugChannel, const char* text) override { std::fputs(text, stderr); }
};
} // namespace ToolCommon
