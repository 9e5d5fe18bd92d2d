// The 2D batch renderer's quads with their colour in every vertex, so that quads of different colours are
// drawn together: position, texture coordinates and a colour of 0 to 255 per channel.
attribute highp vec3 IN_position;
attribute mediump vec2 IN_uv;
attribute mediump vec4 IN_vertexcolour;

uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;

varying mediump vec2 v_uv;
varying mediump vec4 v_colour;

void main()
{
    v_uv = IN_uv;
    v_colour = IN_vertexcolour / 255.0;
    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));
}
