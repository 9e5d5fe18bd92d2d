// The UI project configuration reader: one short handler per section.
#include "engine/userinterface/quilluiprojectconfiguration.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uipropertytype.h"

namespace Vellum
{
namespace
{
// Walks the XML tree of a project configuration and writes what it finds into one shared
// UIConfiguration. Load opens the document, ParseRoot picks a handler by section name, and the
// handlers for lists pass each child to a handler for a single entry. A result code travels back
// up: sections, SKU entries and layers stop at the first failure, while fonts, string tables,
// mappings and settings skip or default what they cannot use. Nothing is rolled back, and a value
// the file does not give stays as the caller set it. The text pointers the handlers hold belong to
// the document, so they are good only while Load runs.
bool Is(const TiXmlElement* element, const char* name)
{
    // For an element, TinyXML's Value() is the tag name, not the text inside the tag.
    return StringEqualsNoCase(element->Value(), name);
}

// The element's text, "" when it has none.
const char* TextOf(const TiXmlElement* element)
{
    // GetText gives null for an element such as <name/>. Turning that into "" lets callers read
    // the first character without a null test, and keeps null free to mean that the element was
    // absent.
    const char* text = element->GetText();
    return text != nullptr ? text : "";
}

// A missing attribute arrives as null and counts as false, and so does any text other than "true"
// in some mix of cases, such as "1" or "yes".
bool IsTrue(const char* text)
{
    return StringEqualsNoCase(text, "true");
}
} // namespace

const AsciiString& GetConfigurationErrorName(int code)
{
    // Function statics are built on the first call and outlive it, which is what allows a
    // reference to be returned.
    static const AsciiString ok("EC_OK");
    static const AsciiString fileNotFound("EC_FileNotFound");
    static const AsciiString nullSkuName("EC_NullSkuName");
    static const AsciiString noDefaultLangSuffix("EC_NoDefaultLangSuffix");
    static const AsciiString error("EC_ERROR");
    static const AsciiString unknown("EC_Unknown");
    switch (code)
    {
    case EC_OK:
        return ok;
    case EC_FileNotFound:
        return fileNotFound;
    case EC_NullSkuName:
        return nullSkuName;
    case EC_NoDefaultLangSuffix:
        return noDefaultLangSuffix;
    case EC_ERROR:
        return error;
    default:
        return unknown;
    }
}

// A path that is null or does not exist gives EC_FileNotFound, while a file that exists but cannot
// be loaded gives EC_ERROR, so callers can tell the two apart.
int QuillUIProjectConfiguration::Load(const char* path, UIConfiguration& config)
{
    // The null test has to come first, so that Exists is not asked about a null path.
    if (path == nullptr || !File::Exists(path))
    {
        DEBUG_PANIC("Failed to find Project Configuration file %s", path);
        return EC_FileNotFound;
    }
    // The tree lives in this local and goes away on return, so parsing has to finish inside this
    // call.
    XmlDocument document;
    if (!document.LoadFile(path))
    {
        DEBUG_PANIC("Failed to load Project Configuration file %s", path);
        return EC_ERROR;
    }
    return ParseRoot(document.RootElement(), config);
}

int QuillUIProjectConfiguration::ParseRoot(const TiXmlElement* root, UIConfiguration& config)
{
    // A document without a root element is an error, not an empty configuration.
    if (root == nullptr)
    {
        return EC_ERROR;
    }
    int result = EC_OK;
    // Testing result in the loop condition keeps a later section from overwriting the code of one
    // that failed.
    for (const TiXmlElement* section = root->FirstChildElement(); section != nullptr && result == EC_OK;
         section = section->NextSiblingElement())
    {
        // A section name that matches no branch leaves result at EC_OK and is passed over. A
        // section that appears twice is read twice into the same config.
        if (Is(section, "projectinfo"))
            result = ParseProjectInfo(section, config);
        else if (Is(section, "skulayout"))
            result = ParseSkuLayout(section, config);
        else if (Is(section, "layers"))
            result = ParseLayers(section, config);
        else if (Is(section, "fonts"))
            result = ParseFonts(section, config);
        else if (Is(section, "stringtables"))
            result = ParseStringTables(section, config);
        else if (Is(section, "languagemappings"))
            result = ParseLanguageMappings(section, config);
        else if (Is(section, "colourmappings"))
            result = ParseColourMappings(section, config);
        else if (Is(section, "settings"))
            result = ParseSettings(section, config);
    }
    return result;
}

// The name and root path are stored together once both are known, but each workspace size is
// stored as soon as it is read, so a size stays applied even if the section then fails.
int QuillUIProjectConfiguration::ParseProjectInfo(const TiXmlElement* element, UIConfiguration& config)
{
    const char* name = nullptr;
    const char* rootPath = nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "name"))
        {
            name = TextOf(child);
        }
        else if (Is(child, "rootPath"))
        {
            rootPath = TextOf(child);
        }
        else if (Is(child, "workspaceWidth") || Is(child, "workspaceHeight"))
        {
            // Read signed so that a negative size is refused rather than taken as a huge one.
            const bool width = Is(child, "workspaceWidth");
            // The reference lets both sizes share one parse. On bad input the field is left alone,
            // and its present value is what the message reports as the default.
            u32& field = width ? config.workspaceWidth : config.workspaceHeight;
            // Text that does not start with a number parses as 0 and is refused with the
            // negatives: "abc" gives 0 and "-5" gives -5, while "1280" is stored.
            const int n = ParseDecimalInt(TextOf(child));
            if (n > 0)
            {
                field = u32(n);
            }
            else if (width)
            {
                DEBUG_PANIC("Failed to parse workspacewidth=%s, parse result=%d, defaulting instead to %d",
                            TextOf(child), n, int(field));
            }
            else
            {
                DEBUG_PANIC("Failed to parse workspaceheight=%s, parse result=%d, defaulting instead to %d",
                            TextOf(child), n, int(field));
            }
        }
    }
    // Null here means the element was absent; an empty element reads as "" and passes.
    if (name == nullptr || rootPath == nullptr)
    {
        DEBUG_LOG("UIConfiguration.ParseProjectInfo failed. (%s, %s)", name, rootPath);
        return EC_ERROR;
    }
    config.projectName = name;
    config.rootPath = rootPath;
    DEBUG_LOG_DETAIL("UIConfiguration.ParseProjectInfo. (%s, %s)", name, rootPath);
    return EC_OK;
}

