// Tracked memory: block headers, memory markers, queries, the dump and the leak report at exit. This
// program links the engine's tracking operators, so every new and delete here is tracked.
#include "engine/memory/VellumNew.h"
#include "engine/memory/linux/stacktracer_internal.h"
#include "engine/memory/memorytracker.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
const Block* HeaderOf(const void* pointer)
{
    return reinterpret_cast<const Block*>(reinterpret_cast<uintptr_t>(pointer) - kBlockHeaderSize);
}

// Releases a marker on every path so that one failing test cannot leave markers pushed for the next.
class MarkerScope
{
public:
    MarkerScope() : m_id(MemoryPushMarker()) {}
    ~MarkerScope()
    {
        if (m_id != 0)
        {
            MemoryReleaseMarker(m_id, false);
        }
    }
    u32 Id() const { return m_id; }
    void Forget() { m_id = 0; }

private:
    u32 m_id;
};

std::string RunProbe(const char* mode, int* exitCode)
{
    const char* dir = std::getenv("VELLUM_TEST_BINARY_DIR");
    const std::string command = std::string(dir != nullptr ? dir : ".") + "/leakreport_probe " + mode + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    if (pipe == nullptr)
    {
        return output;
    }
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    {
        output.append(chunk.data(), n);
    }
    const int status = pclose(pipe);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    {
        ++n;
    }
    return n;
}
} // namespace

TEST(TrackedMemory, HeaderLayoutKeepsTheFieldsAndWidensAddresses)
{
    EXPECT_EQ(kBlockHeaderSize32, 136u);
    EXPECT_EQ(offsetof(Block, size), 0u);
    EXPECT_EQ(offsetof(Block, markerId), sizeof(u32));
    EXPECT_EQ(offsetof(Block, returnAddresses), 2 * sizeof(u32));
    EXPECT_EQ(kBlockHeaderSize, 2 * sizeof(u32) + kBlockStackDepth * sizeof(u64) + 2 * sizeof(void*) + sizeof(u64));
    EXPECT_EQ(kBlockHeaderSize % 16, 0u);
}

TEST(TrackedMemory, EveryFormIsTrackedAndAligned)
{
    ASSERT_TRUE(MemoryIsTracking());
    const u32 before = MemoryGetBlockCount();
    char* zero1 = new char[0];
    char* zero2 = new char[0];
    EXPECT_NE(zero1, zero2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(zero1) % 16, 0u);
    EXPECT_EQ(HeaderOf(zero1)->size, 0u);

    struct alignas(64) Wide
    {
        char bytes[64];
    };
    Wide* wide = new Wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    int* quiet = new (std::nothrow) int(7);
    EXPECT_EQ(MemoryGetBlockCount(), before + 4);

    delete[] zero1;
    delete[] zero2;
    delete wide;
    delete quiet;
    delete static_cast<int*>(nullptr);
    EXPECT_EQ(MemoryGetBlockCount(), before);
}

TEST(TrackedMemory, BlockRecordsItsSizeMarkerAndCaller)
{
    MarkerScope marker;
    std::unique_ptr<std::array<char, 100>> block(new std::array<char, 100>());
    u32 count = 0;
    MemoryBlockInfo* blocks = MemoryGetBlocks(count, marker.Id(), 0xFFFFFFFF);
    ASSERT_EQ(count, 1u);
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks[0].pointer, block.get());
    EXPECT_EQ(blocks[0].size, 100u);
    EXPECT_EQ(HeaderOf(block.get())->markerId, marker.Id());
    char line[kStackFrameLineSize];
    FormatStackFrame(line, sizeof(line), blocks[0].frames[0]);
    // The first recorded address is in the function that called operator new.
    EXPECT_NE(std::string(line).find("BlockRecordsItsSizeMarkerAndCaller"), std::string::npos) << line;
    MemoryFreeBlockInfo(blocks);
}

