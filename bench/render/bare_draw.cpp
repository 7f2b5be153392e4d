// The floor a rendered race frame is compared with: a plain SDL + OpenGL 3.3 program, no engine, drawing
// the same amount of work the game's `--benchmark` reports (triangles and draws a frame) at the same
// size: a textured, vertex-coloured, sun-lit and fogged ground that fills the lower screen, objects on
// it up to the draw count, a sky over the rest, one present. With `--copy` the picture is drawn off-screen
// and copied to the window, as a camera with a render target does. `--shading game` lights every pixel as
// the game's "Fantastic" level does (sun, ambient and rim per pixel, and a 1024-texel sun shadow map drawn
// from `--casters` of the draws and looked up by every pixel), so the two draw the same work.
//
//   bare_draw [--triangles N] [--draws N] [--width W] [--height H] [--frames N] [--copy on|off]
//             [--shading plain|game] [--casters N] [--screenshot FILE]
// Run with SDL_VIDEODRIVER=offscreen for Mesa's software rasteriser; LP_NUM_THREADS sets its threads.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace {

// Draws one fixed synthetic scene repeatedly and prints wall and processor time a frame. `main`
// reads the options, opens a GL context, then builds one vertex and index buffer that holds a
// ground grid followed by one small object grid. Camera and sun never move, so their matrices are
// uploaded once and a frame changes only `uModel`. Each frame runs an optional shadow pass, the
// surface pass, the sky and an optional copy, then finishes and swaps. The GL helpers need the
// context to be current, and the frame relies on the state that its earlier passes leave.
struct Options {
    int triangles = 26000;
    // The ground and the objects together: 95 means one ground and 94 objects. The sky is drawn on
    // top of this count.
    int draws = 95;
    int width = 1280;
    int height = 720;
    int frames = 300;
    bool copy = false;
    bool gameShading = false;
    // How many objects, counted from index 1, are also drawn into the shadow map; it has an effect
    // only with game shading.
    int casters = 21;
    std::string screenshot;
};

// One interleaved vertex of 36 bytes, with the fields at offsets 0, 12, 24 and 32. `BuildScene`
// binds them to attribute locations 0 to 3, so a change here must be matched there and in the
// shaders.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    unsigned char color[4];
};

// Has no `#version` line of its own, because `Program` puts one in front, with or without `GAME`.
// Plain shading lights each vertex here, while `GAME` only hands normal, view and shadow position
// on to the pixels. `mat3(uModel)` is enough for normals as long as models scale evenly on all
// axes. Fog is the share of the surface colour that remains: at 100 units exp(-0.6) leaves about
// 0.55.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out vec3 vLit;
out vec3 vNormal;
out vec3 vView;
out vec4 vShadow;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv;
    vColor = aColor;
    vec3 n = normalize(mat3(uModel) * aNormal);
#ifdef GAME
    vNormal = n;
    vView = uEye - world.xyz;
    vShadow = uShadowMatrix * world;
#else
    vLit = vec3(0.45, 0.47, 0.55) + vec3(0.9) * max(dot(n, normalize(vec3(0.3, 0.8, 0.2))), 0.0);
#endif
    vFog = exp(-0.006 * length(uEye - world.xyz));
}
)";

// With `GAME`, a pixel outside the shadow map's box counts as lit, so the map's edge never darkens
// distant ground. The shadow scales the sun term alone; ambient and rim light stay. The last mix
// goes from haze colour at `vFog` 0 to the lit colour at 1.
const char* const kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLit;
in vec3 vNormal;
in vec3 vView;
in vec4 vShadow;
in float vFog;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
#ifdef GAME
    vec3 s = vShadow.xyz / vShadow.w;
    float shadow = 1.0;
    if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0) shadow = texture(uShadowMap, s);
    vec3 n = normalize(vNormal);
    float rim = pow(1.0 - max(dot(n, normalize(vView)), 0.0), 3.0);
    vec3 light = vec3(0.45, 0.47, 0.55) + vec3(0.9) * max(dot(n, normalize(vec3(0.3, 0.8, 0.2))), 0.0) * shadow;
    vec3 lit = c.rgb * light + vec3(0.2) * rim;
