// Samples the quad's texture (unit 0) tinted by the display colour (0 to 255 per channel).
precision mediump float;
uniform sampler2D diffusetexture;
uniform mediump vec4 displaycolour;

varying mediump vec2 v_uv;

void main()
{
    gl_FragColor = texture2D(diffusetexture, v_uv) * (displaycolour / 255.0);
}
