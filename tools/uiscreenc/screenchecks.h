// The screen compiler's checks on a screen XML document before it is compiled: every problem the loader
// would otherwise skip with a log line (or silently) becomes a reason to refuse the screen.
#pragma once

#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <string>
#include <vector>

namespace UIScreenCompiler
{
// Walks a screen's XML tree recursively and collects one line of text for each problem, going on
// after most of them so that one run reports as much as it can. Check tests the root and hands it
// to CheckNode, which sorts child elements into nested components, properties and animations;
// CheckChild then calls CheckNode again for the next level. The helpers share one list, m_reasons,
// and add to it through Refuse, while the names used to spot duplicates are locals of CheckNode
// and so cover a single parent. The dotted path grows on the way down and tells the reader where a
// problem sits.
class ScreenChecks
{
public:
    // Checks the document whose root must be a "screen" element whose Id is screenName (letter case
    // aside). Returns the reasons to refuse it, one line each; empty when the screen may be compiled.
    // Needs the UI manager initialised with the project (its SKUs and components folder).
    std::vector<std::string> Check(const TiXmlElement* root, const std::string& screenName)
    {
        // Reasons from an earlier call are dropped here, so one object can check several screens
        // in turn.
        m_reasons.clear();
        if (root == nullptr || !Vellum::StringEqualsNoCase(root->Value(), "screen"))
        {
            Refuse("the root element is <" + Text(root != nullptr ? root->Value() : nullptr) +
                   ">, not <screen>");
            return m_reasons;
        }
        const std::string id = Text(root->Attribute("Id"));
        if (!Vellum::StringEqualsNoCase(id.c_str(), screenName.c_str()))
        {
            Refuse("the screen's Id is '" + id + "', not the file's name '" + screenName + "'");
        }
        // A wrong Id does not stop the walk. The path starts from the document's own Id, not from
        // screenName.
        CheckNode(root, id, 0);
        return m_reasons;
    }

private:
    // TinyXML returns null for a missing attribute, and building a std::string from null is
    // undefined behaviour. After this call a missing attribute and an empty one look the same.
    static std::string Text(const char* text) { return text != nullptr ? text : ""; }
    void Refuse(const std::string& reason) { m_reasons.push_back(reason); }

    static bool IsNodeTag(const char* tag)
    {
        return Vellum::StringEqualsNoCase(tag, "component") || Vellum::StringEqualsNoCase(tag, "screen");
    }

    // A type the project has a template file for.
    static bool IsKnownType(const std::string& type)
    {
        // The type comes from the document and becomes part of a file path, so the name test must
        // stay ahead of the lookup.
        if (type.empty() || !Vellum::IsSafeDataName(type.c_str()))
            return false;
        // The whole path is lower-cased, folder included, so the types "Button" and "BUTTON" both
        // lead to button.xml.
        const Vellum::AsciiString path =
            (Vellum::UserInterfaceManager::GetInstance()->GetComponentsFolder() + type.c_str() + ".xml")
                .ToLower();
        return Vellum::File::Exists(path.c_str());
    }

    // A missing or empty SKU passes; only a name that is actually given must be defined.
    void CheckSku(const char* sku, const std::string& where)
    {
        if (sku != nullptr && *sku != '\0' &&
            !Vellum::UserInterfaceManager::GetInstance()->HasSkuDefinition(Vellum::AsciiString(sku)))
        {
            Refuse(where + ": SKU '" + sku + "' is not defined by the project");
        }
    }

    // An element without the attribute passes, but an attribute that is present is looked up even
    // when its text is empty.
    void CheckEasing(const TiXmlElement* element, const std::string& where)
    {
        const char* name = element->Attribute("interpolation");
        if (name != nullptr && Vellum::UIAnimationLerp::FromName(name) == Vellum::UIAnimationLerp::Invalid)
        {
            Refuse(where + ": unknown easing '" + name + "'");
        }
    }

    // Keyframe interpolations and ghost keyframes of one animation body.
    void CheckAnimationBody(const TiXmlElement* body, const std::string& where)
    {
        // The interpolation is read two levels down, from the values inside each keyframe, and not
        // from the keyframe element itself.
        for (const TiXmlElement* keyframe = body->FirstChildElement(); keyframe != nullptr;
             keyframe = keyframe->NextSiblingElement())
        {
            for (const TiXmlElement* value = keyframe->FirstChildElement(); value != nullptr;
                 value = value->NextSiblingElement())
            {
                CheckEasing(value, where);
            }
        }
    }

