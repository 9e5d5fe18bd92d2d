// The game-data document the XML benchmarks load: kXmlGameDataElements fruit elements of 5 attributes
// under one root (some 200 KB of text), generated at run time so nothing binary is committed, and a
// counter of elements and attributes to check a loaded document against.
#pragma once

#include <tinyxml.h>

#include <cstdio>
#include <string>

constexpr int kXmlGameDataElements = 2000;

inline std::string GenerateXmlGameData()
{
    static const char* const kKinds[] = {"apple", "banana", "cherry", "melon", "pineapple", "bomb"};
    static const char* const kColours[] = {"#ff2020", "#ffe135", "#b00040", "#60c050", "#f0c000", "#202020"};
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<gamedata version=\"3\">\n";
    char line[256];
    for (int i = 0; i < kXmlGameDataElements; ++i)
    {
        const int kind = i % 6;
        std::snprintf(line, sizeof(line),
                      "    <fruit id=\"fruit_%04d\" kind=\"%s\" points=\"%d\" colour=\"%s\" "
                      "texture=\"textures/fruit/%s_%02d.tex\" />\n",
                      i, kKinds[kind], 10 + (i * 7) % 90, kColours[kind], kKinds[kind], i % 16);
        text += line;
    }
    text += "</gamedata>\n";
    return text;
}

struct XmlNodeCounts
{
    long elements = 0;
    long attributes = 0;
};

inline void CountXmlNodes(const TiXmlNode* node, XmlNodeCounts& counts)
{
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        if (const TiXmlElement* element = child->ToElement())
        {
            ++counts.elements;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
            {
                ++counts.attributes;
            }
        }
        CountXmlNodes(child, counts);
    }
}

// True when counts are those of the generated document: the root and its fruit, the root's one attribute
// and five per fruit.
inline bool IsXmlGameData(const XmlNodeCounts& counts)
{
    return counts.elements == kXmlGameDataElements + 1 && counts.attributes == kXmlGameDataElements * 5 + 1;
}
