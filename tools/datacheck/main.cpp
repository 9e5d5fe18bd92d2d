// datacheck: checks that every name in a list is in the built data folder and reads with the engine's own
// reader, and that the files keep the formats the game relies on.
//
//   datacheck --data FOLDER [--table NAME] [--project FILE] [--places FILE] LIST...
//
// A list holds one name a line, a tab, and what asks for it ("game/frontend.cpp:12", "xml/fruitlist.xml:
// apple"); empty lines and lines starting with '#' are skipped. A name is a data file path, checked by its
// extension, "key:NAME", a string key that every shipped body of the string table NAME (by default the
// game's) must hold, or "texts:LANGUAGE TEXTFONT BIGFONT HUDFONT SCALE", that language's body of the table,
// whose texts must carry the US English placeholders, draw only characters the fonts have and fit the places
// of the --places file (see textchecker.h). Paths are matched per component without regard to case, as the
// host file system opens them. Every missing or broken name is printed with its reason and what asks for
// it; the exit status is 1 when there is one, 2 for a bad command line or an unreadable list.
#include "engine/debug/debugoutput.h"
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/font.h"
#include "engine/font/fontinterface.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/sound/sounddatasource.h"
#include "engine/sound/vellumaudiomixer.h"
#include "engine/stringtable/stringtable.h"
#include "engine/texture/textureformatreaders.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/quilluiprojectconfiguration.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tools/datacheck/textchecker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
constexpr const char* kUsage =
    "usage: datacheck --data FOLDER [--table NAME] [--project FILE] [--places FILE] LIST...\n"
    "Checks every name of the lists (one a line: the name, a tab, what asks for it) in the built data folder:\n"
    "the file exists and reads with the engine's reader for its kind, and keeps the game's format rules.\n"
    "\"key:NAME\" is a string key every shipped body of the string table (default PulpstrikeMoxyInGales) holds.\n"
    "Screens are read through the UI manager set up with the project (default xml/PulpstrikeMoxy_skuLayout.xml).\n"
    "\"texts:LANGUAGE TEXTFONT BIGFONT HUDFONT SCALE\" checks the language's texts: placeholders as in US English,\n"
    "every character in the fonts, every text fitting the places of the --places file.\n";

// The game's string table, whose bodies every listed key must be in.
constexpr const char* kDefaultTable = "PulpstrikeMoxyInGales";
constexpr const char* kKeyPrefix = "key:";
// "screen:NAME PATH" and "screen:NAME PATH animation:ANIMATION": a component path of a screen, or an
// animation of the component there ("." for the screen itself).
constexpr const char* kScreenPrefix = "screen:";
constexpr const char* kAnimationPrefix = "animation:";
constexpr const char* kTextsPrefix = "texts:";
// The game's UI project, whose templates and SKUs its screens are read with.
constexpr const char* kDefaultProject = "xml/PulpstrikeMoxy_skuLayout.xml";
// A mesh's triangles are drawn through 16-bit indices: three corners a face must stay below this.
constexpr u32 kMaxMeshCorners = 65535;
// Sounds reach the mixer as mono or stereo.
constexpr u32 kMaxSoundChannels = 2;

// Counts the engine's warnings, assertions and panics and keeps the last message, so that a reader's reason
// for refusing a file can be printed with it. Nothing else is printed.
class ReportCounter final : public ReportListener, public DebugOutputSink
{
public:
    ReportCounter()
    {
        SetReportListener(this);
        SetDebugOutputSink(this);
    }
    void OnReport(const ReportRecord& record) override
    {
        m_last = record.message != nullptr ? record.message : "";
        if (record.kind != ReportKind::Log)
        {
            ++m_problems;
        }
    }
    void Write(DebugChannel, const char*) override {}

    // Problems since the last call; reason gets the last message (logs included) when there was one.
    u32 Take(std::string& reason)
    {
        const u32 problems = m_problems;
        reason = m_last;
        m_problems = 0;
        m_last.clear();
        return problems;
    }

private:
    u32 m_problems = 0;
    std::string m_last;
};

struct Asked
{
    std::string name;
    std::vector<std::string> askers;
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : Lower(name.substr(dot + 1));
}

