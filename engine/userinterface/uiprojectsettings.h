// The UI project configuration as one record: the project's name and data folder, its SKUs (device variants
// with fallbacks and viewport sizes), design size, draw layers, fonts, string tables, language and colour
// mappings. The configuration reader fills it; the UI manager keeps a copy from Init on.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/colour.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <unordered_map>
#include <vector>

namespace Vellum
{
// One SKU of the layout. The fallback names the SKU whose values apply where this one has none; "~default"
// ends every chain.
struct SkuDefinition
{
    AsciiString name;
    AsciiString fallback;
    int viewportWidth = 0;
    int viewportHeight = 0;
};

template <typename V> using AsciiStringMap = std::unordered_map<AsciiString, V, AsciiStringHash, AsciiStringEqual>;

// A plain value record; default construction gives the defaults the configuration file overrides.
struct UIProjectSettings
{
    AsciiString projectName;
    AsciiString rootPath = "ui";     // folder of "screens/" and "components/", kept in lower case
    AsciiString primarySku = "~base"; // SKU under which values given without a SKU are stored
    AsciiStringMap<SkuDefinition> skuDefinitions;
    u32 workspaceWidth = 480; // design size in pixels
    u32 workspaceHeight = 320;
    Bool32 createsSimple2D = Bool32(true);
    Bool32 loadsPlaceholderTextures = Bool32(true);
    AsciiString defaultTexturePath = "textures/quillui/qudefault.tex";
    AsciiString defaultBoxTexturePath = "textures/quillui/qudefaultbox.tex";
    AsciiStringMap<int> layers; // draw layer numbers by name
    std::vector<AsciiString> layerOrder; // layer names in the order the configuration first gave them
    int defaultLayer = -1;      // -1: none
    AsciiString defaultFont;
    std::vector<AsciiString> fonts; // font paths in file order
    AsciiString stringTablesPath = "stringtables";
    AsciiString defaultStringTable;
    std::vector<AsciiString> stringTables; // table ids in file order
    AsciiString defaultLanguageSuffix = "English";
    AsciiStringMap<AsciiString> languageMappings; // device language code to string-table suffix
    AsciiString defaultDeviceLanguage = "en";
    AsciiStringMap<Colour> colourMappings;
    int simple2DglobalTransformIndex = 0;
};

// The same record under the name the configuration reader uses.
using UIConfiguration = UIProjectSettings;
} // namespace Vellum