// Definitions read before a failing child stay in config. If primarySku is repeated, the last one
// wins.
int QuillUIProjectConfiguration::ParseSkuLayout(const TiXmlElement* element, UIConfiguration& config)
{
    int result = EC_OK;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr && result == EC_OK;
         child = child->NextSiblingElement())
    {
        if (Is(child, "skuDefinition"))
        {
            result = ParseSkuDefinition(child, config);
        }
        else if (Is(child, "primarySku"))
        {
            // An empty name is refused before the assignment, so the primary SKU already in config
            // is kept.
            if (*TextOf(child) == '\0')
            {
                DEBUG_PANIC("The primarySku tag is empty. It requires a name. eg. '~base'");
                return EC_NullSkuName;
            }
            config.primarySku = TextOf(child);
        }
    }
    return result;
}

// Collects the children first and builds the SKU afterwards, so their order in the file does not
// matter and a failed definition adds nothing to config.
int QuillUIProjectConfiguration::ParseSkuDefinition(const TiXmlElement* element, UIConfiguration& config)
{
    const char* name = nullptr;
    // An older form gives the fallback as an attribute; a "fallback" element wins over it.
    const char* fallback = element->Attribute("fallback");
    const char* width = nullptr;
    const char* height = nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "name"))
            name = TextOf(child);
        else if (Is(child, "fallback"))
            fallback = TextOf(child);
        else if (Is(child, "viewportWidth"))
            width = TextOf(child);
        else if (Is(child, "viewportHeight"))
            height = TextOf(child);
    }
    // The fallback is the one optional value and is not tested here. An empty size element passes
    // as "" and is stored as 0.
    if (name == nullptr || width == nullptr || height == nullptr)
    {
        DEBUG_LOG("UIConfiguration.ParseSkuDefinition failed. (%s, %s, %s, %s)", name, fallback, width, height);
        return EC_ERROR;
    }
    SkuDefinition sku;
    sku.name = name;
    // An empty fallback counts as none. With the attribute set to "~base" and an empty fallback
    // element, the element has already replaced the attribute, so the result is "~default".
    sku.fallback = (fallback != nullptr && *fallback != '\0') ? fallback : "~default";
    sku.viewportWidth = ParseDecimalInt(width);
    sku.viewportHeight = ParseDecimalInt(height);
    // A later definition with the same name replaces the earlier one whole.
    config.skuDefinitions[sku.name] = sku;
    return EC_OK;
}

// Unlike fonts, a layer that fails ends the section, and through ParseRoot the whole load.
int QuillUIProjectConfiguration::ParseLayers(const TiXmlElement* element, UIConfiguration& config)
{
    int result = EC_OK;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr && result == EC_OK;
         child = child->NextSiblingElement())
    {
        if (Is(child, "layer"))
        {
            result = ParseLayer(child, config);
        }
    }
    return result;
}

