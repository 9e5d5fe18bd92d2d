// Loading a screen into its definition tree: a 1,000-component screen (20 properties with values for 3 SKUs,
// 10 animations with a variant per SKU, events) from its binary ".uiscreen" form (the screen file loader and
// the tree builder), against building the same tree from its screen XML through TinyXML (parse and tree),
// with TinyXML's parse alone and pugixml's parse of the same text (the fastest-parse reference) beside them.
// The screen is generated, written once through the screen serializer and once as screen XML; before timing,
// both loads must give the same tree (their XML forms equal) and pugixml must see every component.
//
// Every timed load works from memory and also frees what it made. After the runs the ratios to the binary
// load are printed from the CPU times, with the heap allocations one binary load makes; then a paired run
// alternates the binary load, pugixml's parse and a deep copy of the loaded tree, and prints their medians
// and ratios. The copy makes and frees the same tree in an arena of its own with nothing read and no name
// looked up: what any loader of this tree pays at the least.
//
// Instruction counts, which do not depend on the machine's load: one binary load under callgrind,
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench_uiscreenload --callgrind [pugixml|copy] [N]
//
// collects only that load (after a warm-up load); "pugixml" collects one pugixml parse of the screen XML
// instead, and "copy" one deep copy of the loaded tree, freed. A count N repeats the collected side N times,
// for a sampling profiler (perf record) to see that side alone for long enough.
#include "bench/benchmedian.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/memfiles.h"
#include "bench/threadcpu.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/definitionarena.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/serialization/screenfilewriter.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace Vellum;

