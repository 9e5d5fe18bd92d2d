// Mesh parts without lighting or texture: the vertex colour (0 to 255 per channel) scaled by the display
// colour. Matrices arrive row-major for row vectors, so GLSL sees them transposed.
attribute highp vec3 IN_position;
attribute mediump vec4 IN_vertexcolour;

uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;
uniform mediump vec4 displaycolour;

varying lowp vec4 v_colour;

void main()
{
    v_colour = (IN_vertexcolour / 255.0) * (displaycolour / 255.0);
    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));
}
