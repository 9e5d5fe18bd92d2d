// The vertex colour times the material's tint (0 to 255 per channel).
precision mediump float;

uniform mediump vec4 Tint;

varying lowp vec4 v_colour;

void main()
{
    gl_FragColor = v_colour * (Tint / 255.0);
}