bool IsPowerOfTwo(u32 value) { return value != 0 && (value & (value - 1)) == 0; }

// The bytes of a file through the mounted data folder; false when it cannot be read.
bool LoadBytes(const std::string& name, std::vector<u8>& bytes)
{
    File file(name.c_str());
    if (!file.Load())
        return false;
    const u8* data = static_cast<const u8*>(file.Data());
    bytes.assign(data, data + file.GetSize());
    return true;
}

class DataChecker
{
public:
    DataChecker(ReportCounter& reports, std::string folder, std::string table, std::string project,
                TextChecker& texts)
        : m_reports(reports), m_texts(texts), m_folder(std::move(folder)), m_table(std::move(table)),
          m_project(std::move(project))
    {
    }
    ~DataChecker()
    {
        if (m_uiReady)
            UserInterfaceManager::GetInstance()->Destroy();
    }
    DataChecker(const DataChecker&) = delete;
    DataChecker& operator=(const DataChecker&) = delete;

    // The reason the name fails, or "" when it is sound.
    std::string Check(const std::string& name)
    {
        if (name.rfind(kKeyPrefix, 0) == 0)
            return CheckKey(name.substr(std::strlen(kKeyPrefix)));
        if (name.rfind(kScreenPrefix, 0) == 0)
            return CheckScreenPart(name.substr(std::strlen(kScreenPrefix)));
        if (name.rfind(kTextsPrefix, 0) == 0)
            return CheckTexts(name.substr(std::strlen(kTextsPrefix)));
        if (!File::Exists(name.c_str()))
            return "missing";
        std::vector<u8> bytes;
        if (!LoadBytes(name, bytes))
            return "cannot be read";
        std::string ignored;
        m_reports.Take(ignored);
        const std::string extension = Extension(name);
        std::string reason;
        if (extension == "tex")
            reason = CheckTexture(bytes);
        else if (extension == "binmodel")
            reason = CheckModel(name, bytes);
        else if (extension == "ogg")
            reason = CheckSound(name);
        else if (extension == "xml" || extension == "bxml")
            reason = CheckXml(bytes);
        else if (extension == "uiscreen")
            reason = CheckScreen(bytes);
        else if (extension == "str")
            reason = CheckStringTableFile(name);
        else if (extension == "fnt")
            reason = CheckFont(name, bytes);
        else if (extension == "ttf" || extension == "ttc")
            reason = CheckTrueType(bytes);
        std::string said;
        if (m_reports.Take(said) != 0 && reason.empty())
            reason = "the reader reported: " + said;
        return reason;
    }

private:
    std::string Refused(const char* what)
    {
        std::string said;
        m_reports.Take(said);
        return said.empty() ? std::string(what) : std::string(what) + " (" + said + ")";
    }

    std::string CheckTexture(const std::vector<u8>& bytes)
    {
        std::unique_ptr<TextureData> data(ProbeTextureFormats(bytes.data(), u32(bytes.size())));
        if (!data)
            return Refused("not a texture the engine reads");
        u32 size = 0;
        if (data->GetLayer(0, 0, size) == nullptr || size == 0)
            return "a texture without pixels";
        const TextureInfo& info = data->m_info;
        if (!IsPowerOfTwo(info.width) || !IsPowerOfTwo(info.height))
        {
            return "a texture of " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                   ", not a power of two each way";
        }
        return "";
    }

    std::string CheckModel(const std::string& name, const std::vector<u8>& bytes)
    {
        const std::unique_ptr<BinModelFile> model = BinModelFile::LoadFromMemory(
            bytes.data(), u32(bytes.size()), AsciiString(name.c_str()), BinModelFile::SortedLists::Skip);
        if (!model)
            return Refused("not a model the engine reads");
        if (model->GetMeshCount() == 0)
            return "a model without meshes";
        for (u32 i = 0; i < model->GetMeshCount(); ++i)
        {
            const BinModelFileMesh* mesh = model->GetMesh(i);
            if (mesh->GetTriangleCount() * 3 >= kMaxMeshCorners)
            {
                return "mesh " + std::to_string(i) + " has " + std::to_string(mesh->GetTriangleCount()) +
                       " faces: faces x 3 must stay below 65,535";
            }
        }
        return "";
    }

