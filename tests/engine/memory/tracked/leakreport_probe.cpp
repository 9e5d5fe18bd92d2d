// A small program for the leak-report tests: it leaves blocks alive at exit (or not), so the test can read
// what the memory tracker prints when the process ends.
#include "engine/debug/debugreport.h"
#include "engine/memory/VellumNew.h"

#include <cstring>
#include <string>
#include <vector>

template <typename T>
__attribute__((noinline)) T* LeakOne()
{
    return new T();
}

int main(int argc, char** argv)
{
    Vellum::SetAssertPromptAllowed(false);
    const char* mode = argc > 1 ? argv[1] : "clean";
    if (std::strcmp(mode, "clean") == 0)
    {
        std::vector<int>* freed = LeakOne<std::vector<int>>();
        delete freed;
        return 0;
    }
    if (std::strcmp(mode, "string") == 0)
    {
        // A string's buffer comes from the standard library's code built into this program: its next frame,
        // this program's, owns it.
        std::string* text = LeakOne<std::string>();
        text->assign(100, 'x'); // a 101-byte buffer
        return 0;
    }
    LeakOne<std::vector<int>>();         // 24 bytes
    char* volatile kept = new char[40];  // 40 bytes; volatile so the allocation is not optimised away
    (void)kept;
    if (std::strcmp(mode, "off") == 0)
    {
        Vellum::MemorySetLeakReport(false);
    }
    return 0;
}
