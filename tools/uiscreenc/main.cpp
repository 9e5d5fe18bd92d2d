// uiscreenc: compiles a screen of the UI project from its XML form into the binary screen file the game
// loads ("screens/<name>.uiscreen"), writes a compiled screen back as XML, and prints what a compiled
// screen holds.
#include "engine/debug/debugoutput.h"
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/quilluiprojectconfiguration.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tools/common/wholefile.h"
#include "tools/uiscreenc/compiledform.h"
#include "tools/uiscreenc/decompiledform.h"
#include "tools/uiscreenc/screenchecks.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;

namespace
{
const char* const kUsage =
    "Usage: uiscreenc --project CONFIG --data DIR SOURCE.xml -o OUTPUT.uiscreen\n"
    "       uiscreenc --project CONFIG --data DIR --decompile SCREEN.uiscreen -o OUTPUT.xml\n"
    "       uiscreenc --info SCREEN.uiscreen\n"
    "\n"
    "Compiles the screen XML SOURCE.xml of a UI project into the binary screen file the game loads from\n"
    "\"screens/\", writes a compiled screen back as screen XML (--decompile), or prints a compiled screen's\n"
    "header, string tables and component tree (--info).\n"
    "\n"
    "Options:\n"
    "  --project CONFIG   the UI project configuration, a path under DIR (e.g. xml/uidemo_skuLayout.xml)\n"
    "  --data DIR         the data folder: the project's components are read from under it\n"
    "  -o, --output FILE  the file to write\n"
    "  --decompile        SCREEN.uiscreen to screen XML\n"
    "  --info             print SCREEN.uiscreen\n"
    "  -h, --help         show this help\n"
    "\n"
    "A screen is refused, with every reason, when its root is not <screen> or its Id is not the file's\n"
    "name, a component type has no template, a SKU is not defined by the project, two children of one\n"
    "component share an id, two animations of one component differ only in letter case, an easing name is\n"
    "unknown, or reading it reports a problem. Keyframe tracks without keyframes (a ghostKeyframe alone)\n"
    "are left out, as the game's loader would skip them. A compiled screen is written back with each\n"
    "property's primary SKU value in its \"value\" attribute, which keeps values that are not among the\n"
    "property's drop-down items; it is refused when a value has no XML form that reads back as it.\n"
    "\n"
    "Exit status: 0 done, 1 refused or a file could not be read or written, 2 bad usage.\n";

// The byte order given to every stream reader and writer here. Both directions must use the same
// value, or the read-back check would not understand the bytes just written.
constexpr u32 kBigEndian = 0x01020304;

// Engine reports become one line each on standard error (log lines only while a screen is read, the rest
// is the project's set-up talking); the engine's own printing is dropped. Installed for the whole process,
// static destructors included.
class ReportLines final : public ReportListener, public DebugOutputSink
{
public:
    // Constructing the object is what installs it, for reports and for debug output alike, so it
    // must outlive everything that may still report.
    ReportLines()
    {
        SetReportListener(this);
        SetDebugOutputSink(this);
    }

    void OnReport(const ReportRecord& record) override
    {
        // Indexed by the value of record.kind, so the names must stay in the order of the
        // ReportKind enumerators.
        static const char* const kinds[] = {"log", "warning", "assertion", "panic"};
        // A log line is shown only while echoing is on and never counts as a problem. The other
        // kinds are printed and counted regardless of the switch.
        if (record.kind == ReportKind::Log && !m_echoLogs)
        {
            return;
        }
        std::fprintf(stderr, "uiscreenc: %s: %s%s%s\n", kinds[int(record.kind)], record.message,
                     record.condition != nullptr ? " " : "",
                     record.condition != nullptr ? record.condition : "");
        if (record.kind != ReportKind::Log)
        {
            ++m_problems;
        }
    }
    void Write(DebugChannel, const char*) override {}

    void EchoLogs(bool on) { m_echoLogs = on; }