    std::string CheckSound(const std::string& name)
    {
        Audio::FileSoundDataSource source;
        if (!source.Open(name.c_str()))
            return Refused("not a sound the engine decodes");
        if (source.ChannelCount() == 0 || source.ChannelCount() > kMaxSoundChannels)
            return std::to_string(source.ChannelCount()) + " channels: at most two";
        if (source.FrameCount() == 0)
            return "a sound without frames";
        if (source.LoopStart() != Audio::kNoLoopPoint && source.LoopStart() >= source.FrameCount())
        {
            return "LOOPSAMPLES=" + std::to_string(source.LoopStart()) + " is not below its " +
                   std::to_string(source.FrameCount()) + " frames";
        }
        if (!Audio::LoadSound(name.c_str(), false, false))
            return Refused("LoadSound refuses it");
        return "";
    }

    std::string CheckXml(const std::vector<u8>& bytes)
    {
        XmlDocument document;
        if (!XmlLoadFromMemory(document, bytes.data(), u32(bytes.size())) || document.RootElement() == nullptr)
            return Refused("not a well-formed XML document");
        return "";
    }

    // Screens need the project's templates and SKUs; no display, textures or string tables. "" once the UI
    // manager is set up, else why not.
    std::string SetUpUserInterface()
    {
        if (m_uiReady)
            return "";
        if (!m_uiError.empty())
            return m_uiError;
        UIProjectSettings settings;
        const int code = QuillUIProjectConfiguration::Load(m_project.c_str(), settings);
        if (code != 0)
        {
            m_uiError = "the UI project " + m_project + " does not load (" +
                        UserInterfaceManager::GetErrorCodeName(code).c_str() + ")";
            return m_uiError;
        }
        settings.createsSimple2D = false;
        settings.loadsPlaceholderTextures = false;
        settings.stringTables.clear();
        UserInterfaceManager::GetInstance()->Init(settings, "");
        m_uiReady = true;
        return "";
    }

    std::string CheckScreen(const std::vector<u8>& bytes)
    {
        const std::string setUp = SetUpUserInterface();
        if (!setUp.empty())
            return setUp;
        DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
        QuillUI::Serialization::ScreenFileLoader loader;
        ScreenXmlData record;
        if (!loader.Load(reader) || !record.ReadScreenFile(loader))
            return Refused("not a compiled screen the UI reads");
        return "";
    }

    // "NAME PATH [animation:ANIMATION]": the screen shown through the UI manager has the component, and the
    // component the animation.
    std::string CheckScreenPart(const std::string& text)
    {
        const size_t space = text.find(' ');
        if (space == std::string::npos)
            return "not \"screen:NAME PATH\"";
        const std::string screenName = text.substr(0, space);
        std::string path = text.substr(space + 1);
        std::string animation;
        const size_t cut = path.find(std::string(" ") + kAnimationPrefix);
        if (cut != std::string::npos)
        {
            animation = path.substr(cut + 1 + std::strlen(kAnimationPrefix));
            path = path.substr(0, cut);
        }
        const std::string setUp = SetUpUserInterface();
        if (!setUp.empty())
            return setUp;
        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        Component* screen = ui->FindScreen(screenName.c_str());
        if (screen == nullptr)
            screen = ui->DisplayScreen(screenName.c_str());
        if (screen == nullptr)
            return Refused(("the screen " + screenName + " does not load").c_str());
        Component* component = path == "." ? screen : screen->GetComponent(path.c_str());
        if (component == nullptr)
            return "the screen " + screenName + " has no component " + path;
        if (!animation.empty() && !component->HasAnimation(animation.c_str()))
            return "the component has no animation " + animation;
        std::string ignored;
        m_reports.Take(ignored);
        return "";
    }