namespace
{
constexpr int kComponents = 1000;
constexpr int kProperties = 20;
constexpr int kAnimations = 10;
const char* const kSkus[] = {"~base", "phone", "tablet"};
const char* const kTypeNames[] = {"bool",  "string",   "vector3", "vector2",
                                  "float", "rotation", "int",     "colour"};

struct Inputs
{
    std::string xml;
    std::vector<u8> binary;
    bool valid = false;
};

// The project: three SKUs in a fallback chain and a "Widget" template with properties p0..p19 cycling
// through the eight property types.
void SetUpProject()
{
    FileSystem_BasicMemFS* fs = MountMemoryFiles("bench");
    std::string widget = "<componentDefinition>";
    for (int p = 0; p < kProperties; ++p)
    {
        widget += "<propertyDefinition name='p" + std::to_string(p) + "' type='" + kTypeNames[p % 8] + "'/>";
    }
    widget += "</componentDefinition>";
    PutFile(fs, "ui/components/widget.xml", widget);
    PutFile(fs, "ui/components/componentscreen.xml", "<componentDefinition/>");
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
    settings.skuDefinitions["tablet"] = {"tablet", "phone", 1024, 768};
    settings.createsSimple2D = false; // no GL context here: no 2D system, no placeholder textures
    settings.loadsPlaceholderTextures = false;
    UserInterfaceManager::GetInstance()->Init(settings, "~base");
}

// The text form of property p's value for SKU s on component c (exact in binary and in text).
AsciiString ValueText(int c, int p, int s)
{
    const int n = (c * 7 + p * 3 + s) % 200;
    char text[96];
    switch (p % 8)
    {
    case 0:
        return n % 2 != 0 ? "True" : "False";
    case 1:
        std::snprintf(text, sizeof(text), "label %d of %d", n, c);
        break;
    case 2:
    case 5:
        std::snprintf(text, sizeof(text), "%d.5,%d,-%d.25", n, n + 1, n);
        break;
    case 3:
        std::snprintf(text, sizeof(text), "%d,%d.5", n, n * 2);
        break;
    case 4:
        std::snprintf(text, sizeof(text), "%d.125", n);
        break;
    case 6:
        std::snprintf(text, sizeof(text), "%d", n - 100);
        break;
    default:
        std::snprintf(text, sizeof(text), "%d,%d,%d,255", n, 255 - n, n / 2);
        break;
    }
    return text;
}

ComponentInstantiationDefinition* BuildScreen()
{
    ComponentInstantiationDefinition* screen = ComponentInstantiationDefinition::CreateScreen();
    screen->SetId("bench");
    screen->SetVersion("1.0.1");
    ComponentInstantiationDefinition* group = nullptr;
    for (int c = 0; c < kComponents; ++c)
    {
        ComponentInstantiationDefinition* node = ComponentInstantiationDefinition::Create();
        node->SetType("Widget");
        node->SetId(AsciiString("w") + std::to_string(c).c_str());
        for (int p = 0; p < kProperties; ++p)
        {
            const AsciiString name = AsciiString("p") + std::to_string(p).c_str();
            UIPropertyType::VisitType(
                u32(p % 8 + 1),
                [&](auto tag)
                {
                    using T = typename decltype(tag)::type;
                    auto& property = node->GetPropertyValues().Get<T>(name);
                    for (int s = 0; s < 3; ++s)
                    {
                        property.SetSkuValue(UIPropertyType::StringToValue<T>(ValueText(c, p, s).c_str()),
                                             kSkus[s]);
                    }
                });
        }
        for (int a = 0; a < kAnimations; ++a)
        {
            const AsciiString name = AsciiString("anim") + std::to_string(a).c_str();
            for (int s = 0; s < 3; ++s)
            {
                ComponentInstantiationAnimation& animation = node->GetAnimations()[name][kSkus[s]];
                animation = ComponentInstantiationAnimation(node->GetTemplate());
                animation.SetName(name);
                animation.SetSku(kSkus[s]);
                animation.SetLoopCount(a % 3 - 1);
                animation.AddKeyframe<float>("p4", 0, 0.0f, 0);
                animation.AddKeyframe<float>("p4", 250 + u32(s) * 50, 1.5f, 24);
                animation.AddKeyframe<Vector3>("p2", 0, Vector3(0, 0, 0), 0);
                animation.AddKeyframe<Vector3>("p2", 400, Vector3(float(a), 2, 3), 7);
                animation.GetKeyframeEvents().emplace_back(100).commands.push_back(
                    UIEventCommand("PlaySound", {AsciiString("click")}));
            }
        }
        node->GetEvents()["onPress"].push_back(
            {AsciiString("Show"), {AsciiString("menu"), AsciiString("fade")}});
        if (c % 10 == 0)
        {
            screen->AddChild(node);
            group = node;
        }
        else
        {
            group->AddChild(node);
        }
    }
    return screen;
}

std::string TreeXml(const ComponentInstantiationDefinition& tree)
{
    XmlDocument document;
    TiXmlElement root("screen");
    tree.WriteXmlContents(&root);
    document.InsertEndChild(root);
    return XmlPrintToString(document);
}

std::unique_ptr<ComponentInstantiationDefinition> LoadBinary(const std::vector<u8>& bytes)
{
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
    QuillUI::Serialization::ScreenFileLoader loader(QuillUI::Serialization::ScreenFileLoader::Reading::ForBuilding);
    std::unique_ptr<ComponentInstantiationDefinition> screen(
        ComponentInstantiationDefinition::CreateScreen());
    if (!loader.Load(reader) || !screen->BuildFromPackets(loader))
        return nullptr;
    return screen;
}

// The tree's deep copy made in an arena of its own, as a load makes it, then freed; returns the bytes the
// arena took from the heap.
size_t CopyAndFree(const ComponentInstantiationDefinition& tree)
{
    std::unique_ptr<ComponentInstantiationDefinition> copy;
    size_t reserved = 0;
    {
        const DefinitionArena::Scope arena;
        copy.reset(tree.Clone());
        reserved = arena.GetArena()->GetReservedBytes();
    }
    benchmark::DoNotOptimize(copy.get());
    return reserved;
}

void PugixmlParse(const std::string& text)
{
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
}

std::unique_ptr<ComponentInstantiationDefinition> LoadXml(const std::string& text)
{
    XmlDocument document;
    if (!document.LoadFromMemory(text.data(), u32(text.size())) || document.RootElement() == nullptr)
        return nullptr;
    std::unique_ptr<ComponentInstantiationDefinition> screen(
        ComponentInstantiationDefinition::CreateScreen());
    screen->ParseXml(document.RootElement(), false);
    return screen;
}

const Inputs& GetInputs()
{
    static const Inputs inputs = []
    {
        Inputs made;
        SetUpProject();
        ScreenXmlData record;
        record.screenData = BuildScreen();
        XmlDocument document;
        record.WriteXml(&document);
        made.xml = XmlPrintToString(document);
        ComponentSerializer serializer;
        record.screenData->WriteToSerializer(serializer);
        made.binary = QuillUI::Serialization::ScreenFileWriter::WriteToBuffer(*serializer.BuildScreenFile());

        const std::unique_ptr<ComponentInstantiationDefinition> fromBinary = LoadBinary(made.binary);
        const std::unique_ptr<ComponentInstantiationDefinition> fromXml = LoadXml(made.xml);
        pugi::xml_document peer;
        const bool peerRead = peer.load_buffer(made.xml.data(), made.xml.size());
        const size_t peerComponents = peer.select_nodes("//component").size();
        made.valid = fromBinary != nullptr && fromXml != nullptr && peerRead &&
                     peerComponents == kComponents && TreeXml(*fromBinary) == TreeXml(*fromXml) &&
                     TreeXml(*fromXml) == TreeXml(*record.screenData);
        if (!made.valid)
        {
            std::fprintf(stderr, "uiscreenload: the two loads do not give the same tree; nothing is timed\n");
        }
        std::printf("inputs: %d components, %zu-byte .uiscreen, %zu-byte screen XML\n", kComponents,
                    made.binary.size(), made.xml.size());
        return made;
    }();
    return inputs;
}

void BinaryToTree(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        state.SkipWithError("inputs differ");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LoadBinary(in.binary).get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.binary.size()));
}