    // Warnings, assertions and panics since the last call.
    u32 TakeProblems()
    {
        // Reading the count also clears it, so a call marks the start of a new stretch: what was
        // raised before it no longer counts in the next check.
        const u32 problems = m_problems;
        m_problems = 0;
        return problems;
    }

private:
    u32 m_problems = 0;
    bool m_echoLogs = false;
};

struct Options
{
    std::string project;
    std::string data;
    std::string input;
    std::string output;
    bool decompile = false;
    bool info = false;
};

// Prints the problem with the help text and returns status 2, so that callers can report and leave
// in one return statement.
int Usage(const std::string& problem)
{
    std::fprintf(stderr, "uiscreenc: %s\n\n%s", problem.c_str(), kUsage);
    return 2;
}

// The counterpart of Usage for a job that failed or was refused: status 1, without the help text.
int Fail(const std::string& problem)
{
    std::fprintf(stderr, "uiscreenc: %s\n", problem.c_str());
    return 1;
}

// -1 to go on, else the exit status.
int ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--project" || arg == "--data" || arg == "-o" || arg == "--output")
        {
            if (i + 1 >= argc)
                return Usage(arg + " needs a value");
            // Binds a reference to the field that belongs to the option, so one assignment serves
            // them all. An option given twice keeps its last value.
            std::string& value = arg == "--project" ? options.project
                                 : arg == "--data"  ? options.data
                                                    : options.output;
            value = argv[++i];
        }
        else if (arg == "--decompile")
            options.decompile = true;
        else if (arg == "--info")
            options.info = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return Usage("unknown option '" + arg + "'");
        else if (!options.input.empty())
            return Usage("more than one input given");
        else
            options.input = arg;
    }
    if (options.input.empty())
        return Usage("no input given");
    if (options.decompile && options.info)
        return Usage("give --decompile or --info, not both");
    // --info gets by with the input alone. Both conversions need the project and the data folder,
    // since the templates and SKUs come from there.
    if (!options.info && (options.output.empty() || options.project.empty() || options.data.empty()))
        return Usage("--project, --data and -o are needed");
    return -1;
}

// Mounts the data folder and initialises the UI manager with the project; false (said why) when it fails.
bool LoadProject(const Options& options)
{
    // Mounted before the project is loaded, because the configuration path is looked up under the
    // data folder.
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(options.data.c_str(), true),
                                            HashStringNoCase("base"), 0);
    UIProjectSettings settings;
    const int code = QuillUIProjectConfiguration::Load(options.project.c_str(), settings);
    if (code != 0)
    {
        std::fprintf(stderr, "uiscreenc: cannot load the project '%s' under '%s' (%s)\n",
                     options.project.c_str(), options.data.c_str(),
                     UserInterfaceManager::GetErrorCodeName(code).c_str());
        return false;
    }
    // Compiling needs the templates, SKUs and layers only: no display, textures or string tables.
    settings.createsSimple2D = false;
    settings.loadsPlaceholderTextures = false;
    // These changes have to fall between Load, which fills the settings, and Init, which acts on
    // them.
    settings.stringTables.clear();
    UserInterfaceManager::GetInstance()->Init(settings, "");
    return true;
}

// Reads a compiled screen into loader; false (said why) when the file cannot be read.
bool LoadScreenFile(const std::string& path, ScreenFileLoader& loader, std::vector<char>& bytes)
{
    if (!ToolCommon::ReadWholeFile(path, bytes))
    {
        std::fprintf(stderr, "uiscreenc: cannot read '%s'\n", path.c_str());
        return false;
    }
    // The reader is a local over the caller's vector. bytes is an out parameter so that the file's
    // content stays with the caller for as long as it uses the loader.
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
    return loader.Load(reader);
}

// The screen file of a definition tree, as the compiler writes it; with version, under that screen version in
// place of the tree's own.
std::vector<char> ScreenFileBytes(const ComponentInstantiationDefinition& tree, const char* version = nullptr)
{
    ComponentSerializer serializer;
    tree.WriteToSerializer(serializer);
    if (version != nullptr)
        serializer.SetVersion(version);
    const auto file = serializer.BuildScreenFile();
    DataStreamWriter writer(0x10000, kBigEndian);
    writer << *file;
    // Copies the bytes out, because the writer and its buffer end with this function.
    return std::vector<char>(writer.GetData(), writer.GetData() + writer.GetSize());
}

