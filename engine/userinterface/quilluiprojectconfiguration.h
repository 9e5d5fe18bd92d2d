// Reads the UI project configuration file (the product's "xml/<product>_skuLayout.xml") into a
// UIProjectSettings record. The file is never written by the program.
//
// Format: a root element of any name holding, in any order, the sections "projectinfo" (name, rootPath
// required; workspaceWidth, workspaceHeight used when above 0), "skulayout" ("skuDefinition" elements with
// name, fallback, viewportWidth, viewportHeight; "primarySku"), "layers" ("layer": name, number, default),
// "fonts" ("font" with attributes path and default), "stringtables" (defaultsuffix, rootpath, stringtable
// with attribute default), "languagemappings" ("mapping": deviceLanguage, languageSuffix, default),
// "colourmappings" ("mapping" with attributes name and value "r,g,b,a") and "settings" (createsSimple2D,
// simple2DglobalTransformIndex). Element names and the attribute names of "font" match without regard to
// case. Sections are read in file order; the first that fails stops the reading and its code is the result,
// the sections before it staying applied.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/uiprojectsettings.h"

class TiXmlElement;

namespace Vellum
{
// Result codes of the configuration load (and of the UI manager's initialisation from a file).
enum UIErrorCode : int
{
    EC_OK = 0,
    EC_FileNotFound = 1,
    EC_NullSkuName = 2,
    EC_NoDefaultLangSuffix = 3,
    EC_ERROR = -1,
};

// "EC_OK", "EC_FileNotFound", "EC_NullSkuName", "EC_NoDefaultLangSuffix", "EC_ERROR"; "EC_Unknown" for any
// other code. The strings live until exit.
const AsciiString& GetConfigurationErrorName(int code);

class QuillUIProjectConfiguration
{
public:
    // Fills config in place from the file at path (any mount) and returns a UIErrorCode.
    static int Load(const char* path, UIConfiguration& config);

    // Section readers: each takes the section's element and returns a UIErrorCode.
    static int ParseRoot(const TiXmlElement* root, UIConfiguration& config);
    static int ParseProjectInfo(const TiXmlElement* element, UIConfiguration& config);
    static int ParseSkuLayout(const TiXmlElement* element, UIConfiguration& config);
    static int ParseSkuDefinition(const TiXmlElement* element, UIConfiguration& config);
    static int ParseLayers(const TiXmlElement* element, UIConfiguration& config);
    static int ParseLayer(const TiXmlElement* element, UIConfiguration& config);
    static int ParseFonts(const TiXmlElement* element, UIConfiguration& config);
    static int ParseFont(const TiXmlElement* element, UIConfiguration& config);
    static int ParseStringTables(const TiXmlElement* element, UIConfiguration& config);
    static int ParseLanguageMappings(const TiXmlElement* element, UIConfiguration& config);
    static int ParseLanguageMapping(const TiXmlElement* element, UIConfiguration& config);
    static int ParseColourMappings(const TiXmlElement* element, UIConfiguration& config);
    static int ParseSettings(const TiXmlElement* element, UIConfiguration& config);
};
} // namespace Vellum
