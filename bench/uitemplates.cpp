// Component templates and per-SKU values, the UI's data side before any live component exists.
//
// Data, written at start into an in-memory mount: 50 templates "T0".."T49" whose base chains are four
// levels deep (T0 <- T1 <- T2 <- T3, T4 <- ... ; the last chain, T48 <- T49, has two), each declaring 30
// properties: 20 with a default (float, int and string in turn), 5 forwarded by an alias to a property of
// the chain root's built-in child "label" (one hop) and 5 forwarded to a property that "label" itself
// forwards to its child "inner" (two hops). SKUs chain four deep: tablet -> phone -> handheld -> ~base.
//
// Timed:
// - Load: reading the 50 templates and the two child templates ("Label", "Glyph") from XML.
// - ResolveDefaults: every property of every template, along its base chain (120 for a chain's leaf),
//   resolved to its template default with GetDefaultValue, alias hops included.
// - ResolveSkuValues: a definition node per template stating its own 30 properties, each under one of the
//   four SKUs or none (then the template default answers), resolved for "tablet" along the SKU chain.
// Reported: per_resolve (the CPU time of one resolve, "805ns" being 0.805 us) or templates per second.
// No peer: the figures are for comparing later changes.
#include "bench/cputimereporter.h"
#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/memfiles.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;

constexpr int kTemplates = 50;
constexpr int kChainLength = 4;
constexpr int kProperties = 30;
constexpr int kWithDefault = 20; // then 5 one-hop and 5 two-hop aliases
const char* const kSkus[] = {"~base", "handheld", "phone", "tablet"};

// Drops console text and counts assertion and panic reports: a bench whose data is refused says so.
class QuietReports final : public ReportListener, public DebugOutputSink
{
public:
    QuietReports() : m_listener(SetReportListener(this)), m_sink(SetDebugOutputSink(this)) {}
    ~QuietReports()
    {
        SetReportListener(m_listener);
        SetDebugOutputSink(m_sink);
    }
    void OnReport(const ReportRecord& record) override
    {
        if (record.kind == ReportKind::Assertion || record.kind == ReportKind::Panic)
        {
            ++m_problems;
            m_first = m_first.empty() ? std::string(record.message) : m_first;
        }
    }
    void Write(DebugChannel, const char*) override {}

    int m_problems = 0;
    std::string m_first;

private:
    ReportListener* m_listener;
    DebugOutputSink* m_sink;
};

std::string TemplateName(int i)
{
    return "T" + std::to_string(i);
}

// The XML of template i.
std::string TemplateXml(int i)
{
    std::string xml = "<componentDefinition";
    if (i % kChainLength != 0)
    {
        xml += " baseDefinition='" + TemplateName(i - 1) + "'";
    }
    xml += ">";
    if (i % kChainLength == 0)
    {
        xml += "<component type='Label' Id='label'/>";
    }
    static const char* const kTypes[] = {"float", "int", "string"};
    static const char* const kDefaults[] = {"0.5", "7", "text"};
    for (int k = 0; k < kProperties; ++k)
    {
        const std::string name = "p" + std::to_string(i) + "_" + std::to_string(k);
        if (k < kWithDefault)
        {
            xml += "<propertyDefinition name='" + name + "' type='" + kTypes[k % 3] + "' default='" +
                   kDefaults[k % 3] + "'/>";
        }
        else
        {
            const int target = k - kWithDefault; // l0..l4 have defaults, l5..l9 forward to inner
            xml += "<propertyDefinition name='" + name + "' type='float'><alias target='label.l" +
                   std::to_string(target) + "'/></propertyDefinition>";
        }
    }
    return xml + "</componentDefinition>";
}

// Mounts the templates once for the program's life.
void MountTemplates()
{
    static bool s_mounted = false;
    if (s_mounted)
    {
        return;
    }
    s_mounted = true;
    FileSystem_BasicMemFS* files = new FileSystem_BasicMemFS(); // owned by the file system manager
    for (int i = 0; i < kTemplates; ++i)
    {
        PutFile(files, "ui/components/t" + std::to_string(i) + ".xml", TemplateXml(i));
    }
    std::string label = "<componentDefinition><component type='Glyph' Id='inner'/>";
    std::string glyph = "<componentDefinition>";
    for (int k = 0; k < 5; ++k)
    {
        const std::string n = std::to_string(k);
        label += "<propertyDefinition name='l" + n + "' type='float' default='1." + n + "'/>";
        glyph += "<propertyDefinition name='g" + n + "' type='float' default='2." + n + "'/>";
    }
    for (int k = 5; k < 10; ++k)
    {
        label += "<propertyDefinition name='l" + std::to_string(k) + "' type='float'><alias target='inner.g" +
                 std::to_string(k - 5) + "'/></propertyDefinition>";
    }
    PutFile(files, "ui/components/label.xml", label + "</componentDefinition>");
    PutFile(files, "ui/components/glyph.xml", glyph + "</componentDefinition>");
    PutFile(files, "ui/components/component.xml", "<componentDefinition/>"); // the base of every template
    FileSystemManager::GetInstance()->Mount(files, HashStringNoCase("benchuitemplates"), 1000);
}

// A fresh manager with the four-deep SKU chain, selecting the deepest SKU.
void ResetManager()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->Destroy();
    UIProjectSettings settings;
    const char* fallback = "~default";
    for (const char* sku : kSkus)
    {
        settings.skuDefinitions[sku] = {sku, fallback, 480, 320};
        fallback = sku;
    }
    settings.createsSimple2D = false; // no GL context here: no 2D system, no placeholder textures
    settings.loadsPlaceholderTextures = false;
    ui->Init(settings, kSkus[3]);
}

