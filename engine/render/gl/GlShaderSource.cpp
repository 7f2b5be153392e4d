// The GLSL of every program. Lighting is a sun (direction, colour), ambient and a rim; fog is applied
// per vertex distance; "Fastest" lights per vertex and skips shadows, so its fragments stay cheap.
#include "engine/render/gl/GlShaderSource.h"

namespace engine::GlShaderSource {

// Transforms a mesh vertex and prepares what SurfaceFragment reads; both must be built with the
// same defines, since the in and out variables depend on them. vFog is visibility, so 1 is clear:
// linear fog from 10 to 50 gives (50 - 20) / 40 = 0.75 at distance 20. With VERTEX_LIGHT, vColor
// carries the light stream, and the mesh colours count as albedo only when uLightStream is 1; at 0
// the albedo factor is white. PER_PIXEL passes the normal and the unnormalised eye vector on,
// while the other path finishes sun, ambient and rim here in vLit.
const char* const SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aLight;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uMainTexST;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec4 uFogParams; // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform mat4 uShadowMatrix;
uniform float uLightStream; // 1 when a stream brings the light and the mesh colours are the albedo

out vec2 vUv;
out vec4 vColor;
out vec4 vAlbedo;
out float vFog;
#ifdef PER_PIXEL
out vec3 vNormal;
out vec3 vView;
#else
out vec3 vLit;
#endif
#ifdef SHADOWS
out vec4 vShadow;
#endif
#ifdef REFLECT
out vec3 vReflect;
#endif

float FogVisibility(float d) {
    if (uFogParams.x < 0.5) return 1.0;
    if (uFogParams.x < 1.5) return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
    float f = uFogParams.y * d;
    return uFogParams.x < 2.5 ? exp(-f) : exp(-f * f);
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#ifdef VERTEX_LIGHT
    vColor = aLight;
    vAlbedo = mix(vec4(1.0), aColor, uLightStream);
#elif defined(VERTEX_COLOR)
    vColor = aColor;
#else
    vColor = vec4(1.0);
#endif
    vec3 toEye = uEye - world.xyz;
    vFog = FogVisibility(length(toEye));
#if defined(LIT) || defined(REFLECT)
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(toEye);
#endif
#ifdef LIT
#ifdef PER_PIXEL
    vNormal = n;
    vView = toEye;
#else
    float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower);
    vLit = uAmbient + uSunColor * max(dot(n, uSunDir), 0.0) + uRimColor.rgb * uRimColor.a * rim;
#endif
#endif
#ifdef REFLECT
    vReflect = reflect(-v, n);
#endif
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#endif
}
)";

// Builds the albedo, drops cut-out pixels before any lighting, then applies light, reflection and
// fog in that order, so reflections fade with distance too. Points outside the shadow map count as
// sunlit, and uShadowParams.y at 0 keeps a surface from receiving shadow. In per-pixel lighting
// the shadow removes only the sun's share, leaving ambient and rim; the rim is added after the
// albedo multiply, so dark surfaces still show it. Unlit surfaces are darkened as a whole instead:
// strength 0.6 in full shadow leaves 0.4 of the colour. Alpha passes through unlit and unfogged
// for blending.
const char* const SurfaceFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uVertexIntensity;
uniform float uCutoff;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec3 uFogColor;
uniform vec2 uShadowParams; // strength, receives (0 or 1)
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
#endif
#ifdef REFLECT
uniform samplerCube uCube;
uniform vec4 uReflectColor;
#endif

in vec2 vUv;
in vec4 vColor;
in vec4 vAlbedo;
in float vFog;
#ifdef PER_PIXEL
in vec3 vNormal;
in vec3 vView;
#else
in vec3 vLit;
#endif
#ifdef SHADOWS
in vec4 vShadow;
#endif
#ifdef REFLECT
in vec3 vReflect;
#endif

out vec4 fragColor;

void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
#ifdef VERTEX_LIGHT
    albedo *= vAlbedo * mix(vec4(1.0), vColor, uVertexIntensity);
#else
    albedo *= vColor;
#endif
#ifdef ALPHA_TEST
    if (albedo.a < uCutoff) discard;
#endif
    float shadow = 1.0;
#ifdef SHADOWS
    vec3 s = vShadow.xyz / vShadow.w;
    if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0)
        shadow = mix(1.0, texture(uShadowMap, s), uShadowParams.y);
#endif
    vec3 color = albedo.rgb;
