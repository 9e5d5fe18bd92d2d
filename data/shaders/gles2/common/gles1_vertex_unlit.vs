// Unlit, textured geometry tinted by its vertex colour: the engine's default mesh and primitive program.
// Matrices arrive row-major for row vectors, so GLSL sees them transposed and multiplies matrix * vector.
attribute highp vec3 IN_position;
attribute mediump vec2 IN_uv;
attribute mediump vec4 IN_vertexcolour;

uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;
uniform highp mat4 texturematrix;
uniform mediump vec4 displaycolour;

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;

void main()
{
    // Vertex and display colours are 0 to 255 per channel.
    v_colour = (IN_vertexcolour / 255.0) * (displaycolour / 255.0);
    v_uv = (texturematrix * vec4(IN_uv, 0.0, 1.0)).xy;
    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));
}