    void CheckNode(const TiXmlElement* node, const std::string& path, Vellum::u32 depth)
    {
        // The root comes in at depth 0 and each nested component adds one, so a node exactly at
        // the limit is still checked. The first one beyond it gives a reason and its children are
        // not visited, which also bounds the recursion.
        if (depth > Vellum::ComponentInstantiationDefinition::kMaxXmlDepth)
        {
            Refuse(path + ": components nested deeper than " +
                   std::to_string(Vellum::ComponentInstantiationDefinition::kMaxXmlDepth) + " levels");
            return;
        }
        // Both lists start empty for each parent, so the same Id or animation name may be used
        // again under a different parent.
        std::vector<std::string> childIds;
        std::vector<std::string> animationNames;
        for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            const char* tag = child->Value();
            if (IsNodeTag(tag))
            {
                CheckChild(child, path, childIds, depth);
            }
            else if (Vellum::StringEqualsNoCase(tag, "property"))
            {
                const std::string where = path + " property '" + Text(child->Attribute("name")) + "'";
                for (const TiXmlElement* value = child->FirstChildElement(); value != nullptr;
                     value = value->NextSiblingElement())
                {
                    CheckSku(value->Attribute("sku"), where);
                }
            }
            else if (Vellum::StringEqualsNoCase(tag, "animation") ||
                     Vellum::StringEqualsNoCase(tag, "skuAnims"))
            {
                // Both tags feed the same name list, so an animation and a skuAnims under one
                // parent cannot share a name.
                CheckAnimation(child, path, animationNames);
            }
        }
    }

    void CheckChild(const TiXmlElement* child, const std::string& path, std::vector<std::string>& childIds,
                    Vellum::u32 depth)
    {
        const std::string id = Text(child->Attribute("Id"));
        const std::string childPath = path + "." + (id.empty() ? "<no Id>" : id);
        if (Vellum::StringEqualsNoCase(child->Value(), "screen"))
        {
            Refuse(childPath + ": a screen inside a screen");
        }
        else if (!IsKnownType(Text(child->Attribute("type"))))
        {
            Refuse(childPath + ": unknown component type '" + Text(child->Attribute("type")) + "'");
        }
        // Children without an Id are never compared, so two of them are not duplicates. With "Ok"
        // and then "OK" under Main, the second gives "Main.OK: duplicate id among the children of
        // Main".
        if (!id.empty())
        {
            for (const std::string& sibling : childIds)
            {
                if (Vellum::StringEqualsNoCase(sibling.c_str(), id.c_str()))
                {
                    Refuse(childPath + ": duplicate id among the children of " + path);
                    break;
                }
            }
            childIds.push_back(id);
        }
        // The descent happens even if this child was just refused, so problems further down are
        // reported too.
        CheckNode(child, childPath, depth + 1);
    }

    void CheckAnimation(const TiXmlElement* animation, const std::string& path,
                        std::vector<std::string>& names)
    {
        const std::string name = Text(animation->Attribute("name"));
        const std::string where = path + " animation '" + name + "'";
        if (name.empty())
        {
            Refuse(path + ": an animation without a name");
        }
        for (const std::string& earlier : names)
        {
            if (Vellum::StringEqualsNoCase(earlier.c_str(), name.c_str()))
            {
                Refuse(where + ": the name collides with animation '" + earlier +
                       "' (names ignore letter case)");
                break;
            }
        }
        // The name is added after the loop, otherwise it would collide with itself.
        names.push_back(name);
        if (Vellum::StringEqualsNoCase(animation->Value(), "animation"))
        {
            CheckAnimationBody(animation, where);
            return;
        }
        // The other form has one more level: each child is the animation body for one SKU, and its
        // name attribute holds that SKU.
        for (const TiXmlElement* sku = animation->FirstChildElement(); sku != nullptr;
             sku = sku->NextSiblingElement())
        {
            CheckSku(sku->Attribute("name"), where);
            CheckAnimationBody(sku, where + " SKU '" + Text(sku->Attribute("name")) + "'");
        }
    }

    std::vector<std::string> m_reasons;
};
} // namespace UIScreenCompiler