std::vector<ComponentDefinition*> LoadTemplates()
{
    std::vector<ComponentDefinition*> templates;
    for (int i = 0; i < kTemplates; ++i)
    {
        templates.push_back(
            UserInterfaceManager::GetInstance()->GetComponentDefinition(TemplateName(i).c_str()));
    }
    return templates;
}

// Resolves the template default of one definition; true when one was found.
bool ResolveDefault(const ComponentDefinition* owner, const PropertyDefinitionGeneric* definition)
{
    bool found = false;
    UIPropertyType::VisitType(definition->GetType(),
                              [&](auto tag)
                              {
                                  using T = typename decltype(tag)::type;
                                  benchmark::DoNotOptimize(
                                      owner->GetDefaultValue<T>(definition->GetName(), found));
                              });
    return found;
}

void BM_UITemplates_Load50(benchmark::State& state)
{
    MountTemplates();
    QuietReports reports;
    u64 loaded = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetManager();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadTemplates());
        loaded += kTemplates + 2;
    }
    if (reports.m_problems != 0)
    {
        state.SkipWithError(("the templates were reported: " + reports.m_first).c_str());
    }
    state.counters["templates"] = benchmark::Counter(double(loaded), benchmark::Counter::kIsRate);
    UserInterfaceManager::GetInstance()->Destroy();
}
BENCHMARK(BM_UITemplates_Load50)->Unit(benchmark::kMicrosecond);

void BM_UITemplates_ResolveDefaults(benchmark::State& state)
{
    MountTemplates();
    QuietReports reports;
    ResetManager();
    // Every property a template has, its bases' included: (template, definition) pairs.
    std::vector<std::pair<const ComponentDefinition*, const PropertyDefinitionGeneric*>> lookups;
    for (const ComponentDefinition* definition : LoadTemplates())
    {
        for (auto it = ComponentDefinition::Enumerator::Begin(definition);
             it != ComponentDefinition::Enumerator::End(); ++it)
        {
            lookups.emplace_back(definition, it.Current());
        }
    }
    size_t unresolved = 0;
    for (const auto& [owner, definition] : lookups)
    {
        unresolved += ResolveDefault(owner, definition) ? 0 : 1;
    }
    if (unresolved != 0 || reports.m_problems != 0)
    {
        state.SkipWithError("some defaults did not resolve");
        return;
    }
    u64 resolves = 0;
    for (auto _ : state)
    {
        for (const auto& [owner, definition] : lookups)
        {
            ResolveDefault(owner, definition);
        }
        resolves += lookups.size();
    }
    state.counters["resolves"] = double(lookups.size());
    state.counters["per_resolve"] =
        benchmark::Counter(double(resolves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    UserInterfaceManager::GetInstance()->Destroy();
}
BENCHMARK(BM_UITemplates_ResolveDefaults)->Unit(benchmark::kMicrosecond);

void BM_UITemplates_ResolveSkuValues(benchmark::State& state)
{
    MountTemplates();
    QuietReports reports;
    ResetManager();
    LoadTemplates();
    std::vector<ComponentInstantiationDefinition*> nodes;
    struct Lookup
    {
        AsciiString name;
        const ComponentInstantiationDefinition::PropertyGeneric* property;
        const ComponentDefinition* owner;
    };
    std::vector<Lookup> lookups;
    for (int i = 0; i < kTemplates; ++i)
    {
        ComponentInstantiationDefinition* node = ComponentInstantiationDefinition::Create();
        node->SetType(TemplateName(i).c_str());
        const ComponentDefinition* owner = node->GetTemplate();
        for (int k = 0; k < kProperties; ++k)
        {
            const AsciiString name(("p" + std::to_string(i) + "_" + std::to_string(k)).c_str());
            // Stored under ~base, handheld, phone, tablet, or not at all: walks of 4, 3, 2, 1 steps, and a
            // full walk that ends at the template default.
            const int depth = k % 5;
            UIPropertyType::VisitType(owner->GetPropertyType(name),
                                      [&](auto tag)
                                      {
                                          using T = typename decltype(tag)::type;
                                          auto& property = node->GetPropertyValues().GetOrCreate<T>(name);
                                          if (depth < 4)
                                          {
                                              property.SetSkuValue(owner->GetDefaultValue<T>(name),
                                                                   kSkus[depth]);
                                          }
                                      });
            lookups.push_back({name, node->FindPropertyValue(name), owner});
        }
        nodes.push_back(node);
    }
    const AsciiString sku(kSkus[3]);
    u64 resolves = 0;
    for (auto _ : state)
    {
        for (const Lookup& lookup : lookups)
        {
            UIPropertyType::VisitType(lookup.property->m_type,
                                      [&](auto tag)
                                      {
                                          using T = typename decltype(tag)::type;
                                          benchmark::DoNotOptimize(lookup.property->As<T>()->GetValue(
                                              lookup.name, sku, lookup.owner));
                                      });
        }
        resolves += lookups.size();
    }
    if (reports.m_problems != 0)
    {
        state.SkipWithError(("the values were reported: " + reports.m_first).c_str());
    }
    state.counters["per_resolve"] =
        benchmark::Counter(double(resolves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (ComponentInstantiationDefinition* node : nodes)
    {
        delete node;
    }
    UserInterfaceManager::GetInstance()->Destroy();
}
BENCHMARK(BM_UITemplates_ResolveSkuValues)->Unit(benchmark::kMicrosecond);
} // namespace

VELLUM_BENCHMARK_MAIN()