int Compile(const Options& options, ReportLines& reports)
{
    std::vector<char> text;
    if (!ToolCommon::ReadWholeFile(options.input, text))
        return Fail("cannot read '" + options.input + "'");
    XmlDocument document;
    if (!document.LoadFromMemory(text.data(), u32(text.size())) || document.RootElement() == nullptr)
    {
        return Fail(options.input + ": refused: not well-formed XML (" + std::string(document.ErrorDesc()) +
                    ", line " + std::to_string(document.ErrorRow()) + ")");
    }
    // The file name without folder and extension, which the checks compare with the screen's Id:
    // "ui/main.xml" has to hold the screen "main".
    const std::string name = std::filesystem::path(options.input).stem().string();
    UIScreenCompiler::ScreenChecks checks;
    const std::vector<std::string> reasons = checks.Check(document.RootElement(), name);
    // Throws away what the project's set-up and the checks raised, so that the count taken after
    // ReadXml speaks of reading this screen only.
    reports.TakeProblems();
    if (!reasons.empty())
    {
        // Every reason is printed before giving up, so one run shows all that has to be changed in
        // the source.
        for (const std::string& reason : reasons)
        {
            std::fprintf(stderr, "uiscreenc: %s: refused: %s\n", options.input.c_str(), reason.c_str());
        }
        return 1;
    }
    ScreenXmlData record;
    reports.EchoLogs(true);
    const bool read = record.ReadXml(document.RootElement());
    reports.EchoLogs(false);
    // A screen that was read but raised a warning is refused too, because the warning may mean
    // that a value was not taken as written.
    if (!read || reports.TakeProblems() != 0)
        return Fail(options.input + ": refused: reading the screen reported the problems above");

    // Must come before both the serialisation and the comparison below. A track without keyframes
    // left in this tree would be missing from the tree read back, and the two texts would differ.
    UIScreenCompiler::DropEmptyTracks(*record.screenData);
    const std::vector<char> bytes = ScreenFileBytes(*record.screenData);

    // The game will only ever see the compiled form: it must read back as the very tree that was compiled,
    // in what the file keeps of it.
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
    ScreenFileLoader loader;
    ScreenXmlData back;
    // The order matters: the tree can be built only from a loaded file, and the problems are taken
    // after both steps so that a warning from either one counts. The trees are compared as text in
    // which component type names are in lower case, so "Image" and "image" count as equal.
    if (!loader.Load(reader) || !back.ReadScreenFile(loader) || reports.TakeProblems() != 0 ||
        UIScreenCompiler::KeptText(*back.screenData) != UIScreenCompiler::KeptText(*record.screenData))
    {
        return Fail(options.input + ": internal error: the compiled screen does not read back as its source");
    }
    // The only write of this job, reached once the bytes in memory have passed the comparison.
    if (!ToolCommon::WriteWholeFile(options.output, bytes.data(), bytes.size()))
        return Fail("cannot write '" + options.output + "'");
    return 0;
}

int Decompile(const Options& options, ReportLines& reports)
{
    ScreenFileLoader loader;
    std::vector<char> bytes;
    reports.EchoLogs(true);
    const bool loaded = LoadScreenFile(options.input, loader, bytes);
    ScreenXmlData record;
    // The tree is built only from a file that loaded. Echoing stays on across both steps, so that
    // the log lines of either one explain a refusal.
    const bool built = loaded && record.ReadScreenFile(loader);
    reports.EchoLogs(false);
    if (!loaded)
        return Fail(options.input + ": refused: not a readable screen file");
    if (!built || reports.TakeProblems() != 0)
        return Fail(options.input + ": refused: reading the screen reported the problems above");
    XmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "utf-8", ""));
    record.WriteXml(&document);
    // Works on the finished document and has to run before it is printed, so that the text checked
    // below is the very text that is written out.
    UIScreenCompiler::WritePrimaryValuesAsAttributes(document.RootElement(), GetPrimarySku().c_str());
    const std::string text = XmlPrintToString(document);

    // Compiled again, the written screen must give the file that its tree gives: values the text form cannot
    // state (a number finer than its five decimals) would change without a word. The screen version is the
    // one the UI manager writes, not compared.
    XmlDocument written;
    ScreenXmlData again;
    reports.EchoLogs(true);
    const bool reread = written.LoadFromMemory(text.data(), u32(text.size())) && written.RootElement() != nullptr &&
                        again.ReadXml(written.RootElement());
    reports.EchoLogs(false);
    // Only the tree read from XML needs this, as the loader of compiled screens skips such tracks
    // already. It is guarded by reread, since a failed read leaves no tree to rely on.
    if (reread)
        UIScreenCompiler::DropEmptyTracks(*again.screenData);
    // Compares the files that the two trees give, not their texts, because rounding shows only in
    // the binary values: 0.1234567 written with five decimals is 0.12346, which reads back as
    // another number and so as other bytes.
    if (!reread || reports.TakeProblems() != 0 ||
        ScreenFileBytes(*again.screenData, "") != ScreenFileBytes(*record.screenData, ""))
    {
        return Fail(options.input + ": refused: a value of the screen has no screen XML form that reads back as it");
    }
    if (!ToolCommon::WriteWholeFile(options.output, text.data(), text.size()))
        return Fail("cannot write '" + options.output + "'");
    return 0;
}