#ifdef LIT
#ifdef PER_PIXEL
    vec3 n = normalize(vNormal);
    vec3 v = normalize(vView);
    float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower);
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDir), 0.0) * shadow;
    color = color * light + uRimColor.rgb * uRimColor.a * rim;
#else
    color *= vLit;
#endif
#elif defined(SHADOWS)
    color *= mix(1.0 - uShadowParams.x, 1.0, shadow);
#endif
#ifdef REFLECT
    color += texture(uCube, vReflect).rgb * uReflectColor.rgb;
#endif
#ifdef FOG
    color = mix(uFogColor, color, vFog);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Shares the attribute locations of SurfaceVertex for position, UV and colour, so ordinary meshes
// can be drawn with it as well as particle quads. It always writes vFog, even without FOG, because
// ParticleFragment reads it unconditionally. The fog modes follow the same thresholds as
// FogVisibility in SurfaceVertex; change both together or particles will fade differently from the
// surfaces around them.
const char* const ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel; // identity for particles (built in world space); a mesh's own for glowing meshes
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uMainTexST;
uniform vec4 uFogParams;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
#ifdef FOG
    float d = length(uEye - world.xyz);
    float f = uFogParams.y * d;
    vFog = uFogParams.x < 0.5 ? 1.0
         : uFogParams.x < 1.5 ? clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0)
         : uFogParams.x < 2.5 ? exp(-f) : exp(-f * f);
#else
    vFog = 1.0; // unfogged glows (the sun, speed lines) keep their light at any distance
#endif
}
)";

// The factor of 2 makes a half-grey tint neutral: white texture and vertex colour with uColor at
// 0.5 come out as 1. ADDITIVE multiplies alpha and fog into the colour itself, so a distant glow
// fades to black and adds nothing; mixing it towards the fog colour would add that colour to the
// picture instead. The other branch does mix towards fog and leaves alpha alone for the blend.
const char* const ParticleFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor * uColor * 2.0;
#ifdef ADDITIVE
    c.rgb *= c.a * vFog;
#else
    c.rgb = mix(uFogColor, c.rgb, vFog);
#endif
    fragColor = c;
}
)";

// Drawn as three vertices without attributes: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the screen. Depth lands exactly on the far plane, so over a depth buffer
// cleared to 1 the test must accept equal values for the sky to appear. The matrix must leave out
// the camera's translation, or the unprojected point would not be a pure view direction.
// Normalising is left to the fragment stage because interpolation changes the length.
const char* const SkyVertex = R"(
uniform mat4 uInverseViewProj; // without the camera's translation
out vec3 vDirection;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w;
}
)";

// CUBE looks the direction up in a cube map; otherwise a gradient is computed. Both halves equal
// the horizon colour at y = 0, so they meet without a seam. A larger uExponent brings the sky tint
// closer to the horizon: at y = 0.25, exponent 1 mixes in 0.25 of it and exponent 2 mixes in 0.5.
// uSunSize is an angle in radians and must be above zero, as smoothstep needs distinct edges. The
// disc is full inside that angle and gone at 1.3 times it; the cosines are passed in that order
// because cosine falls as the angle grows. Zero sun alpha skips disc and glow.
const char* const SkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
#ifdef CUBE
uniform samplerCube uCube;
uniform vec4 uColor;
void main() {
    fragColor = vec4(texture(uCube, normalize(vDirection)).rgb * uColor.rgb, 1.0);
}
#else
uniform vec4 uSkyTint;
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
uniform float uExponent;
uniform vec4 uSunColor;
uniform vec4 uSunDirection;
uniform float uSunSize;
void main() {
    vec3 d = normalize(vDirection);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uHorizonColor.rgb, uSkyTint.rgb, pow(y, 1.0 / max(uExponent, 0.01)))
                      : mix(uHorizonColor.rgb, uGroundColor.rgb, pow(-y, 0.5));
    if (uSunColor.a > 0.0) {
        float toSun = max(dot(d, normalize(uSunDirection.xyz)), 0.0);
        float disc = smoothstep(cos(uSunSize * 1.3), cos(uSunSize), toSun);
        float glow = 0.5 * pow(toSun, 400.0) + 0.25 * pow(toSun, 24.0);
        c = mix(c, uSunColor.rgb, disc * uSunColor.a) + uSunColor.rgb * glow * uSunColor.a;
    }
    fragColor = vec4(c, 1.0);
}
#endif
)";

// Only position matters here, as the pass exists for its depth. SurfaceVertex's uShadowMatrix has
// to lead to the same projection as uViewProj does here, but already shifted into 0 to 1, because
// SurfaceFragment compares the coordinates without rescaling them.
const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// Depth is written by the fixed pipeline, so nothing needs computing, but GL ES will not link a
// program without a fragment shader. With no discard, every covered pixel casts.
const char* const ShadowFragment = R"(
void main() {}
)";

