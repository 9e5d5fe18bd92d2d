// The zephrane core material's vertex stage, for static meshes (USE_STATIC: IN_position, IN_normal) and for
// skinned meshes (IN_bone_pos0, IN_bone_norm0 moved by the bone palette IN_bone_mats[MAX_BONES_TOTAL]; with
// USE_SKINNING each vertex blends BONEWEIGHTS_USED_1 to _4 weights over the palette slots IN_boneIndexs,
// the vertex carrying three: a fourth weight is what the three leave of 1). Matrices arrive row-major for
// row vectors, so GLSL sees them transposed and multiplies matrix * vector.
uniform highp mat4 worldmatrix;
uniform highp mat4 viewmatrix;
uniform highp mat4 projectionmatrix;

attribute mediump vec2 IN_uv;
attribute mediump vec4 IN_vertexcolour;

#ifdef USE_STATIC
attribute highp vec3 IN_position;
attribute mediump vec3 IN_normal;
#else
attribute highp vec3 IN_bone_pos0;
attribute mediump vec3 IN_bone_norm0;
uniform highp mat4 IN_bone_mats[MAX_BONES_TOTAL];
#ifdef USE_SKINNING
attribute mediump vec3 IN_boneWeights;
attribute mediump vec3 IN_boneIndexs;
#endif
#endif

varying mediump vec2 v_uv;
varying lowp vec4 v_colour;
varying mediump vec3 v_normal;
varying highp vec3 v_worldPosition;

#if !defined(USE_STATIC) && defined(USE_SKINNING)
// The palette matrix of a slot stored as a float.
highp mat4 Bone(float slot)
{
    return IN_bone_mats[int(slot + 0.5)];
}

highp mat4 SkinMatrix()
{
#if defined(BONEWEIGHTS_USED_1)
    return Bone(IN_boneIndexs.x);
#elif defined(BONEWEIGHTS_USED_2)
    float total = IN_boneWeights.x + IN_boneWeights.y;
    vec2 w = total > 0.0 ? IN_boneWeights.xy / total : vec2(1.0, 0.0);
    return Bone(IN_boneIndexs.x) * w.x + Bone(IN_boneIndexs.y) * w.y;
#else
    float total = IN_boneWeights.x + IN_boneWeights.y + IN_boneWeights.z;
    vec3 w = total > 0.0 ? IN_boneWeights / total : vec3(1.0, 0.0, 0.0);
    return Bone(IN_boneIndexs.x) * w.x + Bone(IN_boneIndexs.y) * w.y + Bone(IN_boneIndexs.z) * w.z;
#endif
}
#endif

void main()
{
#ifdef USE_STATIC
    highp vec4 local = vec4(IN_position, 1.0);
    mediump vec3 normal = IN_normal;
#else
#ifdef USE_SKINNING
    highp mat4 skin = SkinMatrix();
#else
    highp mat4 skin = IN_bone_mats[0];
#endif
    highp vec4 local = skin * vec4(IN_bone_pos0, 1.0);
    mediump vec3 normal = (skin * vec4(IN_bone_norm0, 0.0)).xyz;
#endif
    highp vec4 world = worldmatrix * local;
    v_worldPosition = world.xyz;
    v_normal = (worldmatrix * vec4(normal, 0.0)).xyz;
    v_uv = IN_uv;
    v_colour = IN_vertexcolour;
    gl_Position = projectionmatrix * (viewmatrix * world);
}
