// The texture component: resolving the image reference, the shared atlas cache, the quad's texture
// coordinates, the draw list and the draw.
#include "engine/userinterface/components/componenttexture.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/pathutil.h"
#include "engine/texture/texturemanager.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace Vellum
{
namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Lower-cased atlas file name -> the atlas while some component holds it.
std::unordered_map<std::string, WeakPtr<TextureAtlas>>& AtlasCache()
{
    // The map holds weak pointers, so it never keeps an atlas alive. The entry of an atlas that
    // has gone stays behind until GetAtlas loads the same name again and overwrites it.
    static std::unordered_map<std::string, WeakPtr<TextureAtlas>> s_cache;
    return s_cache;
}

bool EndsWith(const AsciiString& text, const char* suffix)
{
    // The length is compared first: for a text shorter than the suffix the subtraction would point
    // before the start of the string. The match is exact in letter case, so "icon.SVG" does not
    // end with ".svg" and goes to the texture manager instead.
    const u32 length = u32(std::strlen(suffix));
    return text.Length() >= length && std::strcmp(text.c_str() + text.Length() - length, suffix) == 0;
}

float DivideOrZero(float value, float range)
{
    // A range of 0 gives 0, so no infinity or NaN reaches the vertices.
    return range != 0.0f ? value / range : 0.0f;
}
} // namespace