#else
    vec3 lit = c.rgb * vLit;
#endif
    fragColor = vec4(mix(vec3(0.7, 0.8, 0.95), lit, vFog), c.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow target has no colour attachment; the rasteriser writes the depth by
// itself.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Makes one triangle that covers the screen from `gl_VertexID` alone. Ids 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), so the corners land at (-1,-1), (3,-1) and (-1,3), and `vUv` runs from 0
// to 1 over the visible part. Depth is the far plane, which lets the sky fill only what nothing
// else covered.
const char* const kScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vec3(0.75, 0.85, 1.0), vec3(0.3, 0.5, 0.9), vUv.y), 1.0); }
)";

// `uTexture` is never set for this program, so it keeps its initial value 0 and reads texture unit
// 0, where the frame binds the off-screen picture.
const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Compiles and links a vertex and fragment pair, or ends the process. Compile results are not read
// separately: a stage that failed to compile makes the link fail, and that is what is tested.
GLuint Program(const char* vertex, const char* fragment, const char* prefix = "") {
    auto stage = [prefix](GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        const char* parts[] = {prefix, source};
        // The two strings are joined in this order because `#version` has to come before
        // everything else in a shader; an empty prefix leaves the source as it is.
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
        return shader;
    };
    GLuint program = glCreateProgram();
    glAttachShader(program, stage(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, stage(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "bare_draw: a program did not link\n");
        std::exit(1);
    }
    return program;
}

// A grid of `cells` x `cells` quads over [-half, half] on the ground, lying at height 0.
void AddGrid(std::vector<Vertex>& vertices, std::vector<unsigned>& indices, int cells, float half) {
    // Indices count from the start of the shared vertex array, so a second grid must be shifted
    // past the vertices already there.
    const auto base = static_cast<unsigned>(vertices.size());
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            // Stays between 170 and 249, so neither this nor the blue value 20 lower leaves the
            // byte range. For x = 3, z = 2 it is 170 + 47 = 217.
            const auto shade = static_cast<unsigned char>(170 + (x * 7 + z * 13) % 80);
            vertices.push_back({{(u * 2 - 1) * half, 0.0f, (v * 2 - 1) * half},
                                {0, 1, 0},
                                {u * 40.0f, v * 40.0f},
                                {shade, shade, static_cast<unsigned char>(shade - 20), 255}});
        }
    }
    // A row has one vertex more than it has cells. With 2 cells the row is 3 long, and the first
    // quad uses a = 0, b = 1, c = 4, d = 3. Face culling is never switched on, so the winding does
    // not decide what is visible.
    const auto row = static_cast<unsigned>(cells + 1);
    for (unsigned z = 0; z < static_cast<unsigned>(cells); ++z) {
        for (unsigned x = 0; x < static_cast<unsigned>(cells); ++x) {
            const unsigned a = base + z * row + x, b = a + 1, c = a + row + 1, d = a + row;
            indices.insert(indices.end(), {a, c, b, a, d, c});
        }
    }
}

// Both grids live in the one vertex array. `objectFirst` counts indices, not bytes, so the draw
// calls multiply it by the index size.
struct Scene {
    GLuint vao = 0;
    int groundIndices = 0;
    int objectIndices = 0;
    int objectFirst = 0;
};

