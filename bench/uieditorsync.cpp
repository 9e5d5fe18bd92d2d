// The UI editor link's synchronisation packets: what answering the editor's request for a component costs.
//
// Data, written at start into an in-memory mount: a "BenchWidget" template declaring one property of each of
// the eight types (the string with four drop-down items, the int with three), and a screen of 500 widgets:
// 50 groups of one widget with nine widget children, each group with a two-track animation.
//
// Timed: for every component of the screen, its synchronisation packet written into the link (a counting link
// that reads every block back into a packet, as the editor would).
// Reported: us_per_component (processor time of one write and read back) and bytes_per_component.
// No peer: the figures are for comparing later changes.
#include "bench/cputimereporter.h"
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/serialization/serializedpacketcomponentsynch.h"
#include "engine/userinterface/uieditorcomms.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/memfiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;

constexpr int kGroups = 50;
constexpr int kChildren = 9;
constexpr int kComponents = kGroups * (kChildren + 1);

// Reads every block back, as the editor would, and counts what it was sent.
class ReadBackComms final : public UIEditorComms
{
public:
    void SendPropertyChanged(const AsciiString&, const AsciiString&, const AsciiString&,
                             const AsciiString&) override
    {
    }
    void SendData(const u8* data, u32 size) override
    {
        DataStreamReader reader(data, size, kEndianMarkerBig);
        SerializedPacketComponentSynch packet;
        reader >> packet;
        m_bytes += size;
        m_failures += reader.ReadError() || packet.floatProperties.count != 1 ? 1 : 0;
    }
    void SendComponentSummary(const EditorComponentSummary&) override {}
    void SendAnimationStarted(const char*, const char*, u32) override {}
    void SendAnimationStopped(const char*, const char*) override {}
    void SendAnimationTime(const char*, const char*, u32) override {}

    u64 m_bytes = 0;
    u64 m_failures = 0;
};

void SetUp()
{
    static bool s_ready = false;
    if (s_ready)
    {
        return;
    }
    s_ready = true;
    auto* fs = MountMemoryFiles("uieditorsyncbench");
    PutFile(fs, "ui/components/benchwidget.xml",
            "<componentDefinition baseDefinition='Component'>"
            "<propertyDefinition name='shown' type='bool' default='True' category='Look'/>"
            "<propertyDefinition name='label' type='string' default='a' category='Text'>"
            "<item>a</item><item>bb</item><item>ccc</item><item>dddd</item></propertyDefinition>"
            "<propertyDefinition name='position' type='vector3' category='Transform'/>"
            "<propertyDefinition name='size' type='vector2' default='10,10' category='Transform'/>"
            "<propertyDefinition name='alpha' type='float' default='1' category='Look'/>"
            "<propertyDefinition name='spin' type='rotation' category='Transform'/>"
            "<propertyDefinition name='count' type='int' category='Look'><item>1</item><item>2</item>"
            "<item>3</item></propertyDefinition>"
            "<propertyDefinition name='tint' type='colour' default='255,255,255,255' category='Look'/>"
            "</componentDefinition>");
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    settings.createsSimple2D = false; // no GL context here
    settings.loadsPlaceholderTextures = false;
    UserInterfaceManager::GetInstance()->Init(settings, "~base");
}

void Collect(Component* component, std::vector<Component*>& all)
{
    all.push_back(component);
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        Collect(child, all);
    }
}

// The screen's 500 components in pre-order, built once (the benchmark body runs several times).
const std::vector<Component*>& Components()
{
    static std::vector<Component*> s_components;
    if (!s_components.empty())
    {
        return s_components;
    }
    SetUp();
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    Component* screen = ui->CreateComponent("Component");
    screen->SetId("screen");
    ui->GetRoot()->AddChild(screen);
    for (int g = 0; g < kGroups; ++g)
    {
        Component* group = ui->CreateComponent("BenchWidget");
        group->SetId(AsciiString(("g" + std::to_string(g)).c_str()));
        screen->AddChild(group);
        UIAnimation* show = group->AddAnimation("show", 0, "");
        show->AddKeyframe<float>("alpha", 0, 0.0f, 0);
        show->AddKeyframe<float>("alpha", 250, 1.0f, 0);
        show->AddKeyframe<int>("count", 500, 3, 0);
        for (int c = 0; c < kChildren; ++c)
        {
            Component* child = ui->CreateComponent("BenchWidget");
            child->SetId(AsciiString(("c" + std::to_string(c)).c_str()));
            group->AddChild(child);
        }
    }
    for (Component* group = screen->GetFirstChild(); group != nullptr; group = group->GetNextSibling())
    {
        Collect(group, s_components);
    }
    return s_components;
}

void BM_SyncPackets(benchmark::State& state)
{
    const std::vector<Component*>& components = Components();
    ReadBackComms comms;
    double seconds = 0;
    for (auto _ : state)
    {
        const std::clock_t start = std::clock();
        for (Component* component : components)
        {
            component->WriteSyncPacket(&comms);
        }
        seconds += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double packets = double(state.iterations()) * double(components.size());
    // Processor time, which the machine's other load does not inflate.
    state.counters["us_per_component"] = seconds * 1e6 / packets;
    state.counters["bytes_per_component"] = double(comms.m_bytes) / packets;
    if (comms.m_failures != 0 || components.size() != size_t(kComponents))
    {
        std::fprintf(stderr, "FAIL: %llu packets did not read back (%zu components)\n",
                     (unsigned long long)comms.m_failures, components.size());
        std::exit(1);
    }
}
} // namespace

BENCHMARK(BM_SyncPackets)->Unit(benchmark::kMillisecond);
VELLUM_BENCHMARK_MAIN()