// Every allocation records its stack from the chain of frame pointers alone, wherever it is made (the
// program's code, the C++ runtime's, another thread): the unwinder is far too slow for the allocation path.
TEST(TrackedMemory, AllocationsRecordTheirStackWithoutTheUnwinder)
{
    const u64 before = StackTracerInternal::UnwinderUseCount();
    MarkerScope marker;
    std::unique_ptr<std::array<char, 100>> direct(new std::array<char, 100>());
    std::unique_ptr<std::string> text(new std::string(100, 'x'));
    std::unique_ptr<int> fromThread;
    std::thread thread([&] { fromThread.reset(new int(2)); });
    thread.join();
    EXPECT_EQ(StackTracerInternal::UnwinderUseCount(), before);

    u32 count = 0;
    MemoryBlockInfo* blocks = MemoryGetBlocks(count, marker.Id(), 0xFFFFFFFF);
    ASSERT_GE(count, 4u);
    for (u32 i = 0; i < count; ++i)
    {
        EXPECT_NE(blocks[i].frames[0].address, 0u) << blocks[i].size;
        if (blocks[i].pointer == direct.get())
        {
            // The test's body, then where the test framework called it.
            EXPECT_NE(blocks[i].frames[1].address, 0u);
        }
    }
    MemoryFreeBlockInfo(blocks);
}

// Allocates beneath depth more frames of its own, then records the chain there beside a block allocated
// from the same frame (frame 0 differs only in its call site).
__attribute__((noinline)) void AllocateAtDepth(int depth, char** block, StackFrameInfo* frames)
{
    if (depth > 0)
    {
        AllocateAtDepth(depth - 1, block, frames);
        __asm__ volatile("" ::: "memory");
        return;
    }
    CaptureStackTrace(frames, 0, int(kBlockStackDepth));
    *block = new char[24];
}

// The leak report prints a block's frames as recorded: the whole chain from the caller of operator new,
// up to the header's room, ending where the chain ends; alike from a shallow and a deep call, and alike
// when the same place allocates again after a deeper or a shallower one.
TEST(TrackedMemory, ABlockRecordsItsCallersChainUpToTheHeadersRoom)
{
    for (int depth : {2, 40, 2, 40, 5})
    {
        StackFrameInfo expected[kBlockStackDepth];
        char* block = nullptr;
        AllocateAtDepth(depth, &block, expected);
        const Block* header = HeaderOf(block);
        char line[kStackFrameLineSize];
        FormatStackFrame(line, sizeof(line), StackFrameInfo{header->returnAddresses[0], {0, 0, 0, 0}});
        EXPECT_NE(std::string(line).find("AllocateAtDepth"), std::string::npos) << depth << ": " << line;
        u32 recorded = 0;
        while (recorded < kBlockStackDepth && header->returnAddresses[recorded] != 0)
        {
            ++recorded;
        }
        u32 captured = 0;
        while (captured < kBlockStackDepth && expected[captured].address != 0)
        {
            ++captured;
        }
        EXPECT_EQ(recorded, captured) << depth;
        if (depth == 40)
        {
            EXPECT_EQ(recorded, kBlockStackDepth);
        }
        for (u32 i = 1; i < recorded && i < captured; ++i)
        {
            EXPECT_EQ(header->returnAddresses[i], expected[i].address) << depth << ", frame " << i;
        }
        delete[] block;
    }
}

// Listings come in ascending address order and hold exactly the live blocks, whatever order blocks are
// freed in (the list's ends, its middle, neighbours in turn).
TEST(TrackedMemory, ListingsStayWholeAndOrderedWhateverOrderBlocksAreFreed)
{
    constexpr int kBlocks = 64;
    MarkerScope marker;
    std::array<char*, kBlocks> blocks{};
    for (int i = 0; i < kBlocks; ++i)
    {
        blocks[i] = new char[size_t(1) + size_t(i % 5) * 40];
    }
    const u32 before = MemoryGetBlockCount();
    // Stride 7 visits every index once: first, then scattered through the allocation order.
    for (int step = 0; step < kBlocks; ++step)
    {
        const int index = (step * 7) % kBlocks;
        delete[] blocks[index];
        blocks[index] = nullptr;
        const int remaining = kBlocks - step - 1;
        ASSERT_EQ(MemoryGetBlockCount(), before - u32(step) - 1);
        u32 count = 0;
        MemoryBlockInfo* listed = MemoryGetBlocks(count, marker.Id(), 0xFFFFFFFF);
        ASSERT_EQ(count, u32(remaining)) << "after freeing " << step + 1;
        for (u32 i = 0; i < count; ++i)
        {
            EXPECT_NE(std::find(blocks.begin(), blocks.end(), listed[i].pointer), blocks.end());
            if (i > 0)
            {
                EXPECT_LT(listed[i - 1].pointer, listed[i].pointer);
            }
        }
        MemoryFreeBlockInfo(listed);
    }
}

