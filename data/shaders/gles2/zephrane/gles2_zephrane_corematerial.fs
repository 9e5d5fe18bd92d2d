// The zephrane core material's fragment stage: the material colour times the vertex colour and (with
// USE_DIFFUSE_TEXTURE) the diffuse texture, lit by the scene's spherical-harmonic environment light
// (USE_IMAGE_BASED_LIGHTING; without it the surface is self-illuminated at full brightness) scaled by the
// material's and the scene's ambient levels and tinted by the ambient colour, plus (USE_SPECULAR) the
// specular sky map, an angular map, seen in the reflected view direction at the material's specular level.
precision mediump float;

uniform vec4 IN_material_colour;
uniform vec3 IN_material_ambientcolour;
uniform float IN_material_ambientscale;
uniform float IN_scene_ambientscale;

#ifdef USE_DIFFUSE_TEXTURE
uniform sampler2D IN_texture_diffuse;
#endif

#ifdef USE_IMAGE_BASED_LIGHTING
uniform vec3 IN_diffuse_L00;
uniform vec3 IN_diffuse_L1m1;
uniform vec3 IN_diffuse_L10;
uniform vec3 IN_diffuse_L11;
uniform vec3 IN_diffuse_L2m2;
uniform vec3 IN_diffuse_L2m1;
uniform vec3 IN_diffuse_L20;
uniform vec3 IN_diffuse_L21;
uniform vec3 IN_diffuse_L22;

// The irradiance of the nine coefficients for unit normal n, divided by pi: a uniformly white probe gives 1.
vec3 EnvironmentLight(vec3 n)
{
    const float c1 = 0.429043;
    const float c2 = 0.511664;
    const float c3 = 0.743125;
    const float c4 = 0.886227;
    const float c5 = 0.247708;
    vec3 e = c1 * IN_diffuse_L22 * (n.x * n.x - n.y * n.y) + c3 * IN_diffuse_L20 * n.z * n.z +
             c4 * IN_diffuse_L00 - c5 * IN_diffuse_L20 +
             2.0 * c1 * (IN_diffuse_L2m2 * n.x * n.y + IN_diffuse_L21 * n.x * n.z + IN_diffuse_L2m1 * n.y * n.z) +
             2.0 * c2 * (IN_diffuse_L11 * n.x + IN_diffuse_L1m1 * n.y + IN_diffuse_L10 * n.z);
    return max(e, vec3(0.0)) / 3.14159265;
}
#endif

#ifdef USE_SPECULAR
uniform sampler2D IN_texture_skymap_specular;
uniform float IN_material_speclevel;
uniform highp vec3 IN_scene_eye_pos;

// Where direction d (unit) lies on an angular map: the centre looks along -z, the rim along +z; the image's
// first row is its top.
vec2 AngularMapCoordinate(vec3 d)
{
    float r = acos(clamp(-d.z, -1.0, 1.0)) / 3.14159265;
    float planar = length(d.xy);
    vec2 across = planar > 0.0001 ? d.xy / planar : vec2(0.0);
    return vec2(0.5 + 0.5 * r * across.x, 0.5 - 0.5 * r * across.y);
}
#endif

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;
varying mediump vec3 v_normal;
varying highp vec3 v_worldPosition;

void main()
{
    vec4 base = IN_material_colour * v_colour;
#ifdef USE_DIFFUSE_TEXTURE
    base *= texture2D(IN_texture_diffuse, v_uv);
#endif
    vec3 n = normalize(v_normal);
#ifdef USE_IMAGE_BASED_LIGHTING
    vec3 light = EnvironmentLight(n) * IN_material_ambientcolour * IN_material_ambientscale * IN_scene_ambientscale;
#else
    vec3 light = vec3(1.0);
#endif
    vec3 colour = base.rgb * light;
#ifdef USE_SPECULAR
    vec3 view = normalize(v_worldPosition - IN_scene_eye_pos);
    colour += IN_material_speclevel * texture2D(IN_texture_skymap_specular, AngularMapCoordinate(reflect(view, n))).rgb;
#endif
    gl_FragColor = vec4(colour, base.a);
}