// Covers the target with one triangle from three vertex IDs and no buffers, which avoids the
// diagonal seam of a quad. vUv runs from 0 to 2 across the triangle, which is 0 to 1 over the
// visible part. Its depth is mid-range, so a depth test left on could reject it.
const char* const ScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps the source's alpha, unlike the bloom and composite shaders, which write 1. Any difference
// in size is left to the texture's filter.
const char* const CopyFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv);
}
)";

const char* const RadialBlurFragment = R"(
uniform sampler2D uMainTex;
uniform float uBlurStrength;
uniform float uBlurWidth;
uniform float uImageWidth;  // from "_iHeight"
uniform float uImageHeight; // from "_iWidth"
uniform vec2 uCenterOffset;
in vec2 vUv;
out vec4 fragColor;
void main() {
    const float samples[10] = float[](-0.08, -0.05, -0.03, -0.02, -0.01, 0.01, 0.02, 0.03, 0.05, 0.08);
    vec4 color = texture(uMainTex, vUv);
    vec2 dir = vec2(0.5) + uCenterOffset - vUv;
    vec2 aspect = vec2(uImageWidth / max(uImageHeight, 1.0), 1.0);
    float dist = length(dir * aspect);
    dir = dist > 0.0 ? dir / dist : vec2(0.0);
    vec4 sum = color;
    for (int i = 0; i < 10; ++i)
        sum += texture(uMainTex, vUv + dir * samples[i] * uBlurWidth);
    sum /= 11.0;
    fragColor = mix(color, sum, clamp(dist * uBlurStrength, 0.0, 1.0));
}
)";

// Subtracts the threshold while keeping the hue: brightness 1.5 with threshold 1 scales the colour
// by a third, leaving its strongest channel at 0.5. The 4x4 average needs linear filtering and a
// quarter-size target, where each pixel's centre falls on a source texel corner. Averaging comes
// before the threshold, so a lone bright texel is diluted rather than flickering through.
const char* const BrightPassFragment = R"(
uniform sampler2D uMainTex;
uniform vec2 uTexel; // of the source
uniform float uThreshold;
in vec2 vUv;
out vec4 fragColor;
void main() {
    // Four bilinear taps average a 4x4 block of the source.
    vec3 c = texture(uMainTex, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uMainTex, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uMainTex, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uMainTex, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = max(brightness - uThreshold, 0.0) / max(brightness, 1e-4);
    fragColor = vec4(c * knee, 1.0);
}
)";

// Blurs along one axis, so a round blur takes two passes with uStep turned between them. The
// source must be filtered linearly: the offset 1.3846 reads texels 1 and 2 together in their
// Gaussian proportion, and 3.2308 does so for 3 and 4. The weights add up to 1, which keeps
// overall brightness unchanged.
const char* const BlurFragment = R"(
uniform sampler2D uMainTex;
uniform vec2 uStep; // texel step along the blur
in vec2 vUv;
out vec4 fragColor;
void main() {
    // Nine-tap Gaussian folded into five bilinear taps.
    vec3 c = texture(uMainTex, vUv).rgb * 0.2270270;
    c += texture(uMainTex, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uMainTex, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uMainTex, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uMainTex, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

// Rebuilds view positions from depth, with z positive away from the eye; stored depth 0 gives the
// near distance and 1 the far. This assumes a centred perspective projection. Pixels beyond 98% of
// the far distance return white, so the sky is not shaded. The radius shrinks with depth: 0.5 at
// scale 2 and depth 10 spans 0.05 of the screen height. Taps count only when they rise above the
// plane by a sine over 0.3, and fade out between one and two radii, so a distant foreground object
// casts no dark halo.
const char* const AmbientOcclusionFragment = R"(
uniform sampler2D uDepth;
uniform vec2 uNearFar;
uniform vec2 uProjScale; // projection (0,0) and (1,1)
uniform float uRadius;
uniform float uIntensity;
in vec2 vUv;
out vec4 fragColor;

float ViewDepth(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}
vec3 ViewPosition(vec2 uv) {
    float d = ViewDepth(uv);
    return vec3((uv * 2.0 - 1.0) / uProjScale * d, d);
}
void main() {
    vec3 p = ViewPosition(vUv);
    if (p.z > uNearFar.y * 0.98) { fragColor = vec4(1.0); return; }
    // The surface normal from the depth's screen derivatives, turned towards the eye: only what rises
    // above the surface's own plane shades it, so flat ground stays clean.
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    // A ring of eight taps turned by a 4x4 ordered pattern; the composite's blur averages the pattern out.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float angle = float(cell.x * 4 + cell.y) * (6.2831853 / 16.0) + float(cell.y) * 0.37;
    float screenRadius = uRadius * uProjScale.y * 0.5 / p.z;
    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = angle + float(i) * 0.7853982;
        float r = screenRadius * (0.3 + 0.7 * fract(float(i) * 0.618 + 0.1));
        vec3 d = ViewPosition(vUv + vec2(cos(a), sin(a)) * r) - p;
        float len = length(d);
        float rise = max(dot(n, d) / max(len, 1e-4) - 0.3, 0.0);
        occlusion += rise * (1.0 - smoothstep(uRadius, uRadius * 2.0, len));
    }
    float ao = clamp(1.0 - occlusion / 8.0 * uIntensity * 1.5, 0.0, 1.0);
    fragColor = vec4(ao, ao, ao, 1.0);
}
)";