// Threads allocating and freeing at once while another lists the blocks: every listing is ordered and
// within bounds, and afterwards the count is back where it started.
TEST(TrackedMemory, ConcurrentAllocationAndListingsKeepTheListWhole)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    constexpr int kKept = 16;
    const u32 before = MemoryGetBlockCount();
    std::atomic<int> running{kThreads};
    std::array<std::thread, kThreads> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads[size_t(t)] = std::thread([&running, t] {
            std::array<int*, kKept> kept{};
            for (int round = 0; round < kRounds; ++round)
            {
                // Frees blocks of different ages: the slot cycles with a stride that depends on the thread.
                int*& slot = kept[size_t((round * (2 * t + 1)) % kKept)];
                delete slot;
                slot = new int(round);
            }
            for (int* block : kept)
            {
                delete block;
            }
            running.fetch_sub(1);
        });
    }
    int listings = 0;
    bool ordered = true;
    while (running.load() != 0 || listings == 0)
    {
        u32 count = 0;
        MemoryBlockInfo* listed = MemoryGetBlocks(count, 0, 0xFFFFFFFF);
        for (u32 i = 1; i < count; ++i)
        {
            ordered = ordered && listed[i - 1].pointer < listed[i].pointer;
        }
        MemoryFreeBlockInfo(listed);
        EXPECT_LE(MemoryGetBlockCount(), before + kThreads * (kKept + 8));
        ++listings;
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_TRUE(ordered);
    EXPECT_EQ(MemoryGetBlockCount(), before);
}

TEST(TrackedMemory, BlocksAllocatedWithMarkersDisabledCarryMarkerZero)
{
    MarkerScope marker;
    MemoryDisableMarkers(true);
    std::unique_ptr<int> hidden(new int(1));
    MemoryDisableMarkers(false);
    std::unique_ptr<int> seen(new int(2));
    EXPECT_EQ(HeaderOf(hidden.get())->markerId, 0u);
    u32 count = 0;
    MemoryBlockInfo* blocks = MemoryGetBlocks(count, 1, 0xFFFFFFFF);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(blocks[0].pointer, seen.get());
    MemoryFreeBlockInfo(blocks);
}