    // "LANGUAGE TEXTFONT BIGFONT HUDFONT SCALE" (the language's name may hold blanks): its texts with the UI set
    // up, the fonts started and the UI's font override as the game sets it.
    std::string CheckTexts(const std::string& text)
    {
        std::vector<std::string> words;
        std::string language = text;
        for (int i = 0; i < 4; ++i)
        {
            const size_t space = language.rfind(' ');
            if (space == std::string::npos)
                return "not \"texts:LANGUAGE TEXTFONT BIGFONT HUDFONT SCALE\"";
            words.insert(words.begin(), language.substr(space + 1));
            language = language.substr(0, space);
        }
        const std::string setUp = SetUpUserInterface();
        if (!setUp.empty())
            return setUp;
        FontInterface& fonts = FontInterface::GetInstance();
        if (!fonts.IsInitialised() && !fonts.Init(1.0f, 1.0f, 2, false))
            return "the fonts do not start";
        TextChecker::LanguageFonts languageFonts;
        languageFonts.text = words[0];
        languageFonts.big = words[1];
        languageFonts.hud = words[2];
        languageFonts.scale = float(std::atof(words[3].c_str()));
        const std::string reason = m_texts.Check(m_table, language, languageFonts,
                                                 UserInterfaceManager::GetInstance()->GetDefaultFont().c_str());
        std::string ignored;
        m_reports.Take(ignored);
        return reason;
    }

    // A header loads with each body of its table and every body matches the header's hash. A body
    // "<table>_<language>.str" belongs to the longest "<table>" that has a header (table and language names
    // may hold '_' themselves).
    std::string CheckStringTableFile(const std::string& name)
    {
        const std::string base = std::filesystem::path(name).stem().string();
        const std::string folder = std::filesystem::path(name).parent_path().string();
        std::string header;
        for (size_t cut = base.rfind('_'); cut != std::string::npos && cut > 0; cut = base.rfind('_', cut - 1))
        {
            const std::string candidate = (folder.empty() ? "" : folder + "/") + base.substr(0, cut) + "_header.str";
            if (File::Exists(candidate.c_str()))
            {
                header = candidate;
                break;
            }
        }
        if (header.empty())
            return "no <table>_header.str beside it";
        StringTable table;
        if (!table.LoadHeader(header.c_str()))
            return Refused(("its header " + header + " does not load").c_str());
        if (Lower(header) != Lower(name) && !table.LoadLanguage(name.c_str()))
            return Refused("a body that does not load with its header (the hashes must match)");
        if (table.GetKeyCount() == 0)
            return "a string table without keys";
        return "";
    }

    std::string CheckFont(const std::string& name, const std::vector<u8>& bytes)
    {
        Font font;
        if (!font.LoadFromMemory(reinterpret_cast<const char*>(bytes.data()), u32(bytes.size()), name.c_str()))
            return Refused("not a bitmap-font descriptor the engine reads");
        std::string ignored;
        m_reports.Take(ignored); // a page texture is checked on its own, without a display here
        return "";
    }

    std::string CheckTrueType(const std::vector<u8>& bytes)
    {
        static const u8 kSignatures[][4] = {{0, 1, 0, 0}, {'t', 'r', 'u', 'e'}, {'t', 't', 'c', 'f'}, {'O', 'T', 'T', 'O'}};
        for (const auto& signature : kSignatures)
        {
            if (bytes.size() >= 12 && std::memcmp(bytes.data(), signature, 4) == 0)
                return "";
        }
        return "not a TrueType font or collection";
    }

