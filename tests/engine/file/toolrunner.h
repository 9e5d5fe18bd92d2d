// Test helper: finds one of the project's command-line tools beside the test programs and runs it in a
// scratch folder, capturing its exit status and output.
#pragma once

#include "tests/support/buildfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace VellumTest
{
struct ToolResult
{
    // Stays -1 unless the shell exited normally; a real exit status is 0 to 255, so the two can't
    // be confused.
    int status = -1;
    std::string out;
    std::string err;
};

class ToolRunner
{
public:
    explicit ToolRunner(const std::string& tool)
    {
        m_tool = std::filesystem::path(BuildFolder()) / tool;
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/vellum_tool_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
        {
            m_scratch = pattern;
        }
    }
    ~ToolRunner()
    {
        std::error_code ignored;
        // Empty when mkdtemp failed, so there is nothing to remove.
        if (!m_scratch.empty())
        {
            std::filesystem::remove_all(m_scratch, ignored);
        }
    }

    // Also false without a scratch folder, on which the paths in Run, WriteFile and ReadFile are
    // built.
    bool Found() const { return std::filesystem::exists(m_tool) && !m_scratch.empty(); }
    const std::filesystem::path& Scratch() const { return m_scratch; }

    // Runs the tool with the arguments (already quoted where needed) in the scratch folder.
    ToolResult Run(const std::string& arguments) const
    {
        const std::filesystem::path out = m_scratch / "stdout.txt";
        const std::filesystem::path err = m_scratch / "stderr.txt";
        // The quotes keep paths with spaces whole, but a path must not itself contain a single
        // quote. The arguments are left for the shell to split: "a 'b c'" passes two.
        const std::string command = "cd '" + m_scratch.string() + "' && '" + m_tool.string() + "' " +
                                    arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        ToolResult result;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code: on Linux, exit code 3 arrives as
        // 768.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadText(out);
        result.err = ReadText(err);
        return result;
    }

    void WriteFile(const std::string& name, const std::string& contents) const
    {
        // The temporary stream closes at the end of this statement, so a following Run sees the
        // whole file.
        std::ofstream(m_scratch / name, std::ios::binary) << contents;
    }
    std::string ReadFile(const std::string& name) const { return ReadText(m_scratch / name); }

private:
    static std::string ReadText(const std::filesystem::path& path)
    {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_tool;
    std::filesystem::path m_scratch;
};
} // namespace VellumTest
