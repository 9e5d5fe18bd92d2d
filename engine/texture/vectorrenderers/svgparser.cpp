// The SVG document parser: element dispatch, structure elements, shapes, gradients and paint resolution.
#include "engine/texture/vectorrenderers/svgparser.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/svgattributevalues.h"
#include "engine/tinyxml/xmlfile.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <deque>
#include <strings.h>
#include <unordered_set>

namespace Vellum::SVGParser
{
namespace
{
using namespace VectorImageDOM;

// Elements nested deeper than this are skipped: the model's walks stop at the same depth.
constexpr int kMaxElementDepth = int(RenderWalk::kMaxDepth);

// TinyXML's Row and Column already count from 1.
int LineOf(const TiXmlElement* element)
{
    return element->Row();
}

int ColumnOf(const TiXmlElement* element)
{
    return element->Column();
}

// The document's name for use in reports. It falls back to an empty string, because the result
// goes straight into "%s" and must not be null.
const char* DocumentName(const TiXmlElement* element)
{
    const TiXmlDocument* document = element->GetDocument();
    return document != nullptr && document->Value() != nullptr ? document->Value() : "";
}

// A comparison with NaN is false, so NaN is refused together with infinity and values such as
// 1e39. Testing the double first matters because converting one outside the float range is
// undefined.
bool IsFiniteFloat(double value)
{
    return std::fabs(value) <= double(FLT_MAX);
}

// A float attribute read from the start of its value; a missing, unreadable or non-finite value keeps out.
void ReadFloatAttribute(const TiXmlElement* element, const char* name, float& out)
{
    double value = 0.0;
    // Callers set their default before the call and rely on it staying in place. Unlike
    // ParseNumber, nothing here treats '%' specially, so "50%" is read as 50.
    if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS)
    {
        return;
    }
    if (!IsFiniteFloat(value))
    {
        DEBUG_WARNING("SVGParser::ReadFloatAttribute> %s(%i:%i): '%s' of '%s' is not a finite number; ignored",
                      DocumentName(element), LineOf(element), ColumnOf(element), name, element->Value());
        return;
    }
    out = float(value);
}

// Meant for sums and differences of coordinates that are finite one by one but may overflow
// together, as 3e38 + 3e38 does.
bool AllFinite(std::initializer_list<float> values)
{
    for (const float v : values)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Walks the XML tree and builds the model in m_document. ParseChildren calls ParseElement, which
// calls one method per element kind, and groups lead back to ParseChildren. ResolvePaints has to
// come after the whole tree. Nodes are created with new and nothing here deletes them.
class Reader
{
public:
    explicit Reader(Document& document) : m_document(document) {}

    void ParseChildren(const TiXmlElement* element, GeometryGroup* parent, int depth);
    void ParsePresentationAttributes(const TiXmlElement* element, IRenderable& node);
    void ParseStyleAttribute(const TiXmlElement* element, IRenderable& node);
    // Shapes: id, then attributes, then "style" (so "style" wins).
    void ParseShapeAttributes(const TiXmlElement* element, IRenderable& node)
    {
        ParseId(element, node);
        ParsePresentationAttributes(element, node);
        ParseStyleAttribute(element, node);
    }
    void ResolvePaints();

private:
    void ParseElement(const TiXmlElement* element, GeometryGroup* parent, int depth);
    void ParseId(const TiXmlElement* element, IRenderable& node);
    void Add(GeometryGroup* parent, IRenderable* node) { parent->AddChild(RenderableReference(node, false)); }

    void ParseGroup(const TiXmlElement* element, GeometryGroup* parent, int depth);
    void ParseUse(const TiXmlElement* element, GeometryGroup* parent);
    void ParseDefs(const TiXmlElement* element, int depth);
    void ParsePath(const TiXmlElement* element, GeometryGroup* parent);
    void ParseRect(const TiXmlElement* element, GeometryGroup* parent);
    void ParseCircle(const TiXmlElement* element, GeometryGroup* parent);
    void ParseEllipse(const TiXmlElement* element, GeometryGroup* parent);
    // Circles and ellipses: a negative radius is reported, a zero one adds nothing.
    void AddEllipse(const TiXmlElement* element, GeometryGroup* parent, Vector2 centre, Vector2 radii);
    void ParseLine(const TiXmlElement* element, GeometryGroup* parent);
    void ParsePoints(const TiXmlElement* element, Polyline* node);
    void ParseGradient(const TiXmlElement* element, u32 gradientType);
    void ParseGradientCommon(const TiXmlElement* element, ComplexPaintMethod& gradient, bool& stored);
    void RefuseNonFinite(const TiXmlElement* element)
    {
        DEBUG_WARNING("SVGParser::ReadShape> %s(%i:%i): the '%s' element's geometry does not fit a float; skipped",
                      DocumentName(element), LineOf(element), ColumnOf(element), element->Value());
    }

    // Only a reference: the document must outlive the reader. Nodes, ids and gradients all go into
    // this one document.
    Document& m_document;
};

// depth belongs to element itself: 0 for the root, one more for each level below. Only child
// elements are visited; text and comments between them are passed over.
void Reader::ParseChildren(const TiXmlElement* element, GeometryGroup* parent, int depth)
{
    // The element at the limit has already been built; only its children are left out. The check
    // also bounds the recursion, so deeply nested input cannot exhaust the stack.
    if (depth >= kMaxElementDepth)
    {
        DEBUG_WARNING("SVGParser::ParseChildren> %s(%i:%i): elements nested deeper than %i levels are skipped",
                      DocumentName(element), LineOf(element), ColumnOf(element), kMaxElementDepth);
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        ParseElement(child, parent, depth + 1);
    }
}

// Chooses the reader by the element's name, in exact case. An unknown name is skipped silently
// with all its children. Gradients get no parent because they go to the document by id, so they
// may stand anywhere, not just in "defs".
void Reader::ParseElement(const TiXmlElement* element, GeometryGroup* parent, int depth)
{
    const char* name = element->Value();
    if (std::strcmp(name, "path") == 0)
        ParsePath(element, parent);
    else if (std::strcmp(name, "rect") == 0)
        ParseRect(element, parent);
    else if (std::strcmp(name, "circle") == 0)
        ParseCircle(element, parent);
    else if (std::strcmp(name, "ellipse") == 0)
        ParseEllipse(element, parent);
    else if (std::strcmp(name, "line") == 0)
        ParseLine(element, parent);
    else if (std::strcmp(name, "polyline") == 0)
    {
        // The node joins its parent before its points are read, so an element without usable
        // points still exists and its id can be used.
        Polyline* node = new Polyline(m_document);
        Add(parent, node);
        ParsePoints(element, node);
    }
    else if (std::strcmp(name, "polygon") == 0)
    {
        Polygon* node = new Polygon(m_document);
        Add(parent, node);
        ParsePoints(element, node);
    }
    else if (std::strcmp(name, "g") == 0)
        ParseGroup(element, parent, depth);
    else if (std::strcmp(name, "use") == 0)
        ParseUse(element, parent);
    else if (std::strcmp(name, "defs") == 0)
        ParseDefs(element, depth);
    else if (std::strcmp(name, "symbol") == 0)
        DEBUG_PANIC("Not implemented");
    else if (std::strcmp(name, "svg") == 0)
        DEBUG_PANIC("Didn't expect to find an SVG document within another SVG, this seems wrong");
    else if (std::strcmp(name, "linearGradient") == 0)
        ParseGradient(element, GT_LINEAR);
    else if (std::strcmp(name, "radialGradient") == 0)
        ParseGradient(element, GT_RADIAL);
}

// Registers the node under its id for "use". A missing or empty id registers nothing. Elements
// that a shape reader rejects do not get this far, so their ids stay unknown.
void Reader::ParseId(const TiXmlElement* element, IRenderable& node)
{
    const char* id = element->Attribute("id");
    if (id != nullptr && id[0] != '\0')
    {
        m_document.SetReference(AsciiString(id), &node);
    }
}

// Offers each attribute to the style table, which ignores names it does not know, such as "id" or
// "d". "transform" is handled here alone, so a transform written inside "style" has no effect.
void Reader::ParsePresentationAttributes(const TiXmlElement* element, IRenderable& node)
{
    Style& style = node.GetStyle();
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        if (ApplyStyleProperty(attribute->Name(), attribute->Value(), style) == 0 &&
            std::strcmp(attribute->Name(), "transform") == 0)
        {
            Matrix32 transform = Matrix32::Identity();
            // A list that fails part way is dropped entirely, although ParseTransform leaves the
            // functions read so far in the local matrix.
            if (ParseTransform(attribute->Value(), transform))
            {
                style.transform.Set(transform);
            }
        }
    }
}

void Reader::ParseStyleAttribute(const TiXmlElement* element, IRenderable& node)
{
    const char* text = element->Attribute("style");
    if (text == nullptr || text[0] == '\0')
    {
        return;
    }
    Style& style = node.GetStyle();
    // A named variable is needed, since the template overload takes the function by non-const
    // reference. The return value is dropped, so unknown names in "style" are ignored.
    auto apply = [&style](const char* name, const char* value) { ApplyStyleProperty(name, value, style); };
    ParseStyleDeclarations(text, -1, apply);
}

void Reader::ParseGroup(const TiXmlElement* element, GeometryGroup* parent, int depth)
{
    GeometryGroup* group = new GeometryGroup(m_document);
    Add(parent, group);
    // The id is registered before the children are read, so a "use" inside the group can name the
    // group itself. ResolvePaints has to cope with such a cycle.
    ParseId(element, *group);
    // The order is the reverse of ParseShapeAttributes: for groups, attributes come last and win
    // over "style" when both set the same property.
    ParseStyleAttribute(element, *group);
    ParsePresentationAttributes(element, *group);
    ParseChildren(element, group, depth);
}

// Wraps the referenced node in a new group. The group carries the id, style and position of this
// "use", so the shared node stays unchanged for other uses.
void Reader::ParseUse(const TiXmlElement* element, GeometryGroup* parent)
{
    const char* href = element->Attribute("xlink:href");
    if (href == nullptr)
    {
        return;
    }
    if (href[0] != '#')
    {
        DEBUG_ASSERT_MSG(href == NULL,
                         "the 'xlink:href' attribute at 'line: %i, column: %i' seems to reference an external "
                         "document. This is currently unsupported",
                         LineOf(element), ColumnOf(element));
        return;
    }
    GeometryGroup* group = new GeometryGroup(m_document);
    Add(parent, group);
    // The '#' is skipped to get the plain id that ParseId registers.
    group->AddChild(m_document.GetReference(AsciiString(href + 1)));
    ParseId(element, *group);
    ParseStyleAttribute(element, *group);
    ParsePresentationAttributes(element, *group);
    float x = 0.0f;
    float y = 0.0f;
    ReadFloatAttribute(element, "x", x);
    ReadFloatAttribute(element, "y", y);
    Matrix32 placement(1.0f, 0.0f, 0.0f, 1.0f, x, y);
    Style& style = group->GetStyle();
    // The "transform" attribute was stored by ParsePresentationAttributes above. It must be
    // combined into placement here, because the Set below replaces it.
    if (style.transform.IsSet())
    {
        placement.Multiply(style.transform.value);
    }
    // Set even when x and y are both 0 or absent, so a "use" group has a transform in each case.
    style.transform.Set(placement);
}

void Reader::ParseDefs(const TiXmlElement* element, int depth)
{
    // Built and registered by id (usable through "use" and paints) but never drawn in place.
    GeometryGroup* group = new GeometryGroup(m_document);
    // The group is not added to any parent, which keeps its content out of the drawing.
    ParseId(element, *group);
    ParseStyleAttribute(element, *group);
    ParsePresentationAttributes(element, *group);
    // Reading the children still matters: it registers their ids and stores their gradients.
    ParseChildren(element, group, depth);
    // Empties the group once its content is registered. A "use" that names the "defs" element
    // itself therefore finds a group without children.
    group->ClearChildren();
}

void Reader::ParsePath(const TiXmlElement* element, GeometryGroup* parent)
{
    const char* data = element->Attribute("d");
    // A path without data creates no node, so its id is not registered either.
    if (data == nullptr || data[0] == '\0')
    {
        return;
    }
    Path* path = new Path(m_document);
    Add(parent, path);
    ParseShapeAttributes(element, *path);
    ParsePathData(data, path->data, LineOf(element), ColumnOf(element));
}

// Reads all values first and creates the node only when the geometry is usable; each early return
// leaves the model untouched. An absent width or height stays 0 and so adds nothing.
void Reader::ParseRect(const TiXmlElement* element, GeometryGroup* parent)
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    ReadFloatAttribute(element, "x", x);
    ReadFloatAttribute(element, "y", y);
    ReadFloatAttribute(element, "width", width);
    ReadFloatAttribute(element, "height", height);
    ReadFloatAttribute(element, "rx", rx);
    ReadFloatAttribute(element, "ry", ry);
    if (width < 0.0f || height < 0.0f)
    {
        DEBUG_PANIC("%s(%i:%i): Failed to parse SVG due to '%s' element having a negative 'width' or 'height'",
                    DocumentName(element), LineOf(element), ColumnOf(element), element->Value());
        return;
    }
    // An empty rectangle is not an error in SVG, it just draws nothing, so it is dropped without a
    // report.
    if (width == 0.0f || height == 0.0f)
    {
        return;
    }
    // Each value is finite by itself, but the far edges may not be: x = 3e38 with width = 3e38
    // overflows.
    if (!AllFinite({x + width, y + height}))
    {
        RefuseNonFinite(element);
        return;
    }
    Rect* rect = new Rect(m_document);
    Add(parent, rect);
    // Stored as two corners, not as a size: x = 10 with width = 30 gives 10 and 40.
    rect->rect = VellumRectangleT<float>(x, y, x + width, y + height);
    rect->cornerRadii = Vector2(rx, ry);
    ParseShapeAttributes(element, *rect);
}

