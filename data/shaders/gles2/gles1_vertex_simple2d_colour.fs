// Samples the quad's texture (unit 0) tinted by the quad's colour.
precision mediump float;
uniform sampler2D diffusetexture;

varying mediump vec2 v_uv;
varying mediump vec4 v_colour;

void main()
{
    gl_FragColor = texture2D(diffusetexture, v_uv) * v_colour;
}