// The ground takes about two thirds of the triangles, the objects share the rest.
Scene BuildScene(const Options& options) {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    Scene scene;
    // At least one, even when only the ground is drawn, because it divides the remaining triangles
    // below.
    const int objects = std::max(1, options.draws - 1);
    // A grid of n x n cells has 2n² triangles, hence the second division by 2 before the root. The
    // default 26000 gives sqrt(8666.7), cut to 93 cells, which is 17298 triangles.
    const int groundCells = std::max(1, static_cast<int>(std::sqrt(options.triangles * 2.0 / 3.0 / 2.0)));
    AddGrid(vertices, indices, groundCells, 300.0f);
    scene.groundIndices = static_cast<int>(indices.size());
    // With the defaults (26000 - 17298) / 94 gives 92 triangles an object, which becomes 6 x 6
    // cells or 72 triangles. Rounding down brings the scene to 24066 triangles, so `main` prints
    // the real number instead of the requested one.
    const int perObject = std::max(2, (options.triangles - scene.groundIndices / 3) / objects);
    const int objectCells = std::max(1, static_cast<int>(std::sqrt(perObject / 2.0)));
    scene.objectFirst = static_cast<int>(indices.size());
    AddGrid(vertices, indices, objectCells, 1.0f);
    scene.objectIndices = static_cast<int>(indices.size()) - scene.objectFirst;

    GLuint buffers[2];
    glGenVertexArrays(1, &scene.vao);
    glGenBuffers(2, buffers);
    glBindVertexArray(scene.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is kept in the vertex array object, so it has to be made while that
    // object is bound; drawing later needs only `scene.vao`.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the array buffer bound at that moment, so `buffers[0]` must still
    // be bound for all four.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised, so the shader sees bytes 0 to 255 as 0.0 to 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    return scene;
}

// Makes a speckled green 256 x 256 texture without a file. Grain runs from 110 to 149 and green is
// 30 higher, so it fits a byte; the largest product, 65535 * 7919, still fits an int.
GLuint GroundTexture() {
    const int size = 256;
    std::vector<unsigned char> pixels(size * size * 4);
    for (int i = 0; i < size * size; ++i) {
        const auto grain = static_cast<unsigned char>(110 + (i * 7919) % 40);
        pixels[i * 4 + 0] = grain;
        pixels[i * 4 + 1] = static_cast<unsigned char>(grain + 30);
        pixels[i * 4 + 2] = grain;
        pixels[i * 4 + 3] = 255;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter below reads mipmaps, and without a full chain the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// Column-major 4x4 matrices, enough for a camera and placed objects.
struct Matrix {
    // Starts as the identity, so builders set only the elements that differ. Row r of column c is
    // `m[c * 4 + r]`, which puts the translation in 12 to 14.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Returns a * b, which applies b to a vector first and a after it; the order of the arguments
// therefore matters.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

// A chase view 3 m above the ground looking along +Z and a little down (GL's right-handed look-at).
Matrix ViewProjection(float aspect) {
    const float fov = 60.0f * 3.14159265f / 180.0f, nearClip = 0.3f, farClip = 600.0f;
    // The field of view is vertical: 60 degrees gives f = 1.732, and at 1280 x 720 the horizontal
    // factor falls to about 0.974.
    const float f = 1.0f / std::tan(fov / 2.0f);
    Matrix projection;
    projection.m[0] = f / aspect;
    projection.m[5] = f;
    // Together with elements 11 and 14 this maps the near plane to depth -1 and the far plane to
    // 1. Element 11 makes w the distance in front of the camera, as view space looks along -Z.
    projection.m[10] = (farClip + nearClip) / (nearClip - farClip);
    projection.m[11] = -1.0f;
    projection.m[14] = 2.0f * farClip * nearClip / (nearClip - farClip);
    projection.m[15] = 0.0f;
    const float eye[3] = {0.0f, 3.0f, 0.0f}, target[3] = {0.0f, 0.0f, 20.0f};
    float back[3] = {eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]};
    const float length = std::sqrt(back[0] * back[0] + back[1] * back[1] + back[2] * back[2]);
    for (float& v : back)
        v /= length;
    // right = up x back, up' = back x right, with up = +Y.
    float right[3] = {back[2], 0.0f, -back[0]};
    // Not zero here because the view is not vertical. Looking along +Z makes `right` point to -X,
    // so objects with negative x appear on the right of the picture.
    const float rightLength = std::sqrt(right[0] * right[0] + right[2] * right[2]);
    right[0] /= rightLength, right[2] /= rightLength;
    const float up[3] = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
                         back[0] * right[1] - back[1] * right[0]};
    Matrix view;
    // The axes go in as rows, which is the inverse of the camera's rotation.
    for (int i = 0; i < 3; ++i) {
        view.m[i * 4 + 0] = right[i];
        view.m[i * 4 + 1] = up[i];
        view.m[i * 4 + 2] = back[i];
    }
    // Moves the eye to the origin: each entry is the negated dot product of an axis with the eye
    // position.
    for (int row = 0; row < 3; ++row) {
        const float* axis = row == 0 ? right : row == 1 ? up : back;
        view.m[12 + row] = -(axis[0] * eye[0] + axis[1] * eye[1] + axis[2] * eye[2]);
    }
    return Multiply(projection, view);
}

// Places object `index` in a grid of five lanes, 3 units apart, with rows 4 units apart. Index 7
// lands at x = 2 * 3 - 6 = 0 and z = 6 + 1 * 4 = 10. Callers start at 1, as draw 0 is the ground,
// so the first row holds four objects.
Matrix ObjectModel(int index) {
    Matrix model;
    const float lane = static_cast<float>(index % 5) * 3.0f - 6.0f;
    const float ahead = 6.0f + static_cast<float>(index / 5) * 4.0f;
    model.m[0] = model.m[10] = 1.2f;
    // Stood up on edge so the objects face the camera.
    model.m[5] = 0.0f;
    // Turns the flat grid by sending its +Y normal to -Z, towards the eye, and its +Z edge up to
    // +Y. This is an even scale of 1.2 with a rotation, as the normal calculation in the shader
    // needs.
    model.m[6] = -1.2f;
    model.m[9] = 1.2f;
    model.m[10] = 0.0f;
    model.m[12] = lane;
    // Half the object's height, so its lower edge rests on the ground.
    model.m[13] = 1.2f;
    model.m[14] = ahead;
    return model;
}

// The window's picture, read before it is presented (rows bottom-up, as GL gives them).
void SaveScreenshot(const Options& options) {
    // The cast comes first so that the whole product is worked out in `size_t` and not in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(options.width) * options.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // PNG rows run from the top down, so the writer has to reverse the order in which they were
    // read.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(options.screenshot.c_str(), options.width, options.height, 4, pixels.data(),
                        options.width * 4))
        std::fprintf(stderr, "bare_draw: %s could not be written\n", options.screenshot.c_str());
}

