// A texture atlas page's part of atlas files: its page block (packing tree and key table) read with every
// count, index and cell checked, written back, and the page image copied in from a texture source.
#include "engine/texture/textureatlaspage.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/writer/tex3writer.h"
#include "engine/types/stringformat.h"

#include <cstring>
#include <new>
#include <unordered_set>

namespace Vellum
{
namespace
{
// Turns a page's packing tree and key table into bytes and back. ParseBlock reads and checks a
// whole block into a temporary Block without changing the page, so a rejected block leaves the
// tree as it was. ReadBlock then builds new records for a fresh page, while ReloadBlock refills
// the existing ones in place. Both finish through AssignRecord and ApplyKeys, which turn stored
// indices into pointers through m_records, so that list must be complete first. Pixels travel
// separately, through CopyFromSource and DumpToFile.
constexpr u32 kRecordSize = 68;      // bytes of one record in a page block
constexpr u32 kSmallestKeyEntry = 5; // a length byte of 0 and the record index

// Accepts the two cuts that TextureAtlasRec::Insert makes. The outer corners must match the
// parent's, which leaves just the position of the cut free: a parent (0, 0, 100, 50) may split
// into (0, 0, 30, 50) and (30, 0, 100, 50), but a gap or overlap between them fails.
bool SplitsCell(const VellumRectangleT<s32>& parent, const VellumRectangleT<s32>& first,
                const VellumRectangleT<s32>& second)
{
    if (first.left != parent.left || first.top != parent.top || second.right != parent.right ||
        second.bottom != parent.bottom)
    {
        return false;
    }
    const bool columns =
        first.bottom == parent.bottom && second.top == parent.top && first.right == second.left;
    const bool rows = first.right == parent.right && second.left == parent.left && first.bottom == second.top;
    return columns || rows;
}
} // namespace

// One record of a page block as read from a file.
struct TextureAtlasPage::BlockRecord
{
    s32 width = 0;
    s32 height = 0;
    VellumRectangleT<s32> cell{0, 0, 0, 0};
    Vector2 uv0{0.0f, 0.0f};
    Vector2 uv1{0.0f, 0.0f};
    Vector2 userA{0.0f, 0.0f};
    Vector2 userB{0.0f, 0.0f};
    u32 index = 0;
    s32 children[2] = {-1, -1};
};

// A page block as read from a file, before it is checked and applied.
struct TextureAtlasPage::Block
{
    using Record = BlockRecord;
    struct Key
    {
        TextureAtlasRecHashType key;
        u32 record;
    };