TEST(TrackedMemory, DisablingNestsAndUnmatchedEnableIsReported)
{
    ReportCapture capture;
    MemoryDisableMarkers(true);
    MemoryDisableMarkers(true);
    MemoryDisableMarkers(false);
    std::unique_ptr<int> block(new int(3));
    EXPECT_EQ(HeaderOf(block.get())->markerId, 0u);
    MemoryDisableMarkers(false);
    EXPECT_EQ(capture.Assertions(), 0u);

    MemoryDisableMarkers(false);
    EXPECT_TRUE(capture.HasCondition("s_disableMarkers != 0"));
    // Still enabled afterwards: a marker can be pushed without the "disabled" report.
    capture.Clear();
    MarkerScope marker;
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(TrackedMemory, ReleasingAMarkerReleasesTheLaterOnes)
{
    ReportCapture capture;
    const u32 first = MemoryPushMarker();
    std::unique_ptr<int> a(new int(1));
    const u32 second = MemoryPushMarker();
    std::unique_ptr<int> b(new int(2));
    const u32 third = MemoryPushMarker();
    std::unique_ptr<int> c(new int(3));
    ASSERT_EQ(second, first + 1);
    ASSERT_EQ(third, first + 2);

    MemoryReleaseMarker(second, false);
    EXPECT_EQ(HeaderOf(a.get())->markerId, first);
    EXPECT_EQ(HeaderOf(b.get())->markerId, 0u);
    EXPECT_EQ(HeaderOf(c.get())->markerId, 0u);
    EXPECT_EQ(capture.Assertions(), 0u);

    // Out of order: reported, and the current marker still moves to third - 1.
    MemoryReleaseMarker(third, false);
    EXPECT_TRUE(capture.HasCondition("markerID <= m_currentMarker"));
    EXPECT_EQ(MemoryPushMarker(), third);
    MemoryReleaseMarker(first, false);
}

TEST(TrackedMemory, ReleasingMarkerZeroChangesNothing)
{
    ReportCapture capture;
    MarkerScope marker;
    std::unique_ptr<int> block(new int(1));
    MemoryReleaseMarker(0, true);
    EXPECT_TRUE(capture.HasCondition("markerID > 0"));
    EXPECT_EQ(capture.Output().find("<Minidump>"), std::string::npos);
    EXPECT_EQ(HeaderOf(block.get())->markerId, marker.Id());
}

TEST(TrackedMemory, MarkerFunctionsReportWhileMarkersAreDisabled)
{
    ReportCapture capture;
    MemoryDisableMarkers(true);
    const u32 id = MemoryPushMarker();
    MemoryDisableMarkers(false);
    EXPECT_TRUE(capture.HasCondition("s_disableMarkers == 0"));
    MemoryReleaseMarker(id, false);
}

TEST(TrackedMemory, DumpWithoutMatchingBlocksIsJustTheFrame)
{
    ReportCapture capture;
    MemoryDumpBlocks(0xFFFFFFF0, 0xFFFFFFFF);
    EXPECT_EQ(capture.Output(), "<Minidump>\n</Minidump>\n");
}

TEST(TrackedMemory, DumpListsBlockAndEscapedFrames)
{
    MarkerScope marker;
    std::unique_ptr<std::string> text(new std::string(64, 'x'));
    ReportCapture capture;
    MemoryDumpBlocks(marker.Id(), marker.Id());
    const std::string& out = capture.Output();
    // The string object and its heap buffer.
    EXPECT_EQ(Occurrences(out, "\t<Block size=\""), 2u) << out;
    char expected[128];
    std::snprintf(expected, sizeof(expected), "\t<Block size=\"%zu\" address=\"0x%016llX\" marker_id=\"%u\">\n",
                  sizeof(std::string), static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(HeaderOf(text.get()))),
                  marker.Id());
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    EXPECT_NE(out.find("\t\t<Callstack>\n\t\t\t<Function address=\"0x"), std::string::npos);
    EXPECT_NE(out.find("\" module_base=\"0x0000000000000000\">\n\t\t\t\t(Line Not Found!):\t"), std::string::npos);
    // Dump frames carry four zero argument words, and names with templates are escaped.
    EXPECT_NE(out.find("(0x00000000, 0x00000000, 0x00000000, 0x00000000)\n\t\t\t</Function>"), std::string::npos);
    EXPECT_NE(out.find("&lt;"), std::string::npos);
    EXPECT_EQ(out.find('<', out.find("(Line Not Found!)")), out.find("\t\t\t</Function>") + 3);
    const std::string end = "\t</Block>\n</Minidump>\n";
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

TEST(TrackedMemory, LeakReportAtExitListsTheProgramsBlocks)
{
    int exitCode = -1;
    const std::string out = RunProbe("leak", &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(out.find("\nPanic\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2 Leaks detected totaling 64 bytes, dumping stack traces to LOG"), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "\t<Block size="), 2u);
    EXPECT_NE(out.find("LeakOne&lt;std::vector&lt;int"), std::string::npos) << out;
    EXPECT_NE(out.find("</Minidump>\n"), std::string::npos);
}

TEST(TrackedMemory, AStringsBufferMadeByTheProgramsCopyOfTheLibraryIsStillTheProgramsLeak)
{
    int exitCode = -1;
    const std::string out = RunProbe("string", &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(out.find("2 Leaks detected"), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "\t<Block size="), 2u) << out;
}

TEST(TrackedMemory, CleanExitOrReportSwitchedOffPrintsNothing)
{
    for (const char* mode : {"clean", "off"})
    {
        int exitCode = -1;
        const std::string out = RunProbe(mode, &exitCode);
        EXPECT_EQ(exitCode, 0) << mode;
        EXPECT_EQ(out, "") << mode;
    }
}

TEST(MemoryUtilities, FillsRunFromTheLastSlotDown)
{
    u16 halves[5] = {1, 1, 1, 1, 1};
    MemSet16(halves, 0xABCD, 7); // three slots
    EXPECT_EQ(halves[2], 0xABCD);
    EXPECT_EQ(halves[3], 1);
    u32 words[3] = {0, 0, 0};
    MemSet32(words, 0xDEADBEEF, 8);
    EXPECT_EQ(words[1], 0xDEADBEEFu);
    EXPECT_EQ(words[2], 0u);
}