// The sun straight above the road: an orthographic box 90 m across around the view, 40 m deep.
Matrix SunViewProjection() {
    // Written out as one matrix: clip x = x / 45, clip y = (z - 25) / 45 and clip z = -y / 20. The
    // box thus spans x from -45 to 45, z from -20 to 70 and heights from -20 to 20. Higher points
    // get smaller depths, so they lie nearer the sun.
    Matrix m;
    m.m[0] = 1.0f / 45.0f;
    m.m[5] = 0.0f;
    m.m[6] = -1.0f / 20.0f;
    m.m[9] = 1.0f / 45.0f;
    m.m[10] = 0.0f;
    m.m[13] = -25.0f / 45.0f;
    return m;
}

// The sun's depth, as a 1024-texel map compared with the pixel's own.
GLuint ShadowTarget(GLuint& depthTexture) {
    // The framebuffer is returned and its depth texture comes back through the reference; the
    // frame needs the first to draw and the second to sample.
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Needed for `sampler2DShadow`: a lookup returns the result of comparing depths instead of the
    // stored depth. With `GL_LEQUAL` a pixel is lit when it is no farther from the sun than the
    // stored caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off; OpenGL 3.3
    // would otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
}

Options Parse(int argc, char** argv) {
    Options options;
    // Arguments are taken as name and value pairs. A last name without a value is ignored, and an
    // unknown name is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        // Text that is not a number gives 0, which the lower limits below then raise: `--draws
        // abc` becomes 1. Options that take text ignore this value.
        const int value = std::atoi(argv[i + 1]);
        if (option == "--triangles")
            options.triangles = std::max(2, value);
        else if (option == "--draws")
            options.draws = std::max(1, value);
        else if (option == "--width")
            options.width = std::max(16, value);
        else if (option == "--height")
            options.height = std::max(16, value);
        else if (option == "--frames")
            options.frames = std::max(1, value);
        else if (option == "--copy")
            options.copy = std::string(argv[i + 1]) == "on";
        else if (option == "--screenshot")
            options.screenshot = argv[i + 1];
        else if (option == "--shading")
            options.gameShading = std::string(argv[i + 1]) == "game";
        else if (option == "--casters")
            options.casters = std::max(0, value);
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    // The final 0 keeps a value already set in the environment, so the caller can still pick
    // another video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_draw: %s\n", SDL_GetError());
        return 1;
    }
    // These requests apply to windows and contexts created afterwards, so they must come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bare_draw", 0, 0, options.width, options.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_draw: no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    // Turns off waiting for the display's refresh, which would otherwise set the frame time.
    SDL_GL_SetSwapInterval(0);

    const Scene scene = BuildScene(options);
    const GLuint surface =
        Program(kSurfaceVertex, kSurfaceFragment,
                options.gameShading ? "#version 330 core\n#define GAME\n" : "#version 330 core\n");
    const GLuint shadowProgram = Program(kShadowVertex, kShadowFragment);
    GLuint shadowDepth = 0;
    const GLuint shadowTarget = options.gameShading ? ShadowTarget(shadowDepth) : 0;
    const Matrix sun = SunViewProjection();
    // Takes clip coordinates from -1..1 to the 0..1 range of texture lookups and stored depth, as
    // 0.5 * v + 0.5. Ground at height 0 has clip depth 0 and so compares as 0.5.
    Matrix toTexture;
    for (int i : {0, 5, 10})
        toTexture.m[i] = 0.5f;
    toTexture.m[12] = toTexture.m[13] = toTexture.m[14] = 0.5f;
    // `glUniform` calls write to the program in use, so each program is selected before its values
    // are set.
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram, "uViewProj"), 1, GL_FALSE, sun.m);
    const GLint shadowModel = glGetUniformLocation(shadowProgram, "uModel");
    const GLuint sky = Program(kScreenVertex, kSkyFragment);
    const GLuint copy = Program(kScreenVertex, kCopyFragment);
    // The core profile refuses to draw without a vertex array object, even when the shader reads
    // no attributes.
    GLuint emptyVao = 0;
    glGenVertexArrays(1, &emptyVao);
    const GLuint texture = GroundTexture();
    const GLint model = glGetUniformLocation(surface, "uModel");
    glUseProgram(surface);
    glUniformMatrix4fv(
        glGetUniformLocation(surface, "uViewProj"), 1, GL_FALSE,
        ViewProjection(static_cast<float>(options.width) / static_cast<float>(options.height)).m);
    // Must equal the eye in `ViewProjection`, or fog and rim light would be measured from another
    // point than the picture.
    glUniform3f(glGetUniformLocation(surface, "uEye"), 0.0f, 3.0f, 0.0f);
    // A uniform that the linker dropped, as plain shading allows for the shadow ones, has location
    // -1, and setting it is silently ignored.
    glUniformMatrix4fv(glGetUniformLocation(surface, "uShadowMatrix"), 1, GL_FALSE,
                       Multiply(toTexture, sun).m);
    glUniform1i(glGetUniformLocation(surface, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(surface, "uShadowMap"), 1);

    // Without `--copy` this stays 0, which is the window's own framebuffer, so the frame can bind
    // it in both cases.
    GLuint offscreen = 0, colour = 0, depth = 0;
    if (options.copy) {
        glGenFramebuffers(1, &offscreen);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, options.width, options.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default filter expects mipmaps, which this texture lacks, so the copy could not
        // sample it without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, options.width, options.height);
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }

    bool first = true;
    auto frame = [&] {
        if (options.gameShading) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget);
            glViewport(0, 0, 1024, 1024);
            glEnable(GL_DEPTH_TEST);
            // The sky turned depth writes off in the frame before, and the mask also stops
            // `glClear` from clearing depth.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depths a little away from the sun, so that a surface does not
            // shadow itself through rounding. It is disabled again before the visible draws.
            glPolygonOffset(1.5f, 3.0f);
            glUseProgram(shadowProgram);
            glBindVertexArray(scene.vao);
            // Starts at 1, so the ground casts no shadow, and stops at the object count when more
            // casters are asked for than exist.
            for (int i = 1; i <= options.casters && i < options.draws; ++i) {
                glUniformMatrix4fv(shadowModel, 1, GL_FALSE, ObjectModel(i).m);
                glDrawElements(
                    GL_TRIANGLES, scene.objectIndices, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::size_t>(scene.objectFirst) * sizeof(unsigned)));
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            // The shadow map stays on unit 1. Going back to unit 0 matters because the later
            // texture binds in the frame act on the active unit.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowDepth);
            glActiveTexture(GL_TEXTURE0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen);
        glViewport(0, 0, options.width, options.height);
        glEnable(GL_DEPTH_TEST);
        // Lets the sky, which lies exactly at depth 1.0, pass where the depth buffer still holds
        // its cleared value.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(surface);
        // Bound again each frame because the copy leaves the off-screen picture on this unit.
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(scene.vao);
        const Matrix ground;
        glUniformMatrix4fv(model, 1, GL_FALSE, ground.m);
        glDrawElements(GL_TRIANGLES, scene.groundIndices, GL_UNSIGNED_INT, nullptr);
        for (int i = 1; i < options.draws; ++i) {
            glUniformMatrix4fv(model, 1, GL_FALSE, ObjectModel(i).m);
            glDrawElements(
                GL_TRIANGLES, scene.objectIndices, GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::size_t>(scene.objectFirst) * sizeof(unsigned)));
        }
        // Drawn after the solid surfaces so that the depth test rejects covered pixels before they
        // are shaded.
        glUseProgram(sky);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (options.copy) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // The clear above went to the off-screen target, not to the window's depth buffer, so
            // the copy must not be tested against it.
            glDisable(GL_DEPTH_TEST);
            glUseProgram(copy);
            glBindTexture(GL_TEXTURE_2D, colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // The first frame belongs to the warm-up, so reading back and writing the file does not
        // enter the measured times.
        if (!options.screenshot.empty() && first) SaveScreenshot(options);
        first = false;
        // As the game's --benchmark does: the device finishes the frame before it is presented.
        glFinish();
        SDL_GL_SwapWindow(window);
    };

    // Thirty unmeasured frames let first-use work in the driver settle before timing starts.
    for (int i = 0; i < 30; ++i)
        frame();
    std::vector<double> times;
    // Counts processor time of the whole process, so threads of a software rasteriser add up and
    // the result can exceed the wall time.
    const std::clock_t processStart = std::clock();
    for (int i = 0; i < options.frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double processMilliseconds =
        static_cast<double>(std::clock() - processStart) * 1000.0 / CLOCKS_PER_SEC / options.frames;
    // Sorting puts the minimum first and the median in the middle. With 300 frames the median is
    // element 150, the upper of the two middle ones. `Parse` keeps `frames` at 1 or more, so the
    // list is never empty.
    std::sort(times.begin(), times.end());
    double sum = 0.0;
    for (double t : times)
        sum += t;
    const int groundTriangles = scene.groundIndices / 3;
    // With the defaults this is 17298 + 94 * 216 / 3 = 24066. The sky, copy and shadow triangles
    // are left out.
    const int triangles = groundTriangles + (options.draws - 1) * scene.objectIndices / 3;
    // The printed draw count adds one for the sky, so the default shows 96; shadow and copy draws
    // are not in it.
    std::printf(
        "bare draw %dx%d%s%s: %d frames, mean %.2f ms, median %.2f ms, min %.2f ms, processor time %.2f ms a "
        "frame (every thread) (%d draws, %d triangles)\n",
        options.width, options.height, options.copy ? " with a copy" : "",
        options.gameShading ? " shaded as the game" : "", options.frames,
        sum / static_cast<double>(times.size()), times[times.size() / 2], times.front(), processMilliseconds,
        options.draws + 1, triangles);
    // Taken down in the reverse order of creation, the context before the window it belongs to.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