    std::vector<Record> records;
    std::vector<Key> keys;
};

bool TextureAtlasPage::ParseBlock(DataStreamReader& reader, Block& block, AsciiString& error) const
{
    u32 count = 0;
    reader >> count;
    // Dividing the remaining bytes avoids an overflow in count * 68 and keeps the resize below in
    // proportion to the data: with 200 bytes left, 200 / 68 = 2, so a count of 3 is refused. A
    // count of 0 fails because record 0 must be the root.
    if (reader.ReadError() || count == 0 || count > reader.GetRemaining() / kRecordSize)
    {
        error =
            FormatPrintf("a page block promises %u records, %u bytes remain", count, reader.GetRemaining())
                .c_str();
        return false;
    }
    block.records.resize(count);
    for (u32 i = 0; i < count; ++i)
    {
        Block::Record& r = block.records[i];
        // Seventeen 4-byte fields make up the 68 bytes; their order must stay that of the record's
        // operator<<.
        reader >> r.width >> r.height >> r.cell.left >> r.cell.top >> r.cell.right >> r.cell.bottom;
        reader >> r.uv0.x >> r.uv0.y >> r.uv1.x >> r.uv1.y >> r.userA.x >> r.userA.y >> r.userB.x >>
            r.userB.y;
        reader >> r.index >> r.children[0] >> r.children[1];
        // Child links and keys address records by position, so the stored index has to agree with
        // it.
        if (r.index != i)
        {
            error = FormatPrintf("record %u is stored with the index %u", i, r.index).c_str();
            return false;
        }
    }
    const VellumRectangleT<s32> page(0, 0, m_width, m_height);
    if (block.records[0].cell != page)
    {
        error = "the root record does not cover the page";
        return false;
    }
    std::vector<u8> hasParent(count, 0);
    // A second pass, because a parent is compared with children that are stored after it.
    for (u32 i = 0; i < count; ++i)
    {
        const Block::Record& r = block.records[i];
        // Empty cells (left == right) pass: ReloadBlock leaves such cells in records it no longer
        // uses, and those are written out with the rest.
        if (r.cell.left < 0 || r.cell.top < 0 || r.cell.left > r.cell.right || r.cell.top > r.cell.bottom ||
            r.cell.right > m_width || r.cell.bottom > m_height)
        {
            error = FormatPrintf("record %u has a cell outside the page", i).c_str();
            return false;
        }
        // A record with just one child is not a leaf; its negative link then fails the child <= i
        // test below.
        const bool leaf = r.children[0] < 0 && r.children[1] < 0;
        if (leaf)
        {
            continue;
        }
        // Children always come after their parent, so a tree read this way has no cycles.
        for (const s32 child : r.children)
        {
            // The first test also rules out negative values before the cast to u32. hasParent
            // refuses a second parent, so no two branches share a record.
            if (child <= s32(i) || u32(child) >= count || hasParent[u32(child)] != 0)
            {
                error = FormatPrintf("record %u names the child %d", i, child).c_str();
                return false;
            }
            hasParent[u32(child)] = 1;
        }
        // The children's own bounds may be unchecked here; since they come later, this loop still
        // reaches them.
        if (!SplitsCell(r.cell, block.records[u32(r.children[0])].cell,
                        block.records[u32(r.children[1])].cell))
        {
            error = FormatPrintf("the children of record %u do not split its cell", i).c_str();
            return false;
        }
    }

    u32 keyCount = 0;
    reader >> keyCount;
    if (reader.ReadError() || keyCount > reader.GetRemaining() / kSmallestKeyEntry)
    {
        error =
            FormatPrintf("a page block promises %u keys, %u bytes remain", keyCount, reader.GetRemaining())
                .c_str();
        return false;
    }
    std::vector<u8> keyed(count, 0);
    std::unordered_set<TextureAtlasRecHashType, TextureAtlasKeyHasher> seen;
    block.keys.resize(keyCount);
    for (Block::Key& entry : block.keys)
    {
        u8 length = 0;
        reader >> length;
        // Tested before the read, which would otherwise run past the key's fixed array. A shorter
        // key is allowed and leaves the remaining bytes at their defaults.
        if (length > TextureAtlasRecHashType::HASH_SIZE)
        {
            error = FormatPrintf("a key is %u bytes long, at most %u are allowed", u32(length),
                                 TextureAtlasRecHashType::HASH_SIZE)
                        .c_str();
            return false;
        }
        reader.Read(entry.key.bytes, length);
        reader >> entry.record;
        if (reader.ReadError())
        {
            error = "the key table is cut short";
            return false;
        }
        // A zero key marks a node as unoccupied, so it cannot name an image.
        if (entry.key.IsZero() || !seen.insert(entry.key).second)
        {
            error = "the key table holds an empty or repeated key";
            return false;
        }
        // One key per record: a second key would overwrite the first in the record while both
        // stayed in m_keys.
        if (entry.record >= count || keyed[entry.record] != 0)
        {
            error = FormatPrintf("a key names the record %u", entry.record).c_str();
            return false;
        }
        keyed[entry.record] = 1;
        const Block::Record& r = block.records[entry.record];
        // Testing one child is enough, as the tree pass accepted either two links or none. The
        // image may be smaller than its cell, which includes margins, but never larger: a width of
        // 33 fails in a cell 32 wide.
        if (r.children[0] >= 0 || r.width < 1 || r.height < 1 || r.width > r.cell.Width() ||
            r.height > r.cell.Height())
        {
            error = FormatPrintf("record %u holds no image that fits its cell", entry.record).c_str();
            return false;
        }
    }
    return true;
}

bool TextureAtlasPage::ReadBlock(DataStreamReader& reader, AsciiString& error)
{
    // Just the single initial record is allowed, because the records are freed below and pointers
    // held to them would dangle.
    if (m_records.size() != 1 || m_loadedCount != 0 || !m_keys.empty())
    {
        error = "the page already holds images";
        return false;
    }
    Block block;
    if (!ParseBlock(reader, block, error))
    {
        return false;
    }
    // The pixels outlive the tree they were placed by.
    ZeroFreeSpace();
    const u32 count = u32(block.records.size());
    // Allocated before FreeRecords, so a failure here still leaves the page with its old tree.
    std::unique_ptr<TextureAtlasRec[]> records(new (std::nothrow) TextureAtlasRec[count]);
    if (!records)
    {
        error = FormatPrintf("cannot allocate %u records", count).c_str();
        return false;
    }
    FreeRecords();
    m_loadedBlock = std::move(records);
    m_loadedCount = count;
    for (u32 i = 0; i < count; ++i)
    {
        TextureAtlasRec* record = &m_loadedBlock[i];
        record->m_page = this;
        record->m_index = i;
        m_records.push_back(record);
    }
    // A separate loop, since children lie later in the list: every pointer must be in m_records
    // before links are resolved.
    for (u32 i = 0; i < count; ++i)
    {
        AssignRecord(*m_records[i], block.records[i]);
    }
    m_root = m_records[0];
    ApplyKeys(block);
    // The free leaves gathered so far belong to the replaced tree.
    m_freeCells.Forget();
    return true;
}

// Keeps every record at its address, so raw pointers held by callers stay valid, though they may
// now describe another image or none.
bool TextureAtlasPage::ReloadBlock(DataStreamReader& reader, AsciiString& error)
{
    Block block;
    if (!ParseBlock(reader, block, error))
    {
        return false;
    }
    const u32 count = u32(block.records.size());
    // No records are created here, so the file may hold fewer than the page but not more.
    if (count > m_records.size())
    {
        error =
            FormatPrintf("the file holds %u records for a page of %u", count, u32(m_records.size())).c_str();
        return false;
    }
    ZeroFreeSpace();
    for (u32 i = 0; i < m_records.size(); ++i)
    {
        TextureAtlasRec* record = m_records[i];
        // Reset drops the page and keeps the key, the opposite of what is needed here, so both are
        // set by hand afterwards.
        record->Reset();
        record->m_page = this;
        record->m_key = TextureAtlasRecHashType();
        if (i >= count)
        {
            continue; // no longer reachable from the root
        }
        AssignRecord(*record, block.records[i]);
    }
    m_root = m_records[0];
    ApplyKeys(block);
    m_freeCells.Forget();
    return true;
}

// Leaves key, page and index alone; the callers set those.
void TextureAtlasPage::AssignRecord(TextureAtlasRec& record, const BlockRecord& stored) const
{
    record.m_width = stored.width;
    record.m_height = stored.height;
    record.m_cell = stored.cell;
    record.m_uv0 = stored.uv0;
    record.m_uv1 = stored.uv1;
    record.m_userA = stored.userA;
    record.m_userB = stored.userB;
    for (u32 c = 0; c < 2; ++c)
    {
        record.m_children[c] = stored.children[c] >= 0 ? m_records[u32(stored.children[c])] : nullptr;
    }
}

// ParseBlock has already refused repeated keys and records, so each emplace adds an entry and both
// directions of the mapping agree.
void TextureAtlasPage::ApplyKeys(const Block& block)
{
    m_keys.clear();
    for (const Block::Key& entry : block.keys)
    {
        TextureAtlasRec* record = m_records[entry.record];
        record->m_key = entry.key;
        m_keys.emplace(entry.key, record);
    }
}

// Writes every record, reachable or not, because the reader requires index and position to match.
// Keys go out at full length in the order m_keys yields them, which the reader does not depend on.
DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasPage& page)
{
    writer << u32(page.m_records.size());
    for (const TextureAtlasRec* record : page.m_records)
    {
        writer << *record;
    }
    writer << u32(page.m_keys.size());
    for (const auto& [key, record] : page.m_keys)
    {
        writer << u8(TextureAtlasRecHashType::HASH_SIZE);
        writer.Write(key.bytes, TextureAtlasRecHashType::HASH_SIZE);
        writer << record->GetIndex();
    }
    return writer;
}