const ComponentType& ComponentTexture::GetStaticType()
{
    static const ComponentType s_type("ComponentTexture", UICT_ComponentTexture,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentTexture::ComponentTexture()
{
    // The base constructors have already run, so this value stands unless a derived class assigns
    // its own after it.
    m_typeInfo = &GetStaticType();
    m_textureName.Register(this, "texture", AsciiString());
    // With these three defaults the position comes to 0 and the size to 1, which stretches the
    // whole image over the quad.
    m_texCoordRange.Register(this, "texCoordRange", Vector2(1.0f, 1.0f));
    m_texCoordPos.Register(this, "texCoordPos", Vector2(0.0f, 0.0f));
    m_texCoordSize.Register(this, "texCoordSize", Vector2(1.0f, 1.0f));
    m_depthFunc.Register(this, "depthFunc", -1);
    m_clearTextureOnDisable.Register(this, "clearTextureOnDisable", false);
    m_loadTextureOnLoad.Register(this, "loadTextureOnLoad", false);
    // A second reference to the base's property, kept so that OnPropertyChanged can compare a
    // changed entry with it.
    m_enabledProperty = GetProperty<bool>(AsciiString("enabled"));
    // The first update resolves whatever "texture" holds by then. A component without an image
    // costs nothing there: its empty reference equals the empty loaded name.
    m_bReload = true;
    // The draw list is the clipped hull: have it built whether or not this component clips its children.
    m_bAlwaysBuildClipping = true;
    // Four vertices are the unclipped quad. Clipping can add more, and the vector then grows by
    // itself.
    m_drawList.reserve(4);
}

ComponentTexture::~ComponentTexture()
{
    // The vector image was given a pointer to m_camera, which is declared after it and so is
    // destroyed before it. Clearing here releases the image while the matrices still exist.
    ClearTexture();
}

bool ComponentTexture::IsSafeReference(const AsciiString& reference)
{
    const char* text = reference.c_str();
    // A leading separator or a drive letter names a place outside the mounted data.
    if (text[0] == '/' || text[0] == '\\' || (text[0] != '\0' && text[1] == ':'))
    {
        return false;
    }
    // Only whole path parts are tested: "ui/../a.png" splits into "ui", ".." and "a.png" and is
    // refused at the second.
    const auto& separators = GetPathSeparators();
    for (const AsciiString& part : SplitString(reference, separators.data(), u32(separators.size()), false))
    {
        if (IsDotDot(part))
        {
            return false;
        }
    }
    return true;
}

void ComponentTexture::SetTextOrTexture(const AsciiString& value)
{
    m_textureName.SetValue(value);
}

// Leaves m_loadedName and the geometry alone. A caller that wants the same reference resolved
// again must also empty the name, or LoadTexture returns early, and one that changes what is shown
// must mark the geometry dirty.
void ComponentTexture::ClearTexture()
{
    m_texture = SmartPtr<Texture2D>();
    m_vectorImage.reset();
    // The record belongs to the atlas, so the pointer is dropped before the atlas that may die
    // with it.
    m_atlasRecord = nullptr;
    m_atlas = SmartPtr<TextureAtlas>();
}

void ComponentTexture::LoadTexture()
{
    // Lowered before any return below, so each outcome, failure included, ends the pending
    // request.
    m_bReload = false;
    const AsciiString reference = m_textureName.GetValue().Trim();
    if (reference == m_loadedName)
    {
        return;
    }
    // Dropped before the kinds of reference part ways: the atlas and texture file branches do not
    // touch it, and the success check further down would take an old vector image for the new one.
    m_vectorImage.reset();
    if (reference.Length() == 0)
    {
        // The atlas goes too: its record would otherwise keep mapping the quad into a page no longer shown.
        ClearTexture();
        m_loadedName = AsciiString();
        SetGeometryDirty();
        return;
    }
    // Stored before anything can fail, so a bad reference is tried once, not on every update.
    m_loadedName = reference;
    if (reference == "placeholder")
    {
        ShowPlaceholder();
        return;
    }
    // Only the part before '#' is a path. What follows is a name looked up inside the atlas, so it
    // is not held to the path rules.
    const int hash = reference.Find('#');
    if (!IsSafeReference(hash >= 0 ? reference.Substring(0, hash) : reference))
    {
        DEBUG_LOG("ComponentTexture::LoadTexture> Sorry, '%s' is not a path inside the game's data.",
                  reference.c_str());
        ShowPlaceholder();
        return;
    }
    // The '#' is tested before the suffix, so "icons.atlas#star.svg" is an atlas image and not a
    // vector file.
    if (hash >= 0)
    {
        LoadFromAtlas(reference);
    }
    else if (EndsWith(reference, ".svg"))
    {
        LoadVectorImage(reference);
    }
    else
    {
        // BuildQuad maps through the record whenever there is one, so a record left from an
        // earlier atlas image would show only a piece of this texture.
        m_atlasRecord = nullptr;
        m_atlas = SmartPtr<TextureAtlas>();
        m_texture = Texture2D::Cast(TextureManager::GetInstance().Load(reference.c_str()));
    }
    if (!m_texture && m_vectorImage == nullptr)
    {
        // A missing or damaged image shows the placeholder, so the gap is seen rather than silently empty.
        DEBUG_LOG("ComponentTexture::LoadTexture> Sorry, '%s' did not load; showing the placeholder.",
                  reference.c_str());
        ShowPlaceholder();
        return;
    }
    // The quad's texture coordinates depend on the atlas record.
    SetGeometryDirty();
}

void ComponentTexture::ShowPlaceholder()
{
    // Clearing first also drops the atlas record, so the placeholder is mapped by the plain
    // texture coordinates. The loaded name is kept, which stops a failed reference from being
    // tried again.
    ClearTexture();
    m_texture = UserInterfaceManager::GetInstance()->GetPlaceholderTexture(m_placeholderIndex);
    SetGeometryDirty();
}

void ComponentTexture::LoadFromAtlas(const AsciiString& reference)
{
    // The caller has made sure that '#' is present. For "ui/hud.atlas#button" the index is 12:
    // characters 0 to 11 are the file and the text from 13 on is the image name.
    const int hash = reference.Find('#');
    const AsciiString fileName = reference.Substring(0, hash);
    const AsciiString imageName = reference.Substring(hash + 1);
    // Nulled before the assignment below, which may release the old atlas and its records with it.
    m_atlasRecord = nullptr;
    m_atlas = GetAtlas(fileName);
    if (!m_atlas)
    {
        // A null texture is how failure is reported: LoadTexture sees it and puts up the
        // placeholder. The same holds when the image name is not found.
        m_texture = SmartPtr<Texture2D>();
        return;
    }
    m_atlasRecord = m_atlas->Find(TextureAtlasRecHashType::FromName(imageName));
    if (m_atlasRecord == nullptr)
    {
        DEBUG_LOG("ComponentTexture::LoadFromAtlas> Sorry, no image '%s' in the atlas '%s'.",
                  imageName.c_str(), fileName.c_str());
        m_texture = SmartPtr<Texture2D>();
        return;
    }
    // This is the whole page, which other images may share. BuildQuad narrows the texture
    // coordinates to this image's part of it.
    m_texture = m_atlasRecord->GetTexture();
}

void ComponentTexture::LoadVectorImage(const AsciiString& reference)
{
    m_atlasRecord = nullptr;
    m_atlas = SmartPtr<TextureAtlas>();
    m_texture = SmartPtr<Texture2D>();
    File file(reference.c_str());
    // Stays null when the file does not load, so a missing file and one that yields no document
    // take the same exit below.
    std::unique_ptr<VectorImageDOM::Document> document;
    if (file.Load())
    {
        document =
            SVGParser::ParseSVGText(static_cast<const char*>(file.Data()), file.GetSize(), reference.c_str());
    }
    if (document == nullptr)
    {
        DEBUG_LOG("ComponentTexture: could not load svg file: %s", reference.c_str());
        return;
    }
    SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
    // release() ends the unique_ptr's ownership, so from here on the source holds the document.
    source->SetDocument(document.release(), true);

    Matrix44 view;
    Matrix44 projection;
    UserInterfaceManager::GetInstance()->GetViewProjection(view, projection);
    // Filled before Init, which gets the address of m_camera. It has to be a member because a
    // local would be gone once this method returns.
    m_camera.view = view.ToMatrix43();
    m_camera.projection = projection;

    const Vector2 size(GetWidth() * m_worldScale.x, GetHeight() * m_worldScale.y);
    const Vector3& origin = m_origin.GetValue();
    // The scaled origin is taken off to reach the top-left corner, then half the size is added.
    // With position 100, origin 10, scale 2 and width 50 the size is 100 and the centre 100 - 20 +
    // 50 = 130.
    const Vector3 centre(m_worldPosition.x - origin.x * m_worldScale.x + size.x * 0.5f,
                         m_worldPosition.y - origin.y * m_worldScale.y + size.y * 0.5f, 0.0f);
    m_vectorImage = std::make_unique<VectorImageQuad>();
    // Draw sets position, rotation and scale anew each time, so these are starting values. The
    // height is negated here and in Draw alike; change both together.
    m_vectorImage->Init(SmartPtr<VectorImageRenderer>(source.Get()), centre, Vector2(size.x, -size.y), 0.0f,
                        &m_camera);
}

SmartPtr<TextureAtlas> ComponentTexture::GetAtlas(const AsciiString& fileName)
{
    // The lowered name serves only as the key. The file is opened under the name as written, so
    // the spelling of the first request decides which file is read.
    const std::string key = fileName.ToLower().c_str();
    auto& cache = AtlasCache();
    const auto found = cache.find(key);
    if (found != cache.end())
    {
        // Lock gives null once the last holder has let go. The code then falls through and loads
        // the file afresh.
        SmartPtr<TextureAtlas> alive = found->second.Lock();
        if (alive)
        {
            return alive;
        }
    }
    // LoadTexture has checked its references already, but this method is public and can be called
    // with a name that has not been through that check.
    if (!IsSafeReference(fileName))
    {
        DEBUG_LOG("ComponentTexture::GetAtlas> Sorry, '%s' is not a path inside the game's data.",
                  fileName.c_str());
        return SmartPtr<TextureAtlas>();
    }
    File file(fileName.c_str());
    // An empty name is caught before Open is called. Neither failure is cached, so a later call
    // tries the file again.
    if (fileName.Length() == 0 || !file.Open())
    {
        DEBUG_LOG("ComponentTexture::GetAtlas> Sorry, the atlas file '%s' does not open.", fileName.c_str());
        return SmartPtr<TextureAtlas>();
    }
    SmartPtr<TextureAtlas> atlas = MakeSmartPtr(new TextureAtlas());
    // A damaged file loads no pages (TextureAtlas::Load logs why): no image is found in it, so it is cached
    // like any other and not read again while components hold it.
    atlas->Load(file);
    // Replaces an expired entry too. Only the returned pointer keeps the atlas alive, so the
    // caller must hold it for as long as it uses a record.
    cache[key] = WeakPtr<TextureAtlas>(atlas);
    return atlas;
}

Vector2 ComponentTexture::GetTexCoordPos()
{
    const Vector2& range = m_texCoordRange.GetValue();
    const Vector2& pos = m_texCoordPos.GetValue();
    // With a range of 256 a position of 64 becomes 0.25, so the properties can be written in
    // pixels of the image.
    return Vector2(DivideOrZero(pos.x, range.x), DivideOrZero(pos.y, range.y));
}

Vector2 ComponentTexture::GetTexCoordSize()
{
    const Vector2& range = m_texCoordRange.GetValue();
    const Vector2& size = m_texCoordSize.GetValue();
    return Vector2(DivideOrZero(size.x, range.x), DivideOrZero(size.y, range.y));
}

void ComponentTexture::BuildQuad(ClipHull& hull)
{
    // The base fills in the vertices first; the code below only writes their texture coordinates.
    ComponentVisual::BuildQuad(hull);
    Vector2 p = GetTexCoordPos();
    Vector2 s = GetTexCoordSize();
    if (m_atlasRecord != nullptr)
    {
        const Vector2& uv0 = m_atlasRecord->GetUV0();
        // The extent of the atlas image on its page. If it runs from 0.5 to 0.75, d is 0.25, and a
        // part at 0.5 of size 0.5 becomes 0.5 + 0.5 * 0.25 = 0.625 with size 0.125.
        const Vector2 d(m_atlasRecord->GetUV1().x - uv0.x, m_atlasRecord->GetUV1().y - uv0.y);
        p = Vector2(uv0.x + p.x * d.x, uv0.y + p.y * d.y);
        s = Vector2(s.x * d.x, s.y * d.y);
    }
    DEBUG_ASSERT_MSG(hull.Size() == 4, "result.GetVertexCount() == 4");
    // Corners in the order top-left, top-right, bottom-right, bottom-left. This must match the
    // vertex order of the base's quad, or the image appears twisted or mirrored.
    const float uv[4][2] = {{p.x, p.y}, {p.x + s.x, p.y}, {p.x + s.x, p.y + s.y}, {p.x, p.y + s.y}};
    // Bounded by the hull's size as well, so a hull of fewer than four vertices is not overrun
    // where the assertion does not stop the program.
    for (u32 i = 0; i < 4 && i < hull.Size(); ++i)
    {
        hull[i].u = uv[i][0];
        hull[i].v = uv[i][1];
    }
}

int ComponentTexture::GetBlendMode() const
{
    // Tested first, so switching blending off wins over a translucent world colour.
    if (!m_alphaBlendEnabled.GetValue())
    {
        return 2;
    }
    return m_worldColour.a != 255 ? 1 : 0;
}

void ComponentTexture::Update(float dt)
{
    ComponentVisual::Update(dt);
    // A component that releases its image while disabled resolves it again once enabled.
    if (m_bReload && !(m_clearTextureOnDisable.GetValue() && !IsEnabled()))
    {
        LoadTexture();
        // A new atlas record changes the texture coordinates: rebuild now rather than a frame late.
        if (IsGeometryDirty())
        {
            RebuildClipping();
        }
    }
    // Comes last so that it uses the hull as rebuilt above, with the new texture coordinates.
    BuildDrawList(m_drawList);
}

void ComponentTexture::Draw()
{
    if (!m_bOnScreen || m_worldColour.a == 0 || (!m_texture && m_vectorImage == nullptr))
    {
        return;
    }
    // A raster texture takes precedence; the vector image is drawn only when there is none.
    if (m_texture)
    {
        if (m_drawList.empty())
        {
            return;
        }
        // Opaque in the world colour, an image with an alpha channel still blends; with blending off nothing
        // does.
        const int mode = GetBlendMode();
        const int blend = mode == 1 ? BLENDMODE_BLEND : mode == 2 ? BLENDMODE_OPAQUE : BLENDMODE_AUTO;
        Simple2DSystem::GetInstance()->DrawPrimitives(m_texture, m_drawList.data(), int(m_drawList.size()),
                                                      PRIMITIVE_TRIANGLE_FAN, blend);
        return;
    }
    const Vector3 origin = GetEffectiveOrigin();
    // The centre of the rectangle measured from the origin: width 100 with origin 20 gives 30. The
    // world transform then carries that point to the screen, rotation and scale included.
    const Vector2 anchor(GetWidth() * 0.5f - origin.x, GetHeight() * 0.5f - origin.y);
    const Vector2 position = UIComponentTransform::TransformPoint2(m_worldTransform, anchor);
    const Vector3 scale = m_worldTransform.GetScale();
    m_vectorImage->SetPosition(Vector3(position.x, position.y, 0.0f));
    m_vectorImage->SetRotation(m_worldTransform.GetAngle() * kDegreesToRadians);
    // Recomputed at each draw, so a resized or rescaled component needs no new parse of the file.
    m_vectorImage->SetScale(Vector2(GetWidth() * scale.x, -(GetHeight() * scale.y)));
    m_vectorImage->Draw();
}

Component* ComponentTexture::Clone()
{
    Component* copy = ComponentVisual::Clone();
    ComponentTexture* texture = copy != nullptr ? copy->Cast<ComponentTexture>() : nullptr;
    if (texture == nullptr)
    {
        return copy;
    }
    texture->m_placeholderIndex = m_placeholderIndex;
    // The record can be shared as a bare pointer because the copy also holds the atlas that owns
    // it.
    texture->m_texture = m_texture;
    texture->m_atlas = m_atlas;
    texture->m_atlasRecord = m_atlasRecord;
    // A vector image is rasterised for one component's place on screen: the copy makes its own.
    texture->m_loadedName = m_vectorImage != nullptr ? AsciiString() : m_loadedName;
    return copy;
}

AsciiString ComponentTexture::DumpTree()
{
    AsciiString extra("Texture Object Loaded: ");
    // Looks at the raster texture only, so a component showing a vector image reports "false".
    extra += m_texture ? "true" : "false";
    extra += ",\n  AbsolutePosition: ";
    extra += UIPropertyType::ValueToString<Vector3>(m_worldPosition);
    extra += ",\n  AbsoluteColour: ";
    const Colour& c = m_worldColour;
    const std::string colour = std::to_string(int(c.r)) + "," + std::to_string(int(c.g)) + "," +
                               std::to_string(int(c.b)) + "," + std::to_string(int(c.a));
    extra += colour.c_str();
    extra += ",\n";
    AsciiString out;
    AppendDumpTree(out, extra.c_str());
    return out;
}

void ComponentTexture::OnFinishedLoading()
{
    ComponentVisual::OnFinishedLoading();
    if (m_loadTextureOnLoad.GetValue())
    {
        // Runs even when the component is disabled with "clearTextureOnDisable" set, since only
        // Update makes that test. It lowers the reload flag, so the next update does not resolve
        // the reference a second time.
        LoadTexture();
    }
}

void ComponentTexture::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    // Changes made before initialisation need no handling here: the reload flag has been raised
    // since construction.
    if (!IsInitialised())
    {
        return;
    }
    if (m_enabledProperty == entry && m_clearTextureOnDisable.GetValue() && !IsEnabled())
    {
        ClearTexture();
        // Forgotten, so that the reference resolves again when the component is enabled.
        m_loadedName = AsciiString();
        // Raised while the component is still disabled; Update leaves it waiting until "enabled"
        // is true again.
        m_bReload = true;
    }
    if (m_textureName == entry)
    {
        // Only marks the work, so several changes before the next update cost one load, of the
        // last value.
        m_bReload = true;
    }
    if (m_texCoordPos == entry || m_texCoordSize == entry || m_texCoordRange == entry)
    {
        // These change which part of the image is shown and not the image itself, so the quad is
        // rebuilt without a reload.
        SetGeometryDirty();
    }
}
} // namespace Vellum
