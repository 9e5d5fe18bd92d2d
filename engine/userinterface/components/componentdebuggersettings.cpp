// Reading and writing the UI debugger's settings file.
#include "engine/userinterface/components/componentdebuggersettings.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/uidebuggerstate.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
bool NameIs(const TiXmlElement* element, const char* name)
{
    return element->Value() != nullptr && AsciiString(element->Value()).EqualsNoCase(name);
}

const char* TextOf(const TiXmlElement* element)
{
    const char* text = element->GetText();
    return text != nullptr ? text : "";
}

// A whole decimal integer (surrounding blanks allowed) within int range.
bool ParseInt(const char* text, long& out)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
    {
        ++end;
    }
    if (*end != 0)
    {
        return false;
    }
    out = value;
    return true;
}

void ReadProfiling(const TiXmlElement* profiling, ComponentDebuggerSettings& settings)
{
    for (const TiXmlElement* child = profiling->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (NameIs(child, "items"))
        {
            for (const TiXmlElement* item = child->FirstChildElement(); item != nullptr;
                 item = item->NextSiblingElement())
            {
                if (!NameIs(item, "item"))
                {
                    continue;
                }
                const char* name = TextOf(item);
                if (*name == 0)
                {
                    DEBUG_LOG("ComponentDebugger> Found empty profile item. Ignored.");
                    continue;
                }
                DEBUG_LOG("ComponentDebugger> Found profile item. %s", name);
                settings.m_profileItems.push_back(AsciiString(name));
            }
        }
        else if (NameIs(child, "maxframes"))
        {
            const char* text = TextOf(child);
            long value = 0;
            if (*text == 0)
            {
                DEBUG_LOG("Max frames empty. Default to %u", settings.m_maxProfileFrames);
            }
            else if (!ParseInt(text, value))
            {
                DEBUG_LOG("Max frames \"%s\" is not a number. Default to %u", text,
                          settings.m_maxProfileFrames);
            }
            else
            {
                settings.m_maxProfileFrames = value < 1 ? 1u : u32(value);
                DEBUG_LOG("Max frames set to %u", settings.m_maxProfileFrames);
            }
        }
    }
}

void ReadDebugger(const TiXmlElement* debugger, ComponentDebuggerSettings& settings)
{
    for (const TiXmlElement* child = debugger->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const AsciiString text(TextOf(child));
        long value = 0;
        if (NameIs(child, "enabled"))
        {
            if (text.EqualsNoCase("true") || text.Equals("1"))
            {
                settings.m_enabled = true;
            }
            else if (text.EqualsNoCase("false") || text.Equals("0"))
            {
                settings.m_enabled = false;
            }
            else
            {
                DEBUG_LOG("ComponentDebugger> Enabled flag \"%s\" is not true or false. Default to false.",
                          text.c_str());
            }
        }
        else if (NameIs(child, "layer"))
        {
            if (ParseInt(text.c_str(), value))
            {
                settings.m_layerIndex = s32(value);
            }
            else
            {
                DEBUG_LOG("ComponentDebugger> Layer \"%s\" is not a number. Default to -1.", text.c_str());
            }
        }
        else if (NameIs(child, "layername"))
        {
            if (text.Length() < UIDebuggerState::kNameSize)
            {
                settings.m_layerName = text;
            }
            else
            {
                DEBUG_LOG("ComponentDebugger> Layer name of %u characters is too long. Ignored.",
                          text.Length());
            }
        }
        else if (NameIs(child, "watch"))
        {
            if (text.Length() < UIDebuggerState::kWatchPathSize)
            {
                settings.m_watchPath = text;
            }
            else
            {
                DEBUG_LOG("ComponentDebugger> Watch path of %u characters is too long. Ignored.",
                          text.Length());
            }
        }
    }
}
} // namespace

s32 ComponentDebuggerSettings::Load(const char* path)
{
    Reset();
    XmlDocument document;
    const TiXmlElement* root = nullptr;
    if (path == nullptr || !document.LoadFile(path) || (root = document.RootElement()) == nullptr)
    {
        DEBUG_PANIC("Failed to load ComponentDebugger settings file %s", path != nullptr ? path : "(null)");
        Reset();
        return -1;
    }
    for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (NameIs(child, "profiling"))
        {
            ReadProfiling(child, *this);
        }
        else if (NameIs(child, "debugger"))
        {
            ReadDebugger(child, *this);
        }
    }
    return 0;
}

bool ComponentDebuggerSettings::Save(const char* path) const
{
    XmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    TiXmlElement* root = new TiXmlElement("componentdebugger");
    document.LinkEndChild(root);
    auto addText = [](TiXmlElement* parent, const char* name, const char* text)
    {
        TiXmlElement* element = new TiXmlElement(name);
        element->LinkEndChild(new TiXmlText(text));
        parent->LinkEndChild(element);
    };
    TiXmlElement* debugger = new TiXmlElement("debugger");
    root->LinkEndChild(debugger);
    addText(debugger, "enabled", m_enabled ? "true" : "false");
    addText(debugger, "layer", std::to_string(m_layerIndex).c_str());
    addText(debugger, "layername", m_layerName.c_str());
    addText(debugger, "watch", m_watchPath.c_str());
    TiXmlElement* profiling = new TiXmlElement("profiling");
    root->LinkEndChild(profiling);
    TiXmlElement* items = new TiXmlElement("items");
    profiling->LinkEndChild(items);
    for (const AsciiString& item : m_profileItems)
    {
        addText(items, "item", item.c_str());
    }
    addText(profiling, "maxframes", std::to_string(m_maxProfileFrames).c_str());
    if (path == nullptr || !document.SaveFile(path))
    {
        DEBUG_LOG("ComponentDebugger> Could not write the settings file %s.",
                  path != nullptr ? path : "(null)");
        return false;
    }
    return true;
}

void ComponentDebuggerSettings::TakeFrom(const UIDebuggerState& state)
{
    m_enabled = state.m_enabled;
    m_layerIndex = state.m_index;
    m_layerName = AsciiString(state.m_name);
    m_watchPath = AsciiString(state.m_watchPath);
}

void ComponentDebuggerSettings::ApplyTo(UIDebuggerState& state) const
{
    state.m_enabled = m_enabled;
    state.m_index = m_layerIndex;
    state.SetLayerName(m_layerName.c_str());
    state.SetWatchPath(m_watchPath.c_str());
}
} // namespace Vellum
