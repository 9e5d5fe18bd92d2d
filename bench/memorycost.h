// Allocation-heavy work run from deep inside the program's own call stack, as a game frame allocates: new
// and delete of 16 to 256 bytes, a TinyXML parse of the game-data document and the engine's binary XML load
// of it. The same source builds twice: bench_memorycost with the C++ runtime's operators and
// bench_memorycost_tracked with the engine's tracking operators (each records the allocation's call stack),
// so that bench_pairedruns can set the two side by side:
//
//   bench_pairedruns 'build/bench_memorycost' 'build/bench_memorycost_tracked'
//
// Usage: bench_memorycost[_tracked] [newdelete|xml|all] [--depth FRAMES] [--batches N] [--second-thread]
// Every measured work runs N batches beneath FRAMES frames of the program's own (24 by default: a game's
// update is about that deep), and prints "@figure <name> <median of the batches> <unit>". With
// --second-thread an idle thread lives through the measurements, as the game's audio and loader threads
// do: the C++ runtime's heap and the tracker's list then take their locks.
#pragma once

#include "bench/xmlgamedata.h"
#include "engine/memory/VellumNew.h"
#include "engine/tinyxml/bxmlwriter.h"
#include "engine/tinyxml/xmlfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace MemoryCost
{
constexpr int kPairsPerBatch = 200000;
constexpr int kLoadsPerBatch = 4;

// The measuring thread's CPU time: on a shared machine a batch the thread was taken off the processor in
// would otherwise count the other programs' time too.
inline double Now()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct XmlInputs
{
    std::string text;
    std::vector<Vellum::u8> binary;
};

using Work = double (*)(const XmlInputs&);

// Runs work beneath depth more frames; every level is a real call with a frame of its own.
__attribute__((noipa)) double AtDepth(int depth, Work work, const XmlInputs& inputs)
{
    if (depth <= 0)
    {
        return work(inputs);
    }
    const double seconds = AtDepth(depth - 1, work, inputs);
    __asm__ volatile("" ::: "memory");
    return seconds;
}

// Nanoseconds per new and delete pair, sizes 16 to 256 bytes in turn.
__attribute__((noipa)) double NewDeleteBatch(const XmlInputs&)
{
    const double start = Now();
    for (int i = 0; i < kPairsPerBatch; ++i)
    {
        char* block = new char[size_t(16) << (i % 5)];
        // Keeps the pair: the compiler may otherwise drop an allocation that nothing reads.
        __asm__ volatile("" : : "r"(block) : "memory");
        delete[] block;
    }
    return (Now() - start) * 1e9 / kPairsPerBatch;
}

// Milliseconds per TinyXML text parse of the document.
__attribute__((noipa)) double TextParseBatch(const XmlInputs& inputs)
{
    const double start = Now();
    for (int i = 0; i < kLoadsPerBatch; ++i)
    {
        TiXmlDocument document;
        document.Parse(inputs.text.c_str());
        if (document.Error())
        {
            std::fprintf(stderr, "MemoryCost::TextParseBatch> the document did not parse\n");
            std::exit(1);
        }
    }
    return (Now() - start) * 1e3 / kLoadsPerBatch;
}

// Milliseconds per load of the document's binary form through the engine.
__attribute__((noipa)) double BinaryLoadBatch(const XmlInputs& inputs)
{
    const double start = Now();
    for (int i = 0; i < kLoadsPerBatch; ++i)
    {
        TiXmlDocument document;
        if (!Vellum::XmlLoadFromMemory(document, inputs.binary.data(), Vellum::u32(inputs.binary.size())))
        {
            std::fprintf(stderr, "MemoryCost::BinaryLoadBatch> the document did not load\n");
            std::exit(1);
        }
    }
    return (Now() - start) * 1e3 / kLoadsPerBatch;
}

inline void Measure(const char* name, const char* unit, Work work, const XmlInputs& inputs, int depth, int batches)
{
    std::vector<double> figures;
    for (int b = 0; b < batches; ++b)
    {
        figures.push_back(AtDepth(depth, work, inputs));
    }
    std::sort(figures.begin(), figures.end());
    std::printf("@figure %s %.4f %s\n", name, figures[figures.size() / 2], unit);
}

// Both forms of the document, checked to hold the same elements and attributes.
inline bool MakeInputs(XmlInputs& inputs)
{
    inputs.text = GenerateXmlGameData();
    TiXmlDocument text;
    text.Parse(inputs.text.c_str());
    XmlNodeCounts textCounts;
    CountXmlNodes(&text, textCounts);
    Vellum::WriteBinaryXml(text, inputs.binary);
    TiXmlDocument binary;
    XmlNodeCounts binaryCounts;
    const bool loaded = Vellum::XmlLoadFromMemory(binary, inputs.binary.data(), Vellum::u32(inputs.binary.size()));
    CountXmlNodes(&binary, binaryCounts);
    return !text.Error() && loaded && IsXmlGameData(textCounts) && IsXmlGameData(binaryCounts);
}

inline int Main(int argc, char** argv)
{
    const char* work = "all";
    int depth = 24;
    int batches = 15;
    bool secondThread = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc)
        {
            depth = std::atoi(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--batches") == 0 && i + 1 < argc)
        {
            batches = std::max(1, std::atoi(argv[++i]));
        }
        else if (std::strcmp(argv[i], "--second-thread") == 0)
        {
            secondThread = true;
        }
        else if (std::strcmp(argv[i], "--smoke") == 0)
        {
            // CI's short run: the same work and checks, two batches.
            batches = 2;
        }
        else if (argv[i][0] != '-')
        {
            work = argv[i];
        }
        else
        {
            std::fprintf(
                stderr,
                "usage: %s [newdelete|xml|all] [--depth FRAMES] [--batches N] [--second-thread] [--smoke]\n",
                argv[0]);
            return 2;
        }
    }
    XmlInputs inputs;
    if (!MakeInputs(inputs))
    {
        std::fprintf(stderr, "MemoryCost::Main> the text and binary forms do not hold the same document\n");
        return 1;
    }
    // Started and ended outside the measurements; it only waits.
    std::mutex idleLock;
    std::condition_variable idleWake;
    bool measured = false;
    std::thread idle;
    if (secondThread)
    {
        idle = std::thread(
            [&]
            {
                std::unique_lock<std::mutex> hold(idleLock);
                idleWake.wait(hold, [&] { return measured; });
            });
    }
    std::printf("tracking %s, depth %d, %d batches%s\n", Vellum::MemoryIsTracking() ? "on" : "off", depth, batches,
                secondThread ? ", a second thread" : "");
    const bool all = std::strcmp(work, "all") == 0;
    if (all || std::strcmp(work, "newdelete") == 0)
    {
        Measure("newdelete_pair", "ns", &NewDeleteBatch, inputs, depth, batches);
    }
    if (all || std::strcmp(work, "xml") == 0)
    {
        Measure("xml_text_parse", "ms", &TextParseBatch, inputs, depth, batches);
        Measure("xml_binary_load", "ms", &BinaryLoadBatch, inputs, depth, batches);
    }
    if (idle.joinable())
    {
        {
            std::lock_guard<std::mutex> hold(idleLock);
            measured = true;
        }
        idleWake.notify_one();
        idle.join();
    }
    return 0;
}
} // namespace MemoryCost