// Smooths edges first, then multiplies occlusion and adds bloom last, so glow is not darkened.
// Both smoothing versions return early where local contrast is low. Quality 1 blurs along the
// edge, dropping the wider average if it leaves the local brightness range. Quality 2 and up walks
// both ways to the edge's ends and shifts one read across it: ends 1 and 3 texels away give 0.5 -
// 1/4 = 0.25 of a texel. It needs FXAA_EDGE, FXAA_EDGE_MIN and FXAA_STEPS defined, with at most 12
// steps to stay inside stepSize.
const char* const CompositeFragment = R"(
uniform sampler2D uMainTex;
uniform sampler2D uBloom;
uniform sampler2D uOcclusion;
uniform vec2 uTexel;
uniform float uBloomIntensity;
uniform vec2 uOcclusionTexel;
in vec2 vUv;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

#if FXAA_QUALITY == 1
vec3 Antialias(vec2 uv) {
    vec3 nw = texture(uMainTex, uv + vec2(-0.5, -0.5) * uTexel).rgb;
    vec3 ne = texture(uMainTex, uv + vec2(0.5, -0.5) * uTexel).rgb;
    vec3 sw = texture(uMainTex, uv + vec2(-0.5, 0.5) * uTexel).rgb;
    vec3 se = texture(uMainTex, uv + vec2(0.5, 0.5) * uTexel).rgb;
    vec3 m = texture(uMainTex, uv).rgb;
    float lNW = Luma(nw), lNE = Luma(ne), lSW = Luma(sw), lSE = Luma(se), lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0625, lMax * 0.125)) return m;
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uMainTex, uv - dir * (1.0 / 6.0)).rgb + texture(uMainTex, uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uMainTex, uv - dir * 0.5).rgb + texture(uMainTex, uv + dir * 0.5).rgb);
    float lB = Luma(b);
    return (lB < lMin || lB > lMax) ? a : b;
}
#elif FXAA_QUALITY >= 2
vec3 Antialias(vec2 uv) {
    vec3 rgbM = texture(uMainTex, uv).rgb;
    float lumaM = Luma(rgbM);
    float lumaS = Luma(texture(uMainTex, uv + vec2(0.0, 1.0) * uTexel).rgb);
    float lumaE = Luma(texture(uMainTex, uv + vec2(1.0, 0.0) * uTexel).rgb);
    float lumaN = Luma(texture(uMainTex, uv + vec2(0.0, -1.0) * uTexel).rgb);
    float lumaW = Luma(texture(uMainTex, uv + vec2(-1.0, 0.0) * uTexel).rgb);
    float rangeMax = max(max(lumaN, lumaW), max(max(lumaE, lumaS), lumaM));
    float rangeMin = min(min(lumaN, lumaW), min(min(lumaE, lumaS), lumaM));
    float range = rangeMax - rangeMin;
    if (range < max(FXAA_EDGE_MIN, rangeMax * FXAA_EDGE)) return rgbM;
    float lumaNW = Luma(texture(uMainTex, uv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lumaSE = Luma(texture(uMainTex, uv + vec2(1.0, 1.0) * uTexel).rgb);
    float lumaNE = Luma(texture(uMainTex, uv + vec2(1.0, -1.0) * uTexel).rgb);
    float lumaSW = Luma(texture(uMainTex, uv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lumaNS = lumaN + lumaS;
    float lumaWE = lumaW + lumaE;
    float edgeHorz = abs(-2.0 * lumaW + lumaNW + lumaSW) + abs(-2.0 * lumaM + lumaNS) * 2.0 +
                     abs(-2.0 * lumaE + lumaNE + lumaSE);
    float edgeVert = abs(-2.0 * lumaS + lumaSW + lumaSE) + abs(-2.0 * lumaM + lumaWE) * 2.0 +
                     abs(-2.0 * lumaN + lumaNW + lumaNE);
    bool horzSpan = edgeHorz >= edgeVert;
    float subpixA = (lumaNS + lumaWE) * 2.0 + (lumaNW + lumaSW + lumaNE + lumaSE);
    if (!horzSpan) { lumaN = lumaW; lumaS = lumaE; }
    float lengthSign = horzSpan ? uTexel.y : uTexel.x;
    float subpixB = subpixA / 12.0 - lumaM;
    float gradientN = lumaN - lumaM;
    float gradientS = lumaS - lumaM;
    float lumaNN = lumaN + lumaM;
    float lumaSS = lumaS + lumaM;
    bool pairN = abs(gradientN) >= abs(gradientS);
    float gradient = max(abs(gradientN), abs(gradientS));
    if (pairN) lengthSign = -lengthSign;
    float subpixC = clamp(abs(subpixB) / range, 0.0, 1.0);
    vec2 posB = uv;
    vec2 offNP = horzSpan ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    if (!horzSpan) posB.x += lengthSign * 0.5; else posB.y += lengthSign * 0.5;
    vec2 posN = posB - offNP;
    vec2 posP = posB + offNP;
    if (!pairN) lumaNN = lumaSS;
    float gradientScaled = gradient * 0.25;
    bool lumaMLTZero = lumaM - lumaNN * 0.5 < 0.0;
    float lumaEndN = Luma(texture(uMainTex, posN).rgb) - lumaNN * 0.5;
    float lumaEndP = Luma(texture(uMainTex, posP).rgb) - lumaNN * 0.5;
    bool doneN = abs(lumaEndN) >= gradientScaled;
    bool doneP = abs(lumaEndP) >= gradientScaled;
    const float stepSize[12] = float[](1.5, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0);
    for (int i = 0; i < FXAA_STEPS && !(doneN && doneP); ++i) {
        if (!doneN) { posN -= offNP * stepSize[i]; lumaEndN = Luma(texture(uMainTex, posN).rgb) - lumaNN * 0.5; }
        if (!doneP) { posP += offNP * stepSize[i]; lumaEndP = Luma(texture(uMainTex, posP).rgb) - lumaNN * 0.5; }
        doneN = doneN || abs(lumaEndN) >= gradientScaled;
        doneP = doneP || abs(lumaEndP) >= gradientScaled;
    }
    float dstN = horzSpan ? uv.x - posN.x : uv.y - posN.y;
    float dstP = horzSpan ? posP.x - uv.x : posP.y - uv.y;
    bool directionN = dstN < dstP;
    float lumaEnd = directionN ? lumaEndN : lumaEndP;
    bool goodSpan = (lumaEnd < 0.0) != lumaMLTZero;
    float pixelOffset = min(dstN, dstP) * (-1.0 / (dstP + dstN)) + 0.5;
    float subpixD = -2.0 * subpixC + 3.0;
    float subpixF = subpixD * subpixC * subpixC;
    float subpixH = subpixF * subpixF * 0.75;
    float offset = max(goodSpan ? pixelOffset : 0.0, subpixH);
    if (!horzSpan) uv.x += offset * lengthSign; else uv.y += offset * lengthSign;
    return texture(uMainTex, uv).rgb;
}
#else
vec3 Antialias(vec2 uv) { return texture(uMainTex, uv).rgb; }
#endif

void main() {
    vec3 c = Antialias(vUv);
#ifdef OCCLUSION
    // Four bilinear taps cover the 4x4 block of the occlusion pattern.
    float ao = texture(uOcclusion, vUv + uOcclusionTexel * vec2(-1.0, -1.0)).r +
               texture(uOcclusion, vUv + uOcclusionTexel * vec2(1.0, -1.0)).r +
               texture(uOcclusion, vUv + uOcclusionTexel * vec2(-1.0, 1.0)).r +
               texture(uOcclusion, vUv + uOcclusionTexel * vec2(1.0, 1.0)).r;
    c *= ao * 0.25;
#endif
#ifdef BLOOM
    c += texture(uBloom, vUv).rgb * uBloomIntensity;
#endif
    fragColor = vec4(c, 1.0);
}
)";

} // namespace engine::GlShaderSource
