// Documents of a few hundred bytes that ask for far more drawing than their size suggests (huge curves shrunk
// down to the image, one shape drawn 65,536 times through nested uses, in opaque and translucent paint,
// gradients, hairlines and strokes), each parsed and rendered at the largest image size, 4096 x 4096, by the
// engine's SVG reader and AGG renderer. Prints each document's median process-CPU time of five renders and
// whether the renderer cut its drawing short; exits 1 when one takes a second or more.
#include "bench/cputimereporter.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/engine/texture/vectorrenderers/svgcostlydocuments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace
{
using namespace Vellum;

constexpr u32 kSize = 4096;
constexpr int kRounds = 5;
constexpr double kLimitMs = 1000.0;

// The process's CPU time so far.
double ProcessCpuMs()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// Keeps the renderer's warnings off the console, remembering whether one said the drawing was cut short.
class QuietReports final : public ReportListener, public DebugOutputSink
{
public:
    QuietReports() : m_previousListener(SetReportListener(this)), m_previousSink(SetDebugOutputSink(this)) {}
    ~QuietReports()
    {
        SetReportListener(m_previousListener);
        SetDebugOutputSink(m_previousSink);
    }
    void OnReport(const ReportRecord& record) override
    {
        m_cut =
            m_cut || (record.message != nullptr && std::strstr(record.message, "as drawn so far") != nullptr);
    }
    void Write(DebugChannel, const char*) override {}
    bool HeardACut() const { return m_cut; }

private:
    ReportListener* m_previousListener;
    DebugOutputSink* m_previousSink;
    bool m_cut = false;
};
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    if (argc > 1)
    {
        std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
        return 2;
    }
    const int rounds = BenchSmokeOr(kRounds, 1);
    bool allInTime = true;
    std::printf("%-46s %10s  %s\n", "document (bytes)", "CPU ms", "drawing cut short");
    for (const VectorImageTest::SvgCostlyDocument& entry : VectorImageTest::kSvgCostlyDocuments)
    {
        std::vector<double> times;
        bool cut = false;
        for (int round = 0; round < rounds; ++round)
        {
            QuietReports quiet;
            const double start = ProcessCpuMs();
            SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
            source->SetDocument(
                SVGParser::ParseSVGText(entry.text, u32(std::strlen(entry.text)), entry.name).release(),
                true);
            RenderParams params;
            params.width = kSize;
            params.height = kSize;
            source->ReleaseLayerData(source->Render(params));
            times.push_back(ProcessCpuMs() - start);
            cut = quiet.HeardACut();
        }
        std::sort(times.begin(), times.end());
        const double median = times[rounds / 2];
        allInTime = allInTime && median < kLimitMs;
        char name[64];
        std::snprintf(name, sizeof(name), "%s (%zu)", entry.name, std::strlen(entry.text));
        std::printf("%-46s %10.1f  %s\n", name, median, cut ? "yes" : "no");
    }
    if (!allInTime)
        std::printf("a document took %.0f ms or more\n", kLimitMs);
    return BenchBudgetFails(allInTime) ? 1 : 0;
}
