// Sample values and the value text of the comms base tests.
#include "tests/support/editorcommstesting.h"

#include <deque>

using namespace Vellum;
using namespace Vellum::QuillUI::Comms;
namespace Serialization = Vellum::QuillUI::Serialization;

namespace VellumTest
{
namespace
{
// Texts that outlive the message they were sent in.
const char* Keep(std::string text)
{
    // A deque never moves its elements when it grows at the end, so every pointer handed out stays
    // valid until the program ends. In a vector, short texts stored inside the string objects
    // would move.
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return kept.back().c_str();
}
} // namespace

// A u32 is either a plain number or the count of the pointer added just before it, and m_pending
// tells which. Five bytes starting at 1 and rising by 31 give "[1 32 63 94 125 ]5". A null pointer
// with a count of 2 gives "[? ? ]2", and with 0 "[]0".
void ValueText::Add(u32 value)
{
    if (!m_pending)
    {
        Put(std::to_string(value));
        return;
    }
    m_pending = false;
    std::string items = "[";
    for (u32 i = 0; i < value; ++i)
    {
        if (m_bytes != nullptr)
            items += std::to_string(m_bytes[i]) + " ";
        else if (m_texts != nullptr)
            items += std::string(m_texts[i]) + " ";
        else if (m_skus != nullptr)
            items += std::string(m_skus[i].name.c_str()) + ":" + std::to_string(m_skus[i].viewportWidth) + "x" +
                     std::to_string(m_skus[i].viewportHeight) + ">" + m_skus[i].fallback.c_str() + " ";
        else
            items += "? ";
    }
    // All three are cleared, or the next pair could print elements of this one.
    m_bytes = nullptr, m_texts = nullptr, m_skus = nullptr;
    Put(items + "]" + std::to_string(value));
}

// An empty path still leaves its separating space, so it shows as two spaces in a row.
void ValueText::Add(const std::vector<AsciiString>& paths)
{
    std::string items = "paths[";
    for (const AsciiString& path : paths)
    {
        items += std::string(path.c_str()) + " ";
    }
    Put(items + "]");
}

void ValueText::Add(const Serialization::UIEditorComponentHeader& header)
{
    Put("header[" + std::string(header.id.ToAsciiString().c_str()) + " " + header.typeName.ToAsciiString().c_str() +
        " " + header.path.ToAsciiString().c_str() + " " + std::to_string(header.enabled.GetValue()) +
        std::to_string(header.editorVisible.GetValue()) + std::to_string(header.fromTemplate.GetValue()) +
        std::to_string(header.reserved.GetValue()) + " " + std::to_string(header.extra) + "]");
}

// The first parameter only selects the overload by field kind, and SampleArguments passes null for
// it.
std::tuple<const char*> Samples::Of(Text*, u32 id, u32 k)
{
    // The first field of some messages is empty, to see the empty text travel.
    return {id % 7 == 0 && k == 0 ? "" : Keep("text" + std::to_string(id) + "." + std::to_string(k))};
}

std::tuple<u32> Samples::Of(U32*, u32 id, u32 k)
{
    // The top bit is set, so a value read as signed shows up. The step of 16 keeps messages apart
    // for up to 16 fields: id 3, field 2 gives 0x80000032.
    return {0x80000000u + id * 16 + k};
}

std::tuple<s32> Samples::Of(S32*, u32 id, u32 k)
{
    return {-s32(id * 16 + k)};
}

std::tuple<u64> Samples::Of(U64*, u32 id, u32 k)
{
    // The two halves differ, so a value cut to 32 bits cannot compare equal.
    return {0xFEDCBA9876543210ull + id + k};
}

std::tuple<bool> Samples::Of(Bool*, u32 id, u32)
{
    return {id % 2 == 1};
}

std::tuple<u32> Samples::Of(IndexAsS32*, u32 id, u32 k)
{
    // Stays just below the largest s32: id % 8 adds at most 7, so fields up to position 8 still
    // fit.
    return {0x7FFFFFF0u + id % 8 + k};
}

std::tuple<const u8*, u32> Samples::Of(Block*, u32 id, u32 k)
{
    // Kept for the whole run, since only a pointer into the block is returned. Id 2, field 1 makes
    // 11 bytes starting 2, 33, 64.
    static std::deque<std::vector<u8>> blocks;
    std::vector<u8> block(id * 5 + k);
    for (size_t i = 0; i < block.size(); ++i)
    {
        block[i] = u8(i * 31 + id);
    }
    blocks.push_back(std::move(block));
    return {blocks.back().data(), u32(blocks.back().size())};
}

std::tuple<const char* const*, u32> Samples::Of(TextList*, u32 id, u32 k)
{
    static std::deque<std::vector<const char*>> lists;
    std::vector<const char*> list;
    // Ids divisible by 4 give an empty list, the others one to three texts.
    for (u32 i = 0; i < id % 4; ++i)
    {
        list.push_back(Keep("item" + std::to_string(id) + "." + std::to_string(k) + "." + std::to_string(i)));
    }
    lists.push_back(std::move(list));
    return {lists.back().data(), u32(lists.back().size())};
}

std::tuple<std::vector<MessageSkuDefinition>> Samples::Of(SkuList*, u32, u32)
{
    // The same for every message. The negative height shows whether the sign survives.
    return {{{"~base", 1024, 768, "~default"}, {"wide", 1920, -1080, "~base"}}};
}

std::tuple<std::vector<AsciiString>> Samples::Of(PathList*, u32, u32)
{
    return {{AsciiString("root.menu"), AsciiString(""), AsciiString("root.menu.play")}};
}

std::tuple<Serialization::UIEditorComponentHeader> Samples::Of(ComponentHeaderRecord*, u32, u32)
{
    Serialization::UIEditorComponentHeader header;
    header.id = "play";
    header.typeName = "Button";
    header.path = "root.menu.play";
    // Neighbouring flags differ, so swapped ones show in the text.
    header.enabled = true;
    header.editorVisible = false;
    header.fromTemplate = true;
    return {header};
}
} // namespace VellumTest