    // Every shipped body of the table, loaded once.
    const std::vector<std::pair<std::string, std::unique_ptr<StringTable>>>& Bodies()
    {
        if (m_bodiesLoaded)
            return m_bodies;
        m_bodiesLoaded = true;
        const std::string header = "stringtables/" + m_table + "_header.str";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/stringtables", error))
        {
            const std::string file = entry.path().filename().string();
            if (file.rfind(m_table + "_", 0) != 0 || Extension(file) != "str" || file == m_table + "_header.str")
                continue;
            auto table = std::make_unique<StringTable>();
            std::string ignored;
            if (!table->LoadHeader(header.c_str()) || !table->LoadLanguage(("stringtables/" + file).c_str()))
            {
                m_reports.Take(ignored);
                continue; // reported when the body itself is on a list
            }
            m_reports.Take(ignored);
            m_bodies.emplace_back(file, std::move(table));
        }
        std::sort(m_bodies.begin(), m_bodies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return m_bodies;
    }

    std::string CheckKey(const std::string& key)
    {
        const auto& bodies = Bodies();
        if (bodies.empty())
            return "no body of the string table " + m_table + " loads";
        std::string lacking;
        for (const auto& [file, table] : bodies)
        {
            if (table->FindKey(key.c_str()) == nullptr || table->GetString(key.c_str()) == nullptr)
                lacking += (lacking.empty() ? "" : ", ") + file;
        }
        return lacking.empty() ? "" : "a string key not in " + lacking;
    }

    ReportCounter& m_reports;
    TextChecker& m_texts;
    std::string m_folder;
    std::string m_table;
    std::string m_project;
    bool m_uiReady = false;
    std::string m_uiError;
    bool m_bodiesLoaded = false;
    std::vector<std::pair<std::string, std::unique_ptr<StringTable>>> m_bodies;
};

// Adds the list's names to asked (in first-seen order through order); false when it cannot be read.
bool ReadList(const std::string& path, std::map<std::string, Asked>& asked, std::vector<std::string>& order)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        const std::string name = line.substr(0, tab);
        const std::string asker = tab == std::string::npos ? path : line.substr(tab + 1);
        auto [it, added] = asked.try_emplace(name, Asked{name, {}});
        if (added)
            order.push_back(name);
        if (std::find(it->second.askers.begin(), it->second.askers.end(), asker) == it->second.askers.end())
            it->second.askers.push_back(asker);
    }
    return true;
}
// Checks every name in order, printing each missing or broken one; the number of those.
u32 CheckAll(ReportCounter& reports, const std::string& folder, const std::string& table, const std::string& project,
             TextChecker& texts, std::map<std::string, Asked>& asked, const std::vector<std::string>& order)
{
    DataChecker checker(reports, folder, table, project, texts);
    u32 broken = 0;
    for (const std::string& name : order)
    {
        const std::string reason = checker.Check(name);
        if (reason.empty())
            continue;
        ++broken;
        std::string askers;
        for (const std::string& asker : asked[name].askers)
            askers += (askers.empty() ? "" : ", ") + asker;
        std::printf("datacheck: %s %s: %s (asked for by %s)\n", reason == "missing" ? "missing" : "broken",
                    name.c_str(), reason.c_str(), askers.c_str());
    }
    return broken;
}
} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    std::string table = kDefaultTable;
    std::string project = kDefaultProject;
    std::string places;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--data" && i + 1 < argc)
            folder = argv[++i];
        else if (arg == "--table" && i + 1 < argc)
            table = argv[++i];
        else if (arg == "--project" && i + 1 < argc)
            project = argv[++i];
        else if (arg == "--places" && i + 1 < argc)
            places = argv[++i];
        else if (arg.size() > 1 && arg[0] == '-')
        {
            std::fprintf(stderr, "datacheck: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
            return 2;
        }
        else
            lists.push_back(arg);
    }
    if (folder.empty() || lists.empty())
    {
        std::fprintf(stderr, "datacheck: --data and at least one list are needed\n\n%s", kUsage);
        return 2;
    }
    if (!std::filesystem::is_directory(folder))
    {
        std::fprintf(stderr, "datacheck: no data folder at %s\n", folder.c_str());
        return 2;
    }
    std::map<std::string, Asked> asked;
    std::vector<std::string> order;
    for (const std::string& list : lists)
    {
        if (!ReadList(list, asked, order))
        {
            std::fprintf(stderr, "datacheck: cannot read the list %s\n", list.c_str());
            return 2;
        }
    }

    TextChecker texts;
    std::string placesError;
    if (!places.empty() && !texts.LoadPlaces(places, placesError))
    {
        std::fprintf(stderr, "datacheck: %s\n", placesError.c_str());
        return 2;
    }

    static ReportCounter* const reports = new ReportCounter; // never freed: reports may come until exit
    SetAssertPromptAllowed(false);
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.c_str(), true), HashStringNoCase("base"), 0);
    const u32 broken = CheckAll(*reports, folder, table, project, texts, asked, order);
    FileSystemManager::GetInstance()->UnmountAll();
    if (broken != 0)
    {
        std::printf("datacheck: %u of %zu names are missing or broken in %s\n", broken, order.size(), folder.c_str());
        return 1;
    }
    std::printf("datacheck: all %zu names are in %s and read\n", order.size(), folder.c_str());
    return 0;
}
