// What a compiled screen keeps of a screen's definition tree, for the screen compiler: the tracks that the
// game's loader would skip are left out before compiling, and the read-back check compares the two trees in
// the form that the binary file keeps.
#pragma once

#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"

#include <string>

namespace UIScreenCompiler
{
// Removes from every animation of the tree the keyframe tracks without keyframes. The loader of compiled
// screens skips them, so a screen compiled with them would not decompile to a screen of the same bytes.
inline void DropEmptyTracks(Vellum::ComponentInstantiationDefinition& node)
{
    for (auto& [name, variants] : node.GetAnimations())
    {
        for (auto& [sku, animation] : variants)
        {
            animation.RemoveEmptyTracks();
        }
    }
    for (Vellum::ComponentInstantiationDefinition* child = node.GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
    {
        DropEmptyTracks(*child);
    }
}

// The "type" attributes of the node elements at and below element, in lower case.
inline void LowerTypeNames(TiXmlElement* element)
{
    const char* type = element->Attribute("type");
    if (type != nullptr && (Vellum::StringEqualsNoCase(element->Value(), "component") ||
                            Vellum::StringEqualsNoCase(element->Value(), "screen")))
    {
        element->SetAttribute("type", Vellum::AsciiString(type).ToLower().c_str());
    }
    for (TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        LowerTypeNames(child);
    }
}

// Everything a definition tree states, as screen XML text, with the component type names in lower case: a
// compiled screen stores each type name once, spelled as it was first met, and the names are looked up
// without regard to letter case.
inline std::string KeptText(const Vellum::ComponentInstantiationDefinition& tree)
{
    TiXmlElement root("screen");
    tree.WriteXmlContents(&root);
    LowerTypeNames(&root);
    Vellum::XmlDocument document;
    document.InsertEndChild(root);
    return Vellum::XmlPrintToString(document);
}
} // namespace UIScreenCompiler
