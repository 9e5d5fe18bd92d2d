// SVG files as textures: XML, then the document, then one render at the document's size.
#include "engine/texture/fileformats/svgtexturereader.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"

namespace Vellum
{
namespace
{
// Texture files of the other formats start with binary headers; only text starting like XML (after
// white space or a byte-order mark) or the engine's binary XML is worth handing to the XML parser, which
// would otherwise log a parse error for every such file.
bool LooksLikeXml(const u8* data, u32 size)
{
    u32 i = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
    {
        i = 3;
    }
    while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
    {
        ++i;
    }
    if (i < size && data[i] == '<')
    {
        return true;
    }
    return size >= 5 && data[0] == 'b' && data[1] == 'x' && data[2] == 'm' && data[3] == 'l';
}
} // namespace

SVGTextureLayerData::SVGTextureLayerData(const SmartPtr<VectorImageRenderer>& renderer) : m_renderer(renderer)
{
    // The document's own size is known to the AGG renderer the reader makes; any other renderer gets the
    // one-pixel fallback below.
    const AggImageSource* source = dynamic_cast<const AggImageSource*>(renderer.Get());
    VellumRectangleT<float> bounds(0.0f, 0.0f, 0.0f, 0.0f);
    if (source != nullptr && source->GetDocument() != nullptr)
    {
        bounds = source->GetDocument()->GetBounds();
    }
    RenderParams params;
    if (!VectorImageRenderer::ImageSizeFromExtent(double(bounds.right) - bounds.left,
                                                  double(bounds.bottom) - bounds.top, params.width, params.height,
                                                  "SVGTextureLayerData"))
    {
        // Something the texture can still be made of: one transparent pixel.
        params.width = 1;
        params.height = 1;
        source = nullptr;
    }
    // Every renderer's ReleaseLayerData deletes what it is given, so the destructor may hand either image back.
    m_image = source != nullptr ? m_renderer->Render(params) : AggImageSource().Render(params);
    m_info = m_image->m_info;
}

SVGTextureLayerData::~SVGTextureLayerData()
{
    if (m_renderer != nullptr)
    {
        m_renderer->ReleaseLayerData(m_image);
    }
    else
    {
        delete m_image;
    }
}

const u8* SVGTextureLayerData::GetLayer(u32 layer, u32 mipMap, u32& layerSize)
{
    return m_image->GetLayer(layer, mipMap, layerSize);
}

TextureData* ReadSVGTexture(const u8* data, u32 size)
{
    if (data == nullptr || !LooksLikeXml(data, size))
    {
        return nullptr;
    }
    XmlDocument xml;
    if (!xml.LoadFromMemory(data, size))
    {
        return nullptr;
    }
    std::unique_ptr<VectorImageDOM::Document> document = SVGParser::ParseSVG(xml.RootElement());
    if (document == nullptr)
    {
        return nullptr;
    }
    SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
    source->SetDocument(document.release(), true);
    return new SVGTextureLayerData(SmartPtr<VectorImageRenderer>(source.Get()));
}
} // namespace Vellum
