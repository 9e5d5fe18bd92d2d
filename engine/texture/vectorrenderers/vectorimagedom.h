// The vector image model in one include: the document with its nodes, styles, paints and gradients, the
// path recorder and the sinks that rasterisers implement.
//
// Building: construct a Document, create nodes with new (each registers with the document, which owns it),
// fill their fields and styles, add them to groups, register ids and gradients, set the view box, then
// resolve the paints of every reachable node (Style::ResolvePaints). After that the document is only read:
// GetBounds gives the image's extent and Render describes it to an IRenderSink, starting from a
// RenderContext whose transform maps the image to pixels.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_document.h"
#include "engine/texture/vectorrenderers/vectorimagedom_ellipse.h"
#include "engine/texture/vectorrenderers/vectorimagedom_geometrygroup.h"
#include "engine/texture/vectorrenderers/vectorimagedom_gradient.h"
#include "engine/texture/vectorrenderers/vectorimagedom_line.h"
#include "engine/texture/vectorrenderers/vectorimagedom_path.h"
#include "engine/texture/vectorrenderers/vectorimagedom_pathdata.h"
#include "engine/texture/vectorrenderers/vectorimagedom_polygon.h"
#include "engine/texture/vectorrenderers/vectorimagedom_polyline.h"
#include "engine/texture/vectorrenderers/vectorimagedom_rect.h"
#include "engine/texture/vectorrenderers/vectorimagedom_rendersink.h"
#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"
#include "engine/texture/vectorrenderers/vectorimagedom_use.h"
