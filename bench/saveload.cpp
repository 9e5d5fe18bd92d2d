// The save file of a long-played game (1,000 statistics, 200 entities in flight, 50 waves of 4 spawners)
// written and read back through the game's save code, beside pugixml doing the same work.
//
//   write: the game's WriteSaveData builds the record into a TinyXML document, prints it and commits it
//          with the host file system's atomic write (temporary file, fsync, rename, the folder's fsync). The
//          peer, pugixml, builds the same document (the same elements, each attribute's value printed in its
//          number form), prints it and commits it the same way.
//   read:  the game's LoadSaveData reads the file, parses it and fills a fresh record. The peer reads its
//          file, parses it in place and turns every attribute back into its value.
//
// The peer is a peer, not a second save reader: it knows nothing of the save's format, only the document the
// game's file holds, given to it once before timing (each element, and each attribute's value in the form its
// text prints: an integer, a float, three floats, a list of integers, or text). Before timing, the peer's
// printed file must equal the game's byte for byte, its read must give back every value it was given, and the
// game's read-back record must write the same file again. Then the four jobs alternate (engine write, peer
// write, engine read, peer read) for 21 rounds; each prints its median thread CPU time and the ratio of the
// rounds (the fsync's wait on the disk is not CPU; wall times follow). --callgrind write|read|peerwrite|peerread
// counts one job's instructions:
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench_saveload --callgrind read
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"
#include "bench/scratchhome.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/save/savefile_internal.h"

#include <pugixml.hpp>
#include <tinyxml.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Pulpstrike;

namespace
{
constexpr int kStatistics = 1000;
constexpr int kEntities = 200;
constexpr int kWaves = 50;
constexpr int kRounds = 21;
constexpr int kSmokeRounds = 3;
constexpr const char* kPeerFileName = "PeerSave.xml";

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
    for (int i = 0; i < 20; ++i)
    {
        save.waveCounts[i % kSaveModeCount][i] = i % 4;
    }
    return save;
}

// ---- the peer: pugixml doing the same work on the same document, knowing nothing of the save's format ----
//
// Before any timing the peer is handed the document of the game's file as plain data: each element's name and
// depth in document order, and each attribute's value in the binary form its text prints (an integer, a "%f"
// float, three of them "%f,%f,%f", a list of integers "a,b,c", or text). Its write builds that tree with
// pugixml, printing every value anew, and commits it; its read parses its file in place and turns every
// attribute back into a value of that form.

enum class ValueForm
{
    Text,
    Integer,
    Float,
    Vector,
    IntegerList,
};

struct PeerValue
{
    ValueForm form = ValueForm::Text;
    std::string text;                     // Text
    long long integer = 0;                // Integer
    float floats[3] = {0.0f, 0.0f, 0.0f}; // Float (the first), Vector
    std::vector<long long> integers;      // IntegerList

    bool operator==(const PeerValue& other) const
    {
        return form == other.form && text == other.text && integer == other.integer &&
               std::equal(std::begin(floats), std::end(floats), std::begin(other.floats)) &&
               integers == other.integers;
    }
};

struct PeerElement
{
    std::string name;
    int depth = 0; // the root element's is 0
    std::vector<std::pair<std::string, PeerValue>> attributes;
};

using PeerDocument = std::vector<PeerElement>;

// The value's text in its form; length of the text written into out (at most size - 1 bytes).
size_t PrintValue(const PeerValue& value, char* out, size_t size)
{
    int length = 0;
    switch (value.form)
    {
    case ValueForm::Text: length = std::snprintf(out, size, "%s", value.text.c_str()); break;
    case ValueForm::Integer: length = std::snprintf(out, size, "%lld", value.integer); break;
    case ValueForm::Float: length = std::snprintf(out, size, "%f", double(value.floats[0])); break;
    case ValueForm::Vector:
        length = std::snprintf(out, size, "%f,%f,%f", double(value.floats[0]), double(value.floats[1]),
                               double(value.floats[2]));
        break;
    case ValueForm::IntegerList:
        for (size_t i = 0; i < value.integers.size() && size_t(length) < size; ++i)
        {
            length += std::snprintf(out + length, size - size_t(length), i == 0 ? "%lld" : ",%lld",
                                    value.integers[i]);
        }
        break;
    }
    return std::min(size_t(std::max(length, 0)), size - 1);
}

// The text as a value of the form; false when it is not one.
bool ParseValue(const char* text, ValueForm form, PeerValue& value)
{
    value = PeerValue();
    value.form = form;
    char* end = nullptr;
    switch (form)
    {
    case ValueForm::Text: value.text = text; return true;
    case ValueForm::Integer:
        value.integer = std::strtoll(text, &end, 10);
        return end != text && *end == 0;
    case ValueForm::Float:
        value.floats[0] = std::strtof(text, &end);
        return end != text && *end == 0;
    case ValueForm::Vector:
        for (int i = 0; i < 3; ++i)
        {
            value.floats[i] = std::strtof(text, &end);
            if (end == text || *end != (i < 2 ? ',' : 0))
            {
                return false;
            }
            text = end + 1;
        }
        return true;
    case ValueForm::IntegerList:
        while (true)
        {
            value.integers.push_back(std::strtoll(text, &end, 10));
            if (end == text || (*end != ',' && *end != 0))
            {
                return false;
            }
            if (*end == 0)
            {
                return true;
            }
            text = end + 1;
        }
    }
    return false;
}