// A circle is an ellipse with two equal radii, so AddEllipse does the checks and builds the node
// for both.
void Reader::ParseCircle(const TiXmlElement* element, GeometryGroup* parent)
{
    float cx = 0.0f;
    float cy = 0.0f;
    float r = 0.0f;
    ReadFloatAttribute(element, "cx", cx);
    ReadFloatAttribute(element, "cy", cy);
    ReadFloatAttribute(element, "r", r);
    AddEllipse(element, parent, Vector2(cx, cy), Vector2(r, r));
}

void Reader::ParseEllipse(const TiXmlElement* element, GeometryGroup* parent)
{
    float cx = 0.0f;
    float cy = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    ReadFloatAttribute(element, "cx", cx);
    ReadFloatAttribute(element, "cy", cy);
    ReadFloatAttribute(element, "rx", rx);
    ReadFloatAttribute(element, "ry", ry);
    AddEllipse(element, parent, Vector2(cx, cy), Vector2(rx, ry));
}

void Reader::AddEllipse(const TiXmlElement* element, GeometryGroup* parent, Vector2 centre, Vector2 radii)
{
    if (radii.x < 0.0f || radii.y < 0.0f)
    {
        DEBUG_PANIC("%s(%i:%i): Failed to parse SVG due to '%s' element having a negative 'radius'",
                    DocumentName(element), LineOf(element), ColumnOf(element), element->Value());
        return;
    }
    if (radii.x == 0.0f || radii.y == 0.0f)
    {
        return;
    }
    // All four outermost points are tested, since an overflow may happen on one side only: centre
    // 3e38 with radius 1e38 is finite to the left but not to the right.
    if (!AllFinite({centre.x - radii.x, centre.x + radii.x, centre.y - radii.y, centre.y + radii.y}))
    {
        RefuseNonFinite(element);
        return;
    }
    Ellipse* ellipse = new Ellipse(m_document);
    Add(parent, ellipse);
    ellipse->centre = centre;
    ellipse->radii = radii;
    ParseShapeAttributes(element, *ellipse);
}

