// The material's diffuse map times the vertex colour, the material's tint (0 to 255 per channel) and its
// brightness factor.
precision mediump float;

uniform sampler2D DiffuseMap;
uniform mediump vec4 Tint;
uniform mediump float Brightness;

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;

void main()
{
    gl_FragColor = texture2D(DiffuseMap, v_uv) * v_colour * (Tint / 255.0) * Brightness;
}
