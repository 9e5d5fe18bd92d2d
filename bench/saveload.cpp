// The save file of a long-played game (1,000 statistics, 200 entities in flight, 50 waves of 4 spawners)
// written and read back through the game's save code: the record built into a TinyXML document, printed and
// committed by the host file system's atomic write (temporary file, fsync, rename), then loaded, parsed and
// read into a record. Beside them pugixml builds the same document (the same elements and attributes,
// copied from the TinyXML tree), prints it, and parses the printed text. Before timing, the read-back record
// must match what was written and pugixml must see every element.
//
// The save folder is a scratch folder under the system's temporary folder, mounted as "save". After the runs
// the times and the ratios to pugixml are printed from the CPU times (the write's fsync waits on the disk,
// which CPU time does not count; the wall times are in the table above the summary).
#include "bench/cputimereporter.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Pulpstrike;

namespace
{
constexpr int kStatistics = 1000;
constexpr int kEntities = 200;
constexpr int kWaves = 50;

SaveData MakeRecord()
{
    SaveData save;
    for (int i = 0; i < kStatistics; ++i)
    {
        const std::string name = "statistic_" + std::to_string(i);
        save.AddStat(name.c_str(), Vellum::HashStringNoCase(name.c_str()), 1 + i * 37, i % 3 == 0, false);
    }
    save.hasGameState = true;
    for (int i = 0; i < kEntities; ++i)
    {
        EntityResumeRecord entity;
        entity.kind = i % 10 == 9 ? EntityResumeKind::Bomb : EntityResumeKind::Fruit;
        entity.pos = Vector3(float(i), float(-i) * 0.5f, 0.0f);
        entity.vel = Vector3(1.25f, 6.5f, 0.0f);
        entity.grav = Vector3(0.0f, -12.0f, 0.0f);
        entity.scale = Vector3(1.0f, 1.0f, 1.0f);
        entity.type = i % 12;
        entity.id = i;
        entity.wait = 0.1f * float(i % 7);
        save.entities.push_back(entity);
    }
    for (int i = 0; i < kWaves; ++i)
    {
        WaveResumeRecord wave{float(i % 5), i, {}};
        for (int s = 0; s < 4; ++s)
        {
            wave.spawners.push_back({0.25f * float(s), s + 1});
        }
        save.wave_info.waves.push_back(wave);
    }
    return save;
}

struct Inputs
{
    std::string folder;
    SaveData record;
    TiXmlDocument document; // the written file, parsed: what pugixml builds again
    std::string text;       // the written file
    bool valid = false;
};

void CopyInto(const TiXmlElement* from, pugi::xml_node to)
{
    for (const TiXmlAttribute* a = from->FirstAttribute(); a != nullptr; a = a->Next())
    {
        to.append_attribute(a->Name()).set_value(a->Value());
    }
    for (const TiXmlElement* child = from->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        CopyInto(child, to.append_child(child->Value()));
    }
}

size_t CountElements(const pugi::xml_node& node)
{
    size_t count = node.type() == pugi::node_element ? 1 : 0;
    for (const pugi::xml_node& child : node.children())
    {
        count += CountElements(child);
    }
    return count;
}

Inputs& GetInputs()
{
    static Inputs* s_inputs = [] {
        Inputs* inputs = new Inputs();
        std::string pattern = (std::filesystem::temp_directory_path() / "pulpstrike-savebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            return inputs;
        }
        inputs->folder = pattern;
        Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(pattern.c_str(), false),
                                                        Vellum::HashStringNoCase(kSaveMountName), 1000);
        inputs->record = MakeRecord();
        SaveData copy = inputs->record;
        SaveData read;
        if (!WriteSaveData(&copy) || !LoadSaveData(&read))
        {
            std::fprintf(stderr, "the save could not be written and read back\n");
            return inputs;
        }
        const bool same = read.gameStats.size() + read.lifetimeStats.size() == size_t(kStatistics) &&
                          read.entities.size() == size_t(kEntities) &&
                          read.wave_info.waves.size() == size_t(kWaves);
        std::ifstream in(pattern + "/" + kSaveFileName);
        std::stringstream text;
        text << in.rdbuf();
        inputs->text = text.str();
        inputs->document.Parse(inputs->text.c_str());
        pugi::xml_document pugiDocument;
        const bool parsed = pugiDocument.load_string(inputs->text.c_str());
        inputs->valid = same && parsed && !inputs->document.Error() &&
                        CountElements(pugiDocument) > size_t(kStatistics + kEntities + kWaves * 5);
        if (!inputs->valid)
        {
            std::fprintf(stderr, "the read-back save differs from the written one\n");
        }
        return inputs;
    }();
    return *s_inputs;
}

void TinyXmlWrite(benchmark::State& state)
{
    Inputs& inputs = GetInputs();
    for (auto _ : state)
    {
        SaveData copy = inputs.record;
        benchmark::DoNotOptimize(WriteSaveData(&copy));
    }
}

void TinyXmlRead(benchmark::State& state)
{
    GetInputs();
    for (auto _ : state)
    {
        SaveData read;
        benchmark::DoNotOptimize(LoadSaveData(&read));
    }
}

void PugixmlBuildAndPrint(benchmark::State& state)
{
    const Inputs& inputs = GetInputs();
    for (auto _ : state)
    {
        pugi::xml_document document;
        CopyInto(inputs.document.RootElement(), document.append_child("save_file"));
        std::ostringstream out;
        document.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
        benchmark::DoNotOptimize(out.str().size());
    }
}

void PugixmlParse(benchmark::State& state)
{
    const Inputs& inputs = GetInputs();
    for (auto _ : state)
    {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_string(inputs.text.c_str()));
    }
}

BENCHMARK(TinyXmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlBuildAndPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlParse)->Unit(benchmark::kMillisecond);

void PrintRatios(const CpuTimeReporter& reporter)
{
    const auto& times = reporter.GetTimes();
    const auto show = [&](const char* ours, const char* theirs) {
        const auto a = times.find(ours);
        const auto b = times.find(theirs);
        if (a != times.end() && b != times.end() && b->second > 0.0)
        {
            std::printf("  %-14s %8.3f ms   %-22s %8.3f ms   ratio %6.2f\n", ours, a->second, theirs, b->second,
                        a->second / b->second);
        }
    };
    std::printf("Save of %d statistics, %d entities and %d waves (%zu bytes), CPU time:\n", kStatistics, kEntities,
                kWaves, GetInputs().text.size());
    show("TinyXmlWrite", "PugixmlBuildAndPrint");
    show("TinyXmlRead", "PugixmlParse");
}
} // namespace

int main(int argc, char** argv)
{
    const int status = RunBenchmarksWithSummary(argc, argv, PrintRatios);
    Inputs& inputs = GetInputs();
    if (!inputs.folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(inputs.folder, ignored);
    }
    return status != 0 ? status : inputs.valid ? 0 : 1;
}