// Needs no overflow check, because the end points are stored as read and nothing is added to them.
// A line of zero length is kept as well.
void Reader::ParseLine(const TiXmlElement* element, GeometryGroup* parent)
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    ReadFloatAttribute(element, "x1", x1);
    ReadFloatAttribute(element, "y1", y1);
    ReadFloatAttribute(element, "x2", x2);
    ReadFloatAttribute(element, "y2", y2);
    Line* line = new Line(m_document);
    Add(parent, line);
    line->start = Vector2(x1, y1);
    line->end = Vector2(x2, y2);
    ParseShapeAttributes(element, *line);
}

void Reader::ParsePoints(const TiXmlElement* element, Polyline* node)
{
    // Comes before the points, so the id and style are set even when "points" is absent and the
    // method returns early.
    ParseShapeAttributes(element, *node);
    const char* text = element->Attribute("points");
    if (text == nullptr)
    {
        return;
    }
    // Pairs of numbers separated by spaces and at most one comma; the first text that is not a number ends
    // the list (an unpaired last value is dropped).
    auto skipSeparator = [](const char*& p) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (*p == ',')
            ++p;
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
    };
    // Reads one number and advances p past it. On failure p and out stay as they were, and the
    // caller's loop ends.
    auto readNumber = [](const char*& p, float& out) {
        float value = 0.0f;
        if (!ParseNumber(p, value))
            return false;
        // ParseNumber does not say where the number ended: step over it the way it reads.
        char* end = nullptr;
        // ParseNumber has already accepted the text, so this second reading finds a number and p
        // moves forward, which the loop needs in order to end.
        std::strtod(p, &end);
        p = end;
        out = value;
        return true;
    };
    const char* p = text;
    skipSeparator(p);
    while (*p != '\0')
    {
        float x = 0.0f;
        float y = 0.0f;
        if (!readNumber(p, x))
            break;
        skipSeparator(p);
        if (!readNumber(p, y))
            break;
        skipSeparator(p);
        // Reached only when both numbers were read: "0,0 10,10 5" gives two points, and the last 5
        // is dropped.
        node->points.push_back(Vector2(x, y));
    }
    // Has to follow the last push_back, so that the complete list of points is taken into account.
    node->UpdateBounds();
}

