// The 2D batch renderer's quads: position and texture coordinates only; the whole quad takes the display
// colour.
attribute highp vec3 IN_position;
attribute mediump vec2 IN_uv;

uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;

varying mediump vec2 v_uv;

void main()
{
    v_uv = IN_uv;
    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));
}
