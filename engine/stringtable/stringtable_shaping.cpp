// The shaping of a right-to-left language's texts as its body file loads.
#include "engine/stringtable/stringtable.h"

#include "engine/types/utf8string.h"
#include "engine/unicode/arabicstringshaper.h"

#include <cstring>
#include <vector>

namespace Vellum
{
void StringTable::ReleaseShapedTexts()
{
    delete[] m_shapedTexts;
    m_shapedTexts = nullptr;
}

bool StringTable::IsRightToLeftLanguage(const char* language)
{
    return language != nullptr && (std::strcmp(language, "arabic") == 0 || std::strcmp(language, "ar") == 0);
}

void StringTable::ShapeLanguageTexts()
{
    StringTableEntry* entries = reinterpret_cast<StringTableEntry*>(m_language.m_block);
    const ArabicStringShaper& shaper = ArabicStringShaper::GetInstance();
    // Shaped one by one, then packed into one block so that the table keeps a fixed number of allocations.
    std::vector<char*> shaped(m_language.m_count, nullptr);
    size_t total = 0;
    for (u32 i = 0; i < m_language.m_count; ++i)
    {
        if (shaper.Shape(entries[i].text, &shaped[i]))
        {
            total += std::strlen(shaped[i]) + 1;
        }
    }
    m_shapedTexts = total > 0 ? new char[total] : nullptr;
    size_t used = 0;
    for (u32 i = 0; i < m_language.m_count; ++i)
    {
        if (shaped[i] == nullptr)
        {
            continue; // the shaper logged why; the stored text stays
        }
        const size_t size = std::strlen(shaped[i]) + 1;
        char* text = m_shapedTexts + used;
        std::memcpy(text, shaped[i], size);
        used += size;
        delete[] shaped[i];
        entries[i].text = text;
        entries[i].byteSize = u32(size);
        entries[i].characterCount = Utf8StringProxy(text).GetCodePointCount();
    }
}
} // namespace Vellum