// The first form whose value prints the text back exactly; text when none does.
PeerValue ValueOfText(const char* text)
{
    for (const ValueForm form : {ValueForm::Integer, ValueForm::Float, ValueForm::Vector, ValueForm::IntegerList})
    {
        PeerValue value;
        char printed[256];
        if (ParseValue(text, form, value) && PrintValue(value, printed, sizeof(printed)) == std::strlen(text) &&
            std::strcmp(printed, text) == 0)
        {
            return value;
        }
    }
    PeerValue value;
    value.text = text;
    return value;
}

void CollectElements(const pugi::xml_node& node, int depth, PeerDocument& document)
{
    PeerElement element;
    element.name = node.name();
    element.depth = depth;
    for (const pugi::xml_attribute& attribute : node.attributes())
    {
        element.attributes.emplace_back(attribute.name(), ValueOfText(attribute.value()));
    }
    document.push_back(std::move(element));
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() == pugi::node_element)
        {
            CollectElements(child, depth + 1, document);
        }
    }
}

// The document of a file's text as the peer is given it; false when the text does not parse.
bool DescribeDocument(const std::string& text, PeerDocument& document)
{
    pugi::xml_document parsed;
    if (!parsed.load_buffer(text.data(), text.size()) || !parsed.document_element())
    {
        return false;
    }
    document.clear();
    CollectElements(parsed.document_element(), 0, document);
    return true;
}

struct StringWriter final : pugi::xml_writer
{
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The commit the engine's host files make: a temporary beside the file, written and flushed, renamed over
// the file, then the folder flushed.
bool CommitAtomically(const std::string& folder, const std::string& path, const std::string& text)
{
    const std::string temporary = path + "tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    ::close(fd);
    if (!written)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0)
    {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

bool PeerWrite(const PeerDocument& source, const std::string& folder, std::string* printed = nullptr)
{
    pugi::xml_document document;
    std::vector<pugi::xml_node> parents{document};
    char text[256];
    for (const PeerElement& element : source)
    {
        parents.resize(size_t(element.depth) + 1);
        pugi::xml_node node = parents.back().append_child(element.name.c_str());
        for (const auto& [name, value] : element.attributes)
        {
            PrintValue(value, text, sizeof(text));
            node.append_attribute(name.c_str()).set_value(text);
        }
        parents.push_back(node);
    }
    StringWriter out;
    document.save(out, "    ", pugi::format_default | pugi::format_no_declaration);
    if (printed != nullptr)
    {
        *printed = out.text;
    }
    return CommitAtomically(folder, folder + "/" + kPeerFileName, out.text);
}

void ReadElement(const pugi::xml_node& node, const PeerDocument& forms, size_t& index, PeerDocument& read,
                 int depth, bool& ok)
{
    if (index >= forms.size())
    {
        ok = false;
        return;
    }
    const PeerElement& expected = forms[index++];
    PeerElement element;
    element.name = node.name();
    element.depth = depth;
    size_t attributeIndex = 0;
    for (const pugi::xml_attribute& attribute : node.attributes())
    {
        const ValueForm form = attributeIndex < expected.attributes.size()
                                   ? expected.attributes[attributeIndex].second.form
                                   : ValueForm::Text;
        PeerValue value;
        ok = ParseValue(attribute.value(), form, value) && ok;
        element.attributes.emplace_back(attribute.name(), std::move(value));
        ++attributeIndex;
    }
    read.push_back(std::move(element));
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() == pugi::node_element)
        {
            ReadElement(child, forms, index, read, depth + 1, ok);
        }
    }
}

