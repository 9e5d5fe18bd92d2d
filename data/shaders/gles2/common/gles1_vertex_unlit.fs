// Samples the diffuse texture (unit 0) and tints it with the interpolated colour.
precision mediump float;
uniform sampler2D diffusetexture;

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;

void main()
{
    gl_FragColor = texture2D(diffusetexture, v_uv) * v_colour;
}