void XmlToTree(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        state.SkipWithError("inputs differ");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LoadXml(in.xml).get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.xml.size()));
}

void TinyXmlParseOnly(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    for (auto _ : state)
    {
        XmlDocument document;
        benchmark::DoNotOptimize(document.LoadFromMemory(in.xml.data(), u32(in.xml.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.xml.size()));
}

void PugixmlParseOnly(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    for (auto _ : state)
    {
        PugixmlParse(in.xml);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.xml.size()));
}

BENCHMARK(BinaryToTree)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlToTree)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXmlParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlParseOnly)->Unit(benchmark::kMillisecond);

// The binary load, pugixml's parse and the tree's copy alternated round by round, so that all three see the
// same load of the machine: each side's median process CPU, its quartiles, and its ratio to pugixml's parse.
// False when the inputs or the tree's copy fail their check.
bool PairedRun()
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        return false;
    }
    const std::unique_ptr<ComponentInstantiationDefinition> tree = LoadBinary(in.binary);
    const std::unique_ptr<ComponentInstantiationDefinition> copied(tree != nullptr ? tree->Clone() : nullptr);
    if (tree == nullptr || copied == nullptr || TreeXml(*copied) != TreeXml(*tree))
    {
        std::fprintf(stderr, "uiscreenload: FAILED the tree's copy differs from the tree; no paired run\n");
        return false;
    }
    const int rounds = BenchSmokeOr(21, 2);
    enum Side
    {
        kBinary,
        kPeer,
        kCopy,
        kSides
    };
    std::vector<double> samples[kSides];
    double faults[kSides] = {};
    double systemMs[kSides] = {};
    const auto timed = [&](Side side, const auto& work)
    {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const double start = ProcessCpuMilliseconds();
        work();
        samples[side].push_back(ProcessCpuMilliseconds() - start);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        faults[side] += double(after.ru_minflt - before.ru_minflt) / rounds;
        systemMs[side] += (double(after.ru_stime.tv_sec - before.ru_stime.tv_sec) * 1e3 +
                           double(after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e3) /
                          rounds;
    };
    for (int round = 0; round < rounds; ++round)
    {
        timed(kBinary, [&] { benchmark::DoNotOptimize(LoadBinary(in.binary).get()); });
        timed(kPeer, [&] { PugixmlParse(in.xml); });
        timed(kCopy, [&] { CopyAndFree(*tree); });
    }
    std::printf("paired, %d rounds, median process CPU (quartiles):\n", rounds);
    const double peer = Median(samples[kPeer]);
    const auto print = [&](const char* name, Side side)
    {
        const auto [low, high] = Quartiles(samples[side]);
        std::printf("  %-28s %7.2f ms (%.2f-%.2f), %.2f times pugixml's parse\n", name, Median(samples[side]),
                    low, high, Median(samples[side]) / peer);
    };
    print("binary load", kBinary);
    print("pugixml parse", kPeer);
    print("tree copy (no reading)", kCopy);
    std::printf("  the tree's arena: %.1f MB (the screen XML: %.1f MB)\n", double(CopyAndFree(*tree)) / 1e6,
                double(in.xml.size()) / 1e6);
    std::printf("  page faults, kernel ms a round: binary %.0f, %.2f; pugixml %.0f, %.2f; copy %.0f, %.2f\n",
                faults[kBinary], systemMs[kBinary], faults[kPeer], systemMs[kPeer], faults[kCopy],
                systemMs[kCopy]);
    return true;
}

