// Mesh parts without lighting: carries the texture coordinate and the vertex colour (0 to 255 per channel,
// scaled by the display colour) to the fragment stage. Matrices arrive row-major for row vectors, so GLSL sees
// them transposed and multiplies matrix * vector.
attribute highp vec3 IN_position;
attribute mediump vec2 IN_uv;
attribute mediump vec4 IN_vertexcolour;

uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;
uniform mediump vec4 displaycolour;

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;

void main()
{
    v_colour = (IN_vertexcolour / 255.0) * (displaycolour / 255.0);
    v_uv = IN_uv;
    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));
}