bool TextureAtlasPage::CopyFromSource(SmartPtr<TextureSource> source)
{
    TextureSourceLock lock(source);
    if (!lock.IsLocked())
    {
        DEBUG_LOG("TextureAtlasPage::CopyFromSource> Error: the page image cannot be read");
        return false;
    }
    const TextureInfo& info = lock.GetData()->m_info;
    const bool sameFormat =
        info.format == GetTextureAtlasPixelFormat(m_formatCode) ||
        (m_formatCode == kTextureAtlasRGBA8 && info.format == GetTextureAtlasLegacyPvrFormat());
    u32 size = 0;
    const u8* level = lock.GetData()->GetLayer(0, 0, size);
    // size starts at 0, so a level that reports no size is refused as well. A larger level passes,
    // and the copy below takes its first GetBufferSize() bytes.
    if (info.type != TextureInfo::TT_2D || info.width != u32(m_width) || info.height != u32(m_height) ||
        !sameFormat || level == nullptr || size < GetBufferSize())
    {
        DEBUG_LOG(
            "TextureAtlasPage::CopyFromSource> Error: the page image (%u x %u, %u bytes) does not match "
            "the %d x %d page in format %u",
            u32(info.width), u32(info.height), size, m_width, m_height, m_formatCode);
        return false;
    }
    if (!EnsureBuffer())
    {
        return false;
    }
    std::memcpy(m_textureBuffer, level, GetBufferSize());
    m_freeSpaceUnwritten = false;
    m_texSource->UpdateData(m_textureBuffer, GetBufferSize(), false);
    m_dirty = true;
    return true;
}

bool TextureAtlasPage::DumpToFile()
{
    static u32 s_dumpCounter = 0;
    // The counter is shared by all pages and advances even when the dump fails, so names run
    // atlas_0.tex, atlas_1.tex and may skip numbers.
    const AsciiString name = FormatPrintf("atlas_%d.tex", s_dumpCounter++).c_str();
    if (!m_texSource)
    {
        return false;
    }
    File file(name.c_str(), File::WRITE | File::CREATE | File::TRUNCATE);
    if (!file.Open())
    {
        return false;
    }
    const bool written = WriteTex3(file, GetSource());
    // Close comes first in the condition so that it runs even after a failed write.
    return file.Close() && written;
}
} // namespace Vellum