void PrintStrings(const char* title, const SerializedPacketArray<SerializedPacketString>& strings)
{
    std::printf("%s (%u):\n", title, strings.count);
    for (u32 i = 0; i < strings.count; ++i)
    {
        // The printed number is the string's index in its table, the value by which a component
        // packet names its type.
        std::printf("  %u: %s\n", i, strings[i].ToAsciiString().c_str());
    }
}

// Children listed under their parent, indented by depth; packets must name earlier parents.
void PrintTree(const SerializedScreenFile& file, s32 parent, u32 depth)
{
    const auto& components = file.body.components;
    // Scans the whole list once for each parent, so the children appear in file order whatever
    // stands between them. The top call passes -1, the parent index of a component without a
    // parent.
    for (u32 i = 0; i < components.count; ++i)
    {
        const SerializedPacketComponent* packet = components[i];
        // Passes over missing packets, children of other parents and a component that names itself
        // as its parent.
        if (packet == nullptr || packet->body.parentIndex != parent || s32(i) == parent)
            continue;
        const u32 type = packet->body.typeNameIndex;
        const SerializedPacketComponentBody& body = packet->body;
        // The sum over the eight typed property maps of the packet, as each kind of value has a
        // map of its own.
        const u32 properties =
            body.boolProperties.body.entries.count + body.stringProperties.body.entries.count +
            body.vector3Properties.body.entries.count + body.vector2Properties.body.entries.count +
            body.floatProperties.body.entries.count + body.rotationProperties.body.entries.count +
            body.intProperties.body.entries.count + body.colourProperties.body.entries.count;
        // The %*s prints an empty string padded to the given width, which makes the indent: 2
        // spaces at depth 0 and 6 at depth 2. A type index beyond the name table prints as "?"
        // instead of reading past its end.
        std::printf("%*s[%u] %s (%s): %u properties, %u animations, %u events\n", int(2 + depth * 2), "", i,
                    body.id.ToAsciiString().c_str(),
                    type < file.body.componentTypeNames.count
                        ? file.body.componentTypeNames[type].ToAsciiString().c_str()
                        : "?",
                    properties, body.animationMap.body.animations.count, body.events.count);
        // Going down only to higher indices makes the recursion end even when the packets' parents
        // form a ring. A component 3 that names 5 as its parent is listed under 5, but its own
        // children are not followed. The depth limit bounds the stack on a long chain.
        if (s32(i) > parent && depth < 256)
            PrintTree(file, s32(i), depth + 1);
    }
}

int Info(const Options& options, ReportLines& reports)
{
    ScreenFileLoader loader;
    std::vector<char> bytes;
    reports.EchoLogs(true);
    const bool loaded = LoadScreenFile(options.input, loader, bytes);
    reports.EchoLogs(false);
    // Fetched whatever the load returned: the listing is printed first and the verdict comes at
    // the end, so a damaged file still shows what the loader holds, followed by status 1.
    const SerializedScreenFile& file = loader.GetScreenFile();
    std::printf("screen file %s: %zu bytes\n", options.input.c_str(), bytes.size());
    std::printf("build version %08x, change index %u, screen version \"%s\"\n", file.header.buildVersion,
                file.header.fileChangeIndex, file.body.version.ToAsciiString().c_str());
    PrintStrings("SKU names", file.body.skuNames);
    PrintStrings("component types", file.body.componentTypeNames);
    PrintStrings("property categories", file.body.propertyCategories);
    std::printf("components (%u):\n", file.body.components.count);
    PrintTree(file, -1, 0);
    if (!loaded || reports.TakeProblems() != 0)
        return Fail(options.input + ": damaged: reading it reported the problems above");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Zero (help was shown) and 2 (bad usage) both end the program here, before the listener is
    // installed or the engine is touched.
    const int status = ReadOptions(argc, argv, options);
    if (status >= 0)
        return status;
    static ReportLines* const reports = new ReportLines; // never freed: reports may come until exit
    SetAssertPromptAllowed(false);
    // Stays 1 when LoadProject fails, which has already printed its reason.
    int result = 1;
    if (options.info)
        result = Info(options, *reports);
    else if (LoadProject(options))
        result = options.decompile ? Decompile(options, *reports) : Compile(options, *reports);
    // Reached after every job, failed or not, as the jobs return a status instead of exiting. The
    // manager is taken down first, while the data folder is still mounted.
    UserInterfaceManager::GetInstance()->Destroy();
    FileSystemManager::GetInstance()->UnmountAll();
    return result;
}