void Reader::ParseGradient(const TiXmlElement* element, u32 gradientType)
{
    // Owned here until the document takes it; a gradient without an id can never be referenced and is
    // dropped.
    std::unique_ptr<ComplexPaintMethod> gradient = std::make_unique<ComplexPaintMethod>();
    gradient->gradientType = gradientType;
    bool stored = false;
    // May hand the document a raw pointer to this object before the geometry below is filled in.
    // That works because the same object is completed afterwards, not a copy.
    ParseGradientCommon(element, *gradient, stored);
    // The layout depends on the type: x1, y1, x2, y2 for a linear gradient and cx, cy, r, fx, fy
    // for a radial one.
    float* g = gradient->geometry;
    // An absent attribute keeps the default already in out, but one that is present and unreadable
    // sets it to 0. Percentages become fractions, so "50%" gives 0.5.
    auto number = [element](const char* name, float& out) {
        if (const char* value = element->Attribute(name))
        {
            ParseNumber(value, out);
        }
    };
    if (gradientType == GT_LINEAR)
    {
        // The defaults run from (0, 0) to (1, 0), that is from left to right across the whole box
        // when the units are those of the bounding box.
        g[0] = 0.0f;
        g[1] = 0.0f;
        g[2] = 1.0f;
        g[3] = 0.0f;
        number("x1", g[0]);
        number("y1", g[1]);
        number("x2", g[2]);
        number("y2", g[3]);
    }
    else
    {
        g[0] = 0.5f;
        g[1] = 0.5f;
        g[2] = 0.5f;
        number("cx", g[0]);
        number("cy", g[1]);
        number("r", g[2]);
        // The focal point defaults to the centre, so it must be copied after cx and cy are read
        // and before fx and fy: cx="0.3" without an fx gives 0.3 for both.
        g[3] = g[0];
        g[4] = g[1];
        number("fx", g[3]);
        number("fy", g[4]);
    }
    if (stored)
    {
        // Without this the unique_ptr would delete the gradient on return while the document still
        // points to it. When it was not stored, that deletion is what is wanted.
        gradient.release(); // the document owns it
    }
}