// Heap allocations made by one binary load, the tree's release included.
u64 AllocationsPerBinaryLoad()
{
    const Inputs& in = GetInputs();
    const u64 before = g_allocationCount.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(LoadBinary(in.binary).get());
    return g_allocationCount.load(std::memory_order_relaxed) - before;
}

void PrintRatios(const CpuTimeReporter& reporter)
{
    const auto& times = reporter.GetTimes();
    const auto binary = times.find("BinaryToTree");
    if (binary == times.end() || binary->second <= 0.0)
    {
        return;
    }
    std::printf("CPU time against the binary load (%.2f ms, %llu allocations):\n", binary->second,
                static_cast<unsigned long long>(AllocationsPerBinaryLoad()));
    for (const char* name : {"XmlToTree", "TinyXmlParseOnly", "PugixmlParseOnly"})
    {
        const auto found = times.find(name);
        if (found != times.end())
        {
            std::printf("  %-18s %8.2f ms  %5.2f times the binary load\n", name, found->second,
                        found->second / binary->second);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && argc <= 4 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        const std::string side = argc >= 3 ? argv[2] : "binary";
        const int repeats = argc == 4 ? std::atoi(argv[3]) : 1;
        if ((side != "binary" && side != "pugixml" && side != "copy") || repeats < 1)
        {
            std::fprintf(stderr,
                         "uiscreenload: --callgrind takes binary, pugixml or copy and a count of at least 1, "
                         "not '%s' '%s'\n",
                         side.c_str(), argc == 4 ? argv[3] : "1");
            return 2;
        }
        const Inputs& in = GetInputs();
        if (!in.valid)
        {
            return 1;
        }
        const std::unique_ptr<ComponentInstantiationDefinition> tree = LoadBinary(in.binary);
        const auto once = [&]
        {
            if (side == "pugixml")
                PugixmlParse(in.xml);
            else if (side == "copy")
                CopyAndFree(*tree);
            else
                benchmark::DoNotOptimize(LoadBinary(in.binary).get());
        };
        once();
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < repeats; ++i)
            once();
        CALLGRIND_TOGGLE_COLLECT;
        return 0;
    }
    const int status = RunBenchmarksWithSummary(argc, argv, PrintRatios);
    const bool paired = PairedRun();
    return status != 0 ? status : paired ? 0 : 1;
}