int QuillUIProjectConfiguration::ParseLayer(const TiXmlElement* element, UIConfiguration& config)
{
    const char* name = nullptr;
    // -1 stands for a layer with no number element. Such a layer is still registered under its
    // name, but it cannot become the default.
    int number = -1;
    // The presence of a default element is enough to set this; its text is not read.
    bool isDefault = false;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "name"))
            name = TextOf(child);
        else if (Is(child, "number"))
            number = ParseDecimalInt(TextOf(child));
        else if (Is(child, "default"))
            isDefault = true;
    }
    if (name == nullptr || *name == '\0')
    {
        DEBUG_LOG("UIConfiguration.ParseLayer failed. (%s -> %d)", name, number);
        return EC_ERROR;
    }
    // This lookup must come before the write below, since indexing the map would create the entry.
    // A name enters layerOrder once, at its first position: "hud" given as 3 and later as 5 is
    // listed once and maps to 5.
    if (config.layers.find(AsciiString(name)) == config.layers.end())
    {
        config.layerOrder.push_back(AsciiString(name));
    }
    config.layers[AsciiString(name)] = number;
    DEBUG_LOG_DETAIL("UIConfiguration.ParseLayer(%s -> %d)%s", name, number, isDefault ? " <default>" : "");
    if (isDefault)
    {
        // A default without a usable number only draws a warning; the layer itself stays
        // registered and the load goes on.
        if (number < 0)
        {
            DEBUG_WARNING("Default layer '%s' ignored. Could not find its' layer number. %d", name, number);
        }
        else
        {
            // Any value from 0 up counts as a default already chosen. The duplicate is reported,
            // and then the later layer wins.
            if (config.defaultLayer >= 0)
            {
                DEBUG_WARNING("Duplicate default layer '%s'. The default layer is already set to %d", name,
                              config.defaultLayer);
            }
            config.defaultLayer = number;
        }
    }
    return EC_OK;
}

// ParseFont's result is not looked at, so no font entry can stop the load.
int QuillUIProjectConfiguration::ParseFonts(const TiXmlElement* element, UIConfiguration& config)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "font"))
        {
            ParseFont(child, config);
        }
    }
    return EC_OK;
}

int QuillUIProjectConfiguration::ParseFont(const TiXmlElement* element, UIConfiguration& config)
{
    const char* path = nullptr;
    bool isDefault = false;
    // Walking the attributes, instead of asking for each by name, is what lets "Path" match
    // "path": TinyXML's own lookup by name is case-sensitive.
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        const char* value = attribute->Value();
        if (name == nullptr || value == nullptr)
            continue;
        if (StringEqualsNoCase(name, "path"))
            path = value;
        else if (StringEqualsNoCase(name, "default"))
            isDefault = IsTrue(value);
        else
            DEBUG_LOG("QuillUIProjectConfiguration::ParseFont> Unrecognized font property: \"%s\"", name);
    }
    // The decision waits until every attribute has been seen, so default may stand before path. An
    // entry without a path adds nothing, even when marked as default.
    if (path != nullptr)
    {
        config.fonts.push_back(AsciiString(path));
        if (isDefault)
        {
            DEBUG_LOG_DETAIL("QuillUIProjectConfiguration::ParseFont> Default font set to \"%s\"", path);
            // With several fonts marked as default, the last one wins.
            config.defaultFont = path;
        }
    }
    return EC_OK;
}