// Reads the peer's file into read, each attribute in the form forms gives it; false when the file is missing,
// does not parse or holds a value not of its form.
bool PeerRead(const std::string& folder, const PeerDocument& forms, PeerDocument& read)
{
    const int fd = ::open((folder + "/" + kPeerFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
    {
        ::close(fd);
        return false;
    }
    const size_t size = size_t(info.st_size);
    void* buffer = pugi::get_memory_allocation_function()(size);
    size_t done = 0;
    while (buffer != nullptr && done < size)
    {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, size - done);
        if (n <= 0)
        {
            break;
        }
        done += size_t(n);
    }
    ::close(fd);
    pugi::xml_document document;
    // The document takes the buffer over and parses it in place.
    if (done != size || !document.load_buffer_inplace_own(buffer, size) || !document.document_element())
    {
        return false;
    }
    read.clear();
    read.reserve(forms.size());
    size_t index = 0;
    bool ok = true;
    ReadElement(document.document_element(), forms, index, read, 0, ok);
    return ok && index == forms.size();
}

// ---- both sides ----

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game would write for the record now.
std::string PrintedByTheGame(SaveData save)
{
    save.CheckDayStreaks();
    TiXmlDocument document;
    BuildSaveDocument(save, document);
    return Vellum::XmlPrintToString(document);
}

struct Fixture
{
    std::string folder;
    SaveData record;
    std::string text;      // the game's written file
    PeerDocument document; // what the peer is given of it
};

bool Prepare(Fixture& fixture)
{
    // Both sides write into the save folder of the program's scratch home, which is the save mount.
    fixture.folder = std::filesystem::path(BenchScratchHome::Use().GetSaveFolder()).parent_path().string();
    fixture.record = MakeRecord();
    SaveData engineCopy = fixture.record;
    if (!WriteSaveData(&engineCopy))
    {
        std::fprintf(stderr, "saveload: the game could not write the save\n");
        return false;
    }
    fixture.text = FileText(fixture.folder + "/" + kSaveFileName);
    std::string peerText;
    if (!DescribeDocument(fixture.text, fixture.document) || !PeerWrite(fixture.document, fixture.folder, &peerText))
    {
        std::fprintf(stderr, "saveload: the peer could not take the game's file or write its own\n");
        return false;
    }
    if (fixture.text != peerText || FileText(fixture.folder + "/" + kPeerFileName) != peerText)
    {
        std::fprintf(stderr, "saveload: the two sides wrote different files\n");
        return false;
    }
    SaveData engineRead;
    PeerDocument peerRead;
    if (!LoadSaveData(&engineRead) || !PeerRead(fixture.folder, fixture.document, peerRead))
    {
        std::fprintf(stderr, "saveload: a side could not read the save back\n");
        return false;
    }
    const bool peerAlike = std::equal(peerRead.begin(), peerRead.end(), fixture.document.begin(),
                                      fixture.document.end(), [](const PeerElement& a, const PeerElement& b) {
                                          return a.name == b.name && a.depth == b.depth &&
                                                 a.attributes == b.attributes;
                                      });
    if (PrintedByTheGame(engineRead) != fixture.text || !peerAlike ||
        engineRead.entities.size() != size_t(kEntities) || engineRead.wave_info.waves.size() != size_t(kWaves))
    {
        std::fprintf(stderr, "saveload: a read-back record differs from the written one\n");
        return false;
    }
    return true;
}

int RunCallgrind(Fixture& fixture, const std::string& job)
{
    SaveData copy = fixture.record;
    SaveData read;
    PeerDocument peerRead;
    bool done = false;
    CALLGRIND_TOGGLE_COLLECT;
    if (job == "write")
        done = WriteSaveData(&copy);
    else if (job == "read")
        done = LoadSaveData(&read);
    else if (job == "peerwrite")
        done = PeerWrite(fixture.document, fixture.folder);
    else if (job == "peerread")
        done = PeerRead(fixture.folder, fixture.document, peerRead);
    CALLGRIND_TOGGLE_COLLECT;
    if (!done)
    {
        std::fprintf(stderr, "saveload: --callgrind takes write, read, peerwrite or peerread\n");
        return 1;
    }
    return 0;
}

double WallMilliseconds(const std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    const int rounds = BenchSmokeOr(kRounds, kSmokeRounds);
    Fixture fixture;
    int status = Prepare(fixture) ? 0 : 1;
    if (status == 0 && argc == 3 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        status = RunCallgrind(fixture, argv[2]);
    }
    else if (status == 0)
    {
        std::printf("saveload: a save of %d statistics, %d entities and %d waves, %zu bytes\n", kStatistics,
                    kEntities, kWaves, fixture.text.size());
        // The copies the writers take are made before each round's clock starts.
        std::vector<SaveData> engineCopies(rounds, fixture.record);
        std::vector<double> engineWall, peerWall;
        int round = 0;
        bool ok = true;
        const PairedTimes writes = RunPaired(
            rounds,
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                ok = WriteSaveData(&engineCopies[size_t(round)]) && ok;
                engineWall.push_back(WallMilliseconds(start));
            },
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                ++round;
                ok = PeerWrite(fixture.document, fixture.folder) && ok;
                peerWall.push_back(WallMilliseconds(start));
            });
        const PairedTimes reads = RunPaired(
            rounds,
            [&]
            {
                SaveData read;
                ok = LoadSaveData(&read) && ok;
            },
            [&]
            {
                PeerDocument read;
                ok = PeerRead(fixture.folder, fixture.document, read) && ok;
            });
        PrintPaired("saveload write (thread CPU)", "engine", "pugixml", writes, 1e3, "ms");
        PrintPaired("saveload read  (thread CPU)", "engine", "pugixml", reads, 1e3, "ms");
        std::printf("saveload write, wall (the fsyncs' waits included): engine %.3f ms, pugixml %.3f ms\n",
                    Median(engineWall), Median(peerWall));
        status = ok ? 0 : 1;
    }
    return status;
}