// Reads what both gradient kinds share. stored is set to true once the document holds the pointer
// and is otherwise left alone; ParseGradient relies on it to decide who frees the gradient.
void Reader::ParseGradientCommon(const TiXmlElement* element, ComplexPaintMethod& gradient, bool& stored)
{
    for (const TiXmlElement* stopElement = element->FirstChildElement(); stopElement != nullptr;
         stopElement = stopElement->NextSiblingElement())
    {
        if (std::strcmp(stopElement->Value(), "stop") != 0)
        {
            continue;
        }
        // A stop starts as opaque white. If no offset is given, the large negative start value
        // remains, which StopPosition limits to -100000, ahead of the first table entry.
        ComplexPaintMethod::ColourStop stop{-1.0e38f, Colour(255, 255, 255, 255)};
        for (const TiXmlAttribute* attribute = stopElement->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            // Attributes are applied in the order written, with "style" as one of them, so when
            // both set the same property the later one wins.
            if (std::strcmp(attribute->Name(), "style") == 0)
            {
                auto apply = [&stop](const char* name, const char* value) { ApplyStopProperty(name, value, stop); };
                ParseStyleDeclarations(attribute->Value(), -1, apply);
            }
            else
            {
                ApplyStopProperty(attribute->Name(), attribute->Value(), stop);
            }
        }
        // Stops stay in document order. BuildGradientColourTable does not sort them either.
        gradient.stops.push_back(stop);
    }
    if (const char* id = element->Attribute("id"))
    {
        m_document.SetComplexPaintMethod(AsciiString(id), &gradient);
        stored = true;
    }
    // A missing or unknown value keeps what a new ComplexPaintMethod starts with. The same holds
    // for spreadMethod below.
    if (const char* units = element->Attribute("gradientUnits"))
    {
        if (strcasecmp(units, "objectBoundingBox") == 0)
            gradient.gradientUnits = GU_OBJECT_BOUNDING_BOX;
        else if (strcasecmp(units, "userSpaceOnUse") == 0)
            gradient.gradientUnits = GU_USER_SPACE_ON_USE;
    }
    if (const char* spread = element->Attribute("spreadMethod"))
    {
        if (strcasecmp(spread, "pad") == 0)
            gradient.spreadMethod = SM_PAD;
        else if (strcasecmp(spread, "reflect") == 0)
            gradient.spreadMethod = SM_REFLECT;
        else if (strcasecmp(spread, "repeat") == 0)
            gradient.spreadMethod = SM_REPEAT;
    }
    // Covers a missing attribute. When ParseTransform fails, the functions read before the failure
    // stay in effect, because its result is not checked here.
    gradient.gradientTransform = Matrix32::Identity();
    if (const char* transform = element->Attribute("gradientTransform"))
    {
        ParseTransform(transform, gradient.gradientTransform);
    }
    if (const char* href = element->Attribute("xlink:href"))
    {
        const char* attrib = href;
        // Leading spaces are accepted here, whereas ParseUse wants the '#' as the very first
        // character.
        while (*attrib == ' ' || *attrib == '\t' || *attrib == '\n' || *attrib == '\r')
            ++attrib;
        if (*attrib == '#')
        {
            // Only the id of the other gradient is noted, without looking it up, so that gradient
            // may come later in the document.
            gradient.href = attrib + 1;
        }
        else
        {
            DEBUG_ASSERT_MSG(*attrib == '#',
                             "the 'xlink:href' attribute at 'line: %i, column: %i' seems to reference an external "
                             "document. This is currently unsupported",
                             LineOf(element), ColumnOf(element));
        }
    }
}