int QuillUIProjectConfiguration::ParseStringTables(const TiXmlElement* element, UIConfiguration& config)
{
    const char* suffix = nullptr;
    const char* rootPath = nullptr;
    // Held apart from config until the end, so the duplicate message below speaks only of defaults
    // found in this section.
    AsciiString defaultTable;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "defaultsuffix"))
        {
            suffix = TextOf(child);
        }
        else if (Is(child, "rootpath"))
        {
            rootPath = TextOf(child);
        }
        else if (Is(child, "stringtable"))
        {
            const char* table = TextOf(child);
            // An empty entry is dropped before its default attribute is read, so it can neither be
            // listed nor become the default.
            if (*table == '\0')
                continue;
            config.stringTables.push_back(AsciiString(table));
            // Attribute gives null when "default" is absent, which IsTrue takes as false.
            if (IsTrue(child->Attribute("default")))
            {
                if (!defaultTable.IsEmpty())
                {
                    DEBUG_LOG("Duplicate default stringtable entry %s. Overrides older entry %s.", table,
                              defaultTable.c_str());
                }
                defaultTable = table;
            }
        }
    }
    // A missing suffix and an empty one are treated alike: the value already in config stays and
    // is logged as the default.
    if (suffix == nullptr || *suffix == '\0')
    {
        DEBUG_LOG("QuillUIProjectConfiguration> Default language suffix not specified. Defaulted to: %s",
                  config.defaultLanguageSuffix.c_str());
    }
    else
    {
        config.defaultLanguageSuffix = suffix;
        DEBUG_LOG_DETAIL("QuillUIProjectConfiguration> Default language suffix: %s", suffix);
    }
    if (rootPath == nullptr || *rootPath == '\0')
    {
        DEBUG_LOG("QuillUIProjectConfiguration> String tables path not specified. Defaulted to: %s",
                  config.stringTablesPath.c_str());
    }
    else
    {
        config.stringTablesPath = rootPath;
        DEBUG_LOG_DETAIL("QuillUIProjectConfiguration> String tables path: %s", rootPath);
    }
    // When no table was marked, the default table already in config is left as it was.
    if (!defaultTable.IsEmpty())
    {
        config.defaultStringTable = defaultTable;
        DEBUG_LOG_DETAIL("QuillUIProjectConfiguration> Default string table name: %s", defaultTable.c_str());
    }
    return EC_OK;
}

// Returns EC_OK whatever the entries hold; bad mappings are dropped one at a time.
int QuillUIProjectConfiguration::ParseLanguageMappings(const TiXmlElement* element, UIConfiguration& config)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "mapping"))
        {
            ParseLanguageMapping(child, config);
        }
    }
    return EC_OK;
}

int QuillUIProjectConfiguration::ParseLanguageMapping(const TiXmlElement* element, UIConfiguration& config)
{
    AsciiString device;
    AsciiString suffix;
    bool isDefault = false;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "deviceLanguage"))
            device = TextOf(child);
        else if (Is(child, "languageSuffix"))
            suffix = TextOf(child);
        else if (Is(child, "default"))
            isDefault = IsTrue(TextOf(child));
    }
    // Both strings start empty, so an absent element and an empty one are caught by the same test.
    // Returning EC_OK makes this a skipped entry, not a failed section.
    if (device.IsEmpty() || suffix.IsEmpty())
    {
        DEBUG_LOG("QuillUIProjectConfiguration> Incomplete entry ignored. %s, %s", device.c_str(), suffix.c_str());
        return EC_OK;
    }
    // Looked up before the write because the message needs the suffix that is about to be
    // replaced.
    const auto existing = config.languageMappings.find(device);
    if (existing != config.languageMappings.end())
    {
        DEBUG_LOG("QuillUIProjectConfiguration> Warning. Duplicate language mapping found for '%s', '%s' will "
                  "overwrite '%s'",
                  device.c_str(), suffix.c_str(), existing->second.c_str());
    }
    config.languageMappings[device] = suffix;
    if (isDefault)
    {
        // This stores the device language, which is the key into languageMappings, not the suffix
        // it maps to.
        config.defaultDeviceLanguage = device;
    }
    return EC_OK;
}

int QuillUIProjectConfiguration::ParseColourMappings(const TiXmlElement* element, UIConfiguration& config)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (!Is(child, "mapping"))
            continue;
        // These names are looked up exactly as written, so "Name" would not be found, although the
        // tag "mapping" matches in any case.
        const char* name = child->Attribute("name");
        const char* value = child->Attribute("value");
        if (name == nullptr || *name == '\0')
        {
            DEBUG_LOG("Colour mapping missing its' name property. Ignored.");
            continue;
        }
        if (value == nullptr || *value == '\0')
        {
            DEBUG_LOG("Colour mapping missing its' value property. Ignored.");
            continue;
        }
        const AsciiString key(name);
        // The count has to be taken before the assignment, which would itself add the key.
        if (config.colourMappings.count(key) != 0)
        {
            DEBUG_LOG("Warning. Duplicate colour mapping '%s', overwritten to '%s'", name, value);
        }
        config.colourMappings[key] = UIPropertyType::StringToValue<Colour>(value);
    }
    return EC_OK;
}

// Each setting is optional, and one that is absent keeps its value in config. If an element is
// repeated, the last one wins.
int QuillUIProjectConfiguration::ParseSettings(const TiXmlElement* element, UIConfiguration& config)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (Is(child, "createsSimple2D"))
            config.createsSimple2D = UIPropertyType::StringToValue<bool>(TextOf(child));
        else if (Is(child, "simple2DglobalTransformIndex"))
            config.simple2DglobalTransformIndex = int(UIPropertyType::StringToValue<unsigned int>(TextOf(child)));
    }
    return EC_OK;
}
} // namespace Vellum
