// The text component's properties, alignment parsing, dirty flags, display text and font resolution.
#include "engine/userinterface/componenttext.h"

#include "engine/debug/debugreport.h"
#include "engine/file/pathutil.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/fontinterface.h"
#include "engine/stringtable/stringtable.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace Vellum
{
namespace
{
// Font sizes closer together than this count as equal in IsLayoutStale.
constexpr float kFontSizeEpsilon = 0.0001f;

// Whether text at position starts with keyword, compared without regard to case on the keyword's length;
// moves position past it when it does.
bool ConsumeKeyword(const char* text, size_t& position, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    for (size_t i = 0; i < length; ++i)
    {
        // The characters are read one by one and the loop stops at the terminator, so a text
        // shorter than the keyword is not read past its end.
        const char c = text[position + i];
        // Setting bit 0x20 turns an ASCII capital into its small letter ('T' 0x54 becomes 't'
        // 0x74). Only the text is folded, so keywords must be passed in lower case.
        if (c == '\0' || (c | 0x20) != keyword[i])
        {
            return false;
        }
    }
    // A failed match leaves position alone, which lets the caller try the next keyword at the same
    // place.
    position += length;
    return true;
}
} // namespace

const ComponentType& ComponentText::GetStaticType()
{
    // Built once, on the first call, and linked to the visual's type as its parent.
    static const ComponentType s_type("ComponentText", UICT_ComponentText, &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentText::ComponentText()
{
    // This runs after the base constructors, so it replaces any type they have set.
    m_typeInfo = &GetStaticType();
    m_textClipHull.Resize(4);
    m_shadowClipHull.Resize(4);

    const Colour white(255, 255, 255, 255);
    // With these defaults an untouched component has radius 0, which means a box rather than an
    // arc, limited to one line and without margins; the empty alignment stands for code 15.
    m_text.Register(this, "text", AsciiString());
    m_radius.Register(this, "radius", 0.0f);
    m_fontName.Register(this, "fontName", AsciiString());
    m_fontSize.Register(this, "fontSize", 1.0f);
    m_maxLines.Register(this, "maxLines", 1);
    m_insideColour.Register(this, "insideColour", white);
    m_outsideColour.Register(this, "outsideColour", white);
    m_verticalSpacing.Register(this, "verticalSpacing", 1);
    m_horizontalSpacing.Register(this, "horizontalSpacing", 1);
    m_dropShadowStyle.Register(this, "dropShadowStyle", 0);
    m_strokeSize.Register(this, "strokeSize", 1.0f);
    m_strokeColour.Register(this, "strokeColour", white);
    m_softShadowSize.Register(this, "softShadowSize", 1.0f);
    m_softShadowColour.Register(this, "softShadowColour", white);
    m_softShadowOffset.Register(this, "softShadowOffset", Vector3(0.0f, 0.0f, 0.0f));
    m_innerGlowSize.Register(this, "innerGlowSize", 0.0f);
    m_innerGlowColour.Register(this, "innerGlowColour", white);
    m_bevelEnabled.Register(this, "bevelEnabled", false);
    m_bevelSize.Register(this, "bevelSize", 0.0f);
    m_bevelDepth.Register(this, "bevelDepth", 0.0f);
    m_bevelAzimuth.Register(this, "bevelAzimuth", 0.0f);
    m_bevelZenith.Register(this, "bevelZenith", 0.0f);
    m_bevelColourA.Register(this, "bevelColourA", white);
    m_bevelColourB.Register(this, "bevelColourB", white);
    m_alignment.Register(this, "alignment", AsciiString());
    m_localiseText.Register(this, "localiseText", false);
    m_useGradient.Register(this, "useGradient", false);
    m_clip.Register(this, "clip", AsciiString());
    m_confineToHeight.Register(this, "confineToHeight", false);
    m_maxArcDegrees.Register(this, "MaxArcDegrees", 153);
    m_useMetallicGradient.Register(this, "useMetallicGradient", false);
    m_metallicColourA.Register(this, "metallicColourA", white);
    m_metallicColourB.Register(this, "metallicColourB", white);
    m_metallicColourC.Register(this, "metallicColourC", white);
    m_metallicColourD.Register(this, "metallicColourD", white);
    m_marginsTop.Register(this, "marginsTop", 0);
    m_marginsBottom.Register(this, "marginsBottom", 0);
    m_marginsLeft.Register(this, "marginsLeft", 0);
    m_marginsRight.Register(this, "marginsRight", 0);
    m_alignToFontMeshBounds.Register(this, "alignToFontMeshBounds", false);
    m_followTextDirection.Register(this, "followTextDirection", true);
    m_colourisation.Register(this, "colourisation", AsciiString());

    // The handler only raises the rebuild flag and leaves handled as it was; the work itself waits
    // for the next Update on screen.
    m_onResetEvent.Add(Delegate2<void, Component*, bool&>(this, &ComponentText::OnResetRebuild));
    // The text is placed and clipped against the hull: have it built without "clipsChildren" too.
    m_bAlwaysBuildClipping = true;
}

ComponentText::~ComponentText()
{
    DeleteBakedText();
}

// Clearing the pointers makes a repeated call harmless, as deleting null does nothing.
void ComponentText::DeleteBakedText()
{
    delete m_bakedStringBox;
    m_bakedStringBox = nullptr;
    delete m_arcString;
    m_arcString = nullptr;
}

void ComponentText::OnResetRebuild(Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    m_bRebuildRequired = true;
}

void ComponentText::SetText(const AsciiString& text)
{
    m_text.SetValue(text);
}

// ---- alignment and dirty flags ----------------------------------------------------------------------------

void ComponentText::ParseAlignment()
{
    // The default is set first, so a text without a keyword returns to 15 instead of keeping the
    // code of the previous alignment.
    m_alignmentFlags = kDefaultAlignment;
    const char* text = m_alignment.GetValue().c_str();
    size_t position = 0;
    int flags = 0;
    // The vertical keyword must come first, and the horizontal one must follow it directly,
    // because nothing between them is skipped. "TopLeft" gives 4 | 1 = 5, while "top left" gives
    // only 4. A lone "center" is taken as vertical and gives 12; "centercenter" gives 12 | 3 = 15.
    if (ConsumeKeyword(text, position, "top"))
    {
        flags = kAlignTop;
    }
    else if (ConsumeKeyword(text, position, "bottom"))
    {
        flags = kAlignBottom;
    }
    else if (ConsumeKeyword(text, position, "center") || ConsumeKeyword(text, position, "centre"))
    {
        flags = kAlignVCentre;
    }
    if (ConsumeKeyword(text, position, "left"))
    {
        // The vertical codes use bits 4 and 8 and the horizontal ones bits 1 and 2, so combining
        // them loses nothing. Each pair is a small number rather than two switches: 3 means
        // centred, not left and right.
        flags |= kAlignLeft;
    }
    else if (ConsumeKeyword(text, position, "right"))
    {
        flags |= kAlignRight;
    }
    else if (ConsumeKeyword(text, position, "center") || ConsumeKeyword(text, position, "centre"))
    {
        flags |= kAlignHCentre;
    }
    else if (ConsumeKeyword(text, position, "textbox"))
    {
        // This bit lies outside both pairs, so a vertical keyword before it survives: "toptextbox"
        // gives 4 | 0x20 = 0x24.
        flags |= kAlignTextBox;
    }
    // No keyword has the code 0, so 0 here means that none was found.
    if (flags != 0)
    {
        m_alignmentFlags = flags;
    }
    m_bRebuildRequired = true;
}

void ComponentText::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    // This comes before the early return below so that an alignment set while the component is
    // still loading is parsed too.
    if (m_alignment == entry)
    {
        ParseAlignment();
    }
    // Before initialisation nothing needs marking, as OnFinishedLoading asks for a rebuild anyway.
    // Once a rebuild is pending, none of the flags below is raised. An alignment change also ends
    // here, since ParseAlignment has just set the rebuild flag.
    if (!IsInitialised() || m_bRebuildRequired)
    {
        return;
    }
    // The null test guards the GetName call; this is the one place in the method that looks inside
    // the entry instead of comparing which entry it is.
    if (entry != nullptr && entry->GetName().Equals("enabled"))
    {
        m_bPlacementDirty = true;
    }
    if (m_text == entry || m_localiseText == entry)
    {
        m_bTextDirty = true;
    }
    // The plain colour is kept out of the list below because it can usually be changed by
    // recolouring the existing glyphs. The gradient and metallic colours are in the list and cost
    // a rebuild.
    if (m_colour == entry)
    {
        // Colourised text bakes the colours into its glyphs' tag colours: only a rebuild recolours it.
        if (GetColourisationMode() != COLOURISATION_NONE)
        {
            m_bRebuildRequired = true;
        }
        else
        {
            m_bColoursDirty = true;
        }
    }
    // Every property that shapes the glyphs or their box; the width and height are the visual's.
    const UIPropertyMapEntryGeneric* const shaping[] = {m_fontSize.GetEntry(),
                                                        m_width.GetEntry(),
                                                        m_height.GetEntry(),
                                                        m_marginsTop.GetEntry(),
                                                        m_marginsBottom.GetEntry(),
                                                        m_marginsLeft.GetEntry(),
                                                        m_marginsRight.GetEntry(),
                                                        m_dropShadowStyle.GetEntry(),
                                                        m_softShadowOffset.GetEntry(),
                                                        m_strokeSize.GetEntry(),
                                                        m_strokeColour.GetEntry(),
                                                        m_softShadowSize.GetEntry(),
                                                        m_softShadowColour.GetEntry(),
                                                        m_innerGlowSize.GetEntry(),
                                                        m_innerGlowColour.GetEntry(),
                                                        m_horizontalSpacing.GetEntry(),
                                                        m_fontName.GetEntry(),
                                                        m_useGradient.GetEntry(),
                                                        m_insideColour.GetEntry(),
                                                        m_outsideColour.GetEntry(),
                                                        m_useMetallicGradient.GetEntry(),
                                                        m_metallicColourA.GetEntry(),
                                                        m_metallicColourB.GetEntry(),
                                                        m_metallicColourC.GetEntry(),
                                                        m_metallicColourD.GetEntry(),
                                                        m_maxLines.GetEntry(),
                                                        m_bevelEnabled.GetEntry(),
                                                        m_bevelSize.GetEntry(),
                                                        m_bevelDepth.GetEntry(),
                                                        m_bevelAzimuth.GetEntry(),
                                                        m_bevelZenith.GetEntry(),
                                                        m_bevelColourA.GetEntry(),
                                                        m_bevelColourB.GetEntry(),
                                                        m_radius.GetEntry(),
                                                        m_confineToHeight.GetEntry(),
                                                        m_clip.GetEntry(),
                                                        m_verticalSpacing.GetEntry(),
                                                        m_colourisation.GetEntry(),
                                                        m_alignToFontMeshBounds.GetEntry(),
                                                        m_followTextDirection.GetEntry()};
    // Entries are matched by address, not by name. A new property that affects the glyphs must be
    // added to the list, or changing it will not rebuild the text. "alignment" is missing from it
    // because ParseAlignment has already marked the rebuild.
    const bool rebuild = std::find(std::begin(shaping), std::end(shaping), entry) != std::end(shaping);
    if (rebuild)
    {
        m_bRebuildRequired = true;
    }
}

void ComponentText::OnFinishedLoading()
{
    ComponentVisual::OnFinishedLoading();
    m_bRebuildRequired = true;
    // Without build on load the text is first baked by the first Update that finds the component
    // on screen.
    if (UserInterfaceManager::GetInstance()->IsBuildOnLoadEnabled())
    {
        Rebuild();
    }
}

void ComponentText::Update(float dt)
{
    ComponentVisual::Update(dt);
    // Work for a component off the screen is put off, not lost: its flags stay set and are handled
    // by the first Update after it appears.
    if (!IsOnScreen())
    {
        return;
    }
    // The steps run from the most costly to the cheapest, each on the result of the one before: a
    // new object, then its text, then its colours, and placement last, so that it measures the
    // text that will be drawn.
    if (m_bRebuildRequired)
    {
        Rebuild();
    }
    if (m_bTextDirty)
    {
        RebuildText();
    }
    if (m_bColoursDirty)
    {
        ApplyColours();
    }
    const u32 stamp = GetGeometryStamp();
    // A stamp of 1 on either side always counts as a change. The seen stamp starts at 1, so the
    // first Update on screen places the text. After that, 7 followed by 7 leaves the placement
    // alone, 7 followed by 8 renews it, and a stamp that stays at 1 renews it every time.
    if (stamp == 1 || m_seenGeometryStamp == 1 || stamp != m_seenGeometryStamp)
    {
        m_bPlacementDirty = true;
        m_seenGeometryStamp = stamp;
    }
    // The flag is tested after the stamp, so moved geometry is placed in this same Update and not
    // one later.
    if (m_bPlacementDirty)
    {
        UpdatePlacement();
    }
}

Component* ComponentText::Clone()
{
    Component* copy = ComponentVisual::Clone();
    // The alignment code and the layout record are plain members, not properties, so they are
    // copied by hand. The baked objects are not shared with the copy: each component deletes its
    // own, and a shared one would be deleted twice.
    if (ComponentText* text = copy != nullptr ? copy->Cast<ComponentText>() : nullptr)
    {
        text->m_alignmentFlags = m_alignmentFlags;
        text->m_boxLayout = m_boxLayout;
    }
    return copy;
}

int ComponentText::GetColourisationMode() const
{
    return int(ParseColourisationMode(m_colourisation.GetValue()));
}

Colour ComponentText::Modulate(const Colour& colour) const
{
    const Colour& w = m_worldColour;
    // The product is cut to a whole number: 200 under a world channel of 128 gives 100 (from
    // 100.39). A world channel of 255 leaves the value as it is, and 0 gives 0. Alpha is treated
    // the same way.
    const auto channel = [](u8 c, u8 world) { return u8(float(c) * (float(world) / 255.0f)); };
    return Colour(channel(colour.r, w.r), channel(colour.g, w.g), channel(colour.b, w.b),
                  channel(colour.a, w.a));
}

// ---- text -------------------------------------------------------------------------------------------------

AsciiString ComponentText::GetDisplayText()
{
    const AsciiString& key = m_text.GetValue();
    // An empty key is returned without a lookup, so a blank localised text stays blank instead of
    // showing "STRING NOT FOUND".
    if (!m_localiseText.GetValue() || key.IsEmpty())
    {
        return key;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    StringTable* defaultTable = ui->GetDefaultStringTable();
    StringTable* table = nullptr;
    AsciiString tableName;
    Component* screen = GetScreen();
    // Without a screen, or with one of another type, the table name stays empty and the default
    // table is used below.
    if (ComponentScreen* asScreen = screen != nullptr ? screen->Cast<ComponentScreen>() : nullptr)
    {
        tableName = asScreen->GetStringTableName();
        if (!tableName.IsEmpty())
        {
            table = ui->GetStringTable(tableName);
            if (table == nullptr)
            {
                DEBUG_LOG("Warning. Could not find string table with name '%s'", tableName.c_str());
            }
        }
    }
    if (table == nullptr)
    {
        table = defaultTable;
        if (table == nullptr)
        {
            return key;
        }
    }
    // This is also true when the screen named a table that could not be found, since the default
    // has taken its place. The search for a wrong table is then skipped, and the log speaks of the
    // default table.
    const bool isDefault = table == defaultTable;
    if (const StringTableEntry* entry = table->GetString(key.c_str()))
    {
        return AsciiString(entry->text);
    }
    // The default table is searched only to explain the miss; its text is not shown. If the
    // screen's table lacks "ok" but the default has it, the result is "!! WRONG TABLE !!"; if both
    // lack it, "STRING NOT FOUND".
    if (!isDefault && defaultTable != nullptr && defaultTable->GetString(key.c_str()) != nullptr)
    {
        DEBUG_LOG(
            "Component '%s', Table entry '%s' appears in the default string table, not in the '%s' string "
            "table.",
            GetPathFromRoot().c_str(), key.c_str(), tableName.c_str());
        return AsciiString("!! WRONG TABLE !!");
    }
    DEBUG_LOG("Component '%s', Table entry '%s' does not appear in the '%s' string table.",
              GetPathFromRoot().c_str(), key.c_str(), isDefault ? "default" : tableName.c_str());
    return AsciiString("STRING NOT FOUND");
}

// ---- fonts ------------------------------------------------------------------------------------------------

bool ComponentText::IsSafeFontName(const AsciiString& name)
{
    // The empty test must come first, as name[0] is read right after it. A colon is refused
    // anywhere in the name, which covers drive forms such as "C:font" as well as "C:/font".
    if (name.IsEmpty() || name[0] == '/' || name[0] == '\\' || name.Find(':') >= 0)
    {
        return false;
    }
    // Splitting at both separators finds a parent step however it is written: "a/../b" and
    // "a\..\b" are both refused.
    const AsciiString separators[2] = {AsciiString("/"), AsciiString("\\")};
    for (const AsciiString& part : SplitString(name, separators, 2, false))
    {
        if (IsDotDot(part))
        {
            return false;
        }
    }
    return true;
}

AsciiString ComponentText::ResolveFontName()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // The override wins over every "fontName" and is returned as it stands; whether that font
    // exists is left to CheckFont.
    if (!ui->GetFontOverridePath().IsEmpty())
    {
        return ui->GetFontOverridePath();
    }
    const AsciiString& name = m_fontName.GetValue();
    const AsciiString& fallback = ui->GetDefaultFont();
    // Trimming serves only this test, so that a name made of spaces counts as blank. The name is
    // used further down with its spaces intact.
    if (name.Trim().IsEmpty())
    {
        DEBUG_LOG("Font name blank. Using default instead. '%s'", fallback.c_str());
        return fallback;
    }
    // The form of the name is checked before FontExists, so a refused name is never passed to the
    // font layer.
    if (!IsSafeFontName(name))
    {
        DEBUG_LOG(
            "ComponentText::ResolveFontName> Refused the font name '%s': fonts are relative paths inside "
            "the data. Using '%s' instead.",
            name.c_str(), fallback.c_str());
        return fallback;
    }
    if (FontInterface::GetInstance().FontExists(name))
    {
        return name;
    }
    // The fallback is returned without a test of its own, here and in the branches above, so a
    // caller that needs a font that exists must ask CheckFont.
    DEBUG_WARNING("The font '%s' does not exist, using '%s' instead.", name.c_str(), fallback.c_str());
    return fallback;
}

bool ComponentText::CheckFont()
{
    const AsciiString name = ResolveFontName();
    // The test is repeated on the resolved name because ResolveFontName can return an override or
    // a default font it has not looked up.
    if (!name.IsEmpty() && FontInterface::GetInstance().FontExists(name))
    {
        return true;
    }
    // With an editor connected a missing font is only a warning that gives the component's id.
    // Otherwise it is a panic that gives the type and the full path from the root.
    if (UserInterfaceManager::GetInstance()->IsEditorConnected())
    {
        if (name.IsEmpty())
        {
            DEBUG_WARNING("Sorry, cannot create component '%s', font name not set.", GetId().c_str());
        }
        else
        {
            DEBUG_WARNING("Sorry, cannot create component '%s', font not found: '%s'", GetId().c_str(),
                          name.c_str());
        }
        return false;
    }
    if (name.IsEmpty())
    {
        DEBUG_PANIC("Sorry, cannot create component text <%s> '%s', font name not set.",
                    GetTypeInfo()->GetName().c_str(), GetPathFromRoot().c_str());
    }
    else
    {
        DEBUG_PANIC("Sorry, cannot create component text <%s> '%s', font not found: '%s'",
                    GetTypeInfo()->GetName().c_str(), GetPathFromRoot().c_str(), name.c_str());
    }
    // Should DEBUG_PANIC return, the caller still gets false and must not build.
    return false;
}

// ---- state ------------------------------------------------------------------------------------------------

bool ComponentText::IsLayoutStale()
{
    // Without a box the layout record describes nothing that exists; Clone, for example, copies
    // the record but not the box.
    if (m_bakedStringBox == nullptr)
    {
        return true;
    }
    const TextBoxLayout& l = m_boxLayout;
    // The resolved font is compared, not the property, so a new override or default font is
    // noticed although no property changed. Sizes are compared as whole numbers: a width going
    // from 100.2 to 100.8 stays 100 and is not stale. The negated "less than" makes a NaN font
    // size count as stale. Resolving also logs, so a blank or missing font name is reported on
    // every call that gets this far.
    return !l.fontName.Equals(ResolveFontName()) ||
           !(std::fabs(l.fontSize - m_fontSize.GetValue()) < kFontSizeEpsilon) ||
           l.width != int(GetTextAreaWidth()) || l.height != int(GetTextAreaHeight()) ||
           l.alignment != m_alignmentFlags || l.maxLines != m_maxLines.GetValue() ||
           l.lineSpacing != m_verticalSpacing.GetValue() || l.followTextDirection != m_followTextDirection.GetValue();
}

void ComponentText::UpdateBakedString()
{
    // With no box, before the first build or for an arc text, the call does nothing.
    if (m_bakedStringBox != nullptr)
    {
        m_bakedStringBox->Update();
    }
}

void ComponentText::ApplyMaxLines()
{
    // The layout record is not changed here, so IsLayoutStale goes on comparing "maxLines" with
    // the limit recorded earlier.
    if (m_bakedStringBox != nullptr)
    {
        m_bakedStringBox->SetMaxLines(m_maxLines.GetValue());
    }
}
} // namespace Vellum
