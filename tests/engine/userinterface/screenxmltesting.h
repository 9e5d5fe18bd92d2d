// Screen trees and their XML text for tests: a tree read from XML text as a screen file is, and a tree
// written back as the screen XML the editor saves.
#pragma once

#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentinstantiationdefinition.h"

#include <string>

namespace VellumTest
{
// The screen tree read from XML text; null when the text has no root element. The caller owns it.
inline Vellum::ComponentInstantiationDefinition* ReadScreenXml(const std::string& text)
{
    Vellum::XmlDocument document;
    if (!document.LoadFromMemory(text.data(), Vellum::u32(text.size())) || document.RootElement() == nullptr)
    {
        return nullptr;
    }
    Vellum::ComponentInstantiationDefinition* screen = Vellum::ComponentInstantiationDefinition::CreateScreen();
    screen->ParseXml(document.RootElement(), false);
    return screen;
}

// The tree's contents written under a "screen" element, as printed XML.
inline std::string ScreenXmlText(const Vellum::ComponentInstantiationDefinition* node)
{
    Vellum::XmlDocument document;
    TiXmlElement root("screen");
    node->WriteXmlContents(&root);
    document.InsertEndChild(root);
    return Vellum::XmlPrintToString(document);
}
} // namespace VellumTest
