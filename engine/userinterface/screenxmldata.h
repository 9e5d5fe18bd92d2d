// The UI manager's record of one screen: where its file lies, the live screen, and the screen's definition
// tree, which it reads from screen XML or from a binary screen file and writes back as screen XML.
//
// Ownership: screenData belongs to the record until a live screen is built from it; from then on the screen
// owns it (screen set). Main thread only.
#pragma once

#include "engine/types/asciistring.h"

class TiXmlElement;
class TiXmlNode;

namespace Vellum
{
class Component;
class ComponentInstantiationDefinition;
namespace QuillUI::Serialization
{
class ScreenFileLoader;
}

struct ScreenXmlData
{
    ScreenXmlData() = default;
    // Deletes screenData when no live screen holds it.
    ~ScreenXmlData();
    ScreenXmlData(const ScreenXmlData&) = delete;
    ScreenXmlData& operator=(const ScreenXmlData&) = delete;
    ScreenXmlData(ScreenXmlData&& other) noexcept;
    ScreenXmlData& operator=(ScreenXmlData&& other) noexcept;

    // Appends a "screen" element (attribute "version", the UI manager's version) holding the definition tree
    // to parent. A record without a definition tree reports an assertion and writes nothing.
    void WriteXml(TiXmlNode* parent) const;
    // screenData = a new screen definition read from a screen XML element (the previous tree, when the
    // record still owns it, is deleted). False when the element could not be read (reported by the reader);
    // screenData then holds whatever was read.
    bool ReadXml(const TiXmlElement* element);
    // screenData = a new screen definition built from a screen file that loader has read. False (reported
    // by the tree builder) when its packets do not make a tree; screenData is then an empty screen.
    bool ReadScreenFile(const QuillUI::Serialization::ScreenFileLoader& loader);

    AsciiString path;            // "screens/" + name + ".uiscreen" under the UI root
    Component* screen = nullptr; // the live screen; null when not loaded
    ComponentInstantiationDefinition* screenData = nullptr; // see the ownership note above

private:
    void ReplaceData(ComponentInstantiationDefinition* data);
};
} // namespace Vellum