// Must run after all elements are read, since a paint may name a gradient that stands after the
// shape using it.
void Reader::ResolvePaints()
{
    // Breadth first over the groups reachable from the document; a group met again (a "use" cycle, or a
    // group used twice) is not visited again.
    std::deque<const GeometryGroup*> pending{&m_document};
    // The document is entered from the start, so a reference leading back to it does not queue it
    // again.
    std::unordered_set<const IRenderable*> visited{&m_document};
    while (!pending.empty())
    {
        const GeometryGroup* group = pending.front();
        pending.pop_front();
        for (const RenderableReference& child : group->GetChildren())
        {
            IRenderable* node = child.Get();
            // A reference may have no node behind it, so it has to be tested before use.
            if (node == nullptr)
            {
                continue;
            }
            // Done before the visited test, so a node reached by several references is resolved
            // each time. Only the descent into its children is limited to once.
            node->GetStyle().ResolvePaints(m_document);
            // The type is tested first, so only groups enter visited and the cast below is valid.
            // insert reports true just the first time, which is what ends a cycle.
            if (node->IsType(RT_GEOMETRY_GROUP) && visited.insert(node).second)
            {
                pending.push_back(static_cast<const GeometryGroup*>(node));
            }
        }
    }
}
} // namespace

// Sets the default style, reads the children, then the root's own attributes and viewBox, and
// resolves paints last. A null root or one not named "svg" gives null and a panic report.
std::unique_ptr<Document> ParseSVG(const TiXmlElement* root)
{
    if (root == nullptr || std::strcmp(root->Value(), "svg") != 0)
    {
        DEBUG_PANIC("ParseSVG error: Not an svg document!");
        return nullptr;
    }
    std::unique_ptr<Document> document = std::make_unique<Document>();
    Style& style = document->GetStyle();
    // The defaults, a stroke width of 1 and no stroke, are set before the root's attributes are
    // read, so that those can replace them.
    style.strokeWidth.Set(1.0f);
    PaintMethod noStroke;
    noStroke.type = PT_NONE;
    style.stroke.Set(noStroke);

    Reader reader(*document);
    reader.ParseChildren(root, document.get(), 0);
    reader.ParsePresentationAttributes(root, *document);
    // After the attributes, so "style" wins on the root as it does on shapes.
    reader.ParseStyleAttribute(root, *document);
    float viewBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A missing or incomplete viewBox returns false without a report, and none is set on the
    // document.
    if (ParseViewBox(root->Attribute("viewBox"), viewBox))
    {
        // The four numbers are finite here, but the right and bottom edges are sums that may still
        // overflow.
        if (AllFinite({viewBox[0] + viewBox[2], viewBox[1] + viewBox[3]}))
        {
            document->SetViewBox(viewBox[0], viewBox[1], viewBox[2], viewBox[3]);
        }
        else
        {
            DEBUG_WARNING("SVGParser::ParseSVG> The viewBox does not fit a float; the content's bounds are used");
        }
    }
    reader.ResolvePaints();
    return document;
}

// Parses the bytes as XML and passes the root on. xml is destroyed on return, so the returned
// document must not keep pointers into its text.
std::unique_ptr<Document> ParseSVGText(const char* bytes, u32 length, const char* sourceName)
{
    TiXmlDocument xml(sourceName != nullptr ? sourceName : "");
    // The null test comes first, so the loader is not called without data. A failure is only
    // logged, and the caller has to handle the null result.
    if (bytes == nullptr || !XmlLoadFromMemory(xml, bytes, length))
    {
        DEBUG_LOG("SVGParser::ParseSVGText> '%s' is not readable XML: %s", sourceName != nullptr ? sourceName : "",
                  xml.ErrorDesc() != nullptr ? xml.ErrorDesc() : "no data");
        return nullptr;
    }
    // The root may be null when the XML has no element; ParseSVG checks for that.
    return ParseSVG(xml.RootElement());
}
} // namespace Vellum::SVGParser
