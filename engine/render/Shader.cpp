// The built-in shader table.
#include "engine/render/Shader.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Builds the table of built-in shaders on first use and finds them by exact name. Make fills in
// name, program and properties, while Transparent and Lit take a shader by value and return it
// changed, so the calls can be nested. Close variants start as a copy of a finished entry and
// inherit every setting that is not overwritten after the copy. Find and FindProperty return
// pointers into the table, not copies.
ShaderProperty ColorProperty(std::string name, float r, float g, float b, float a = 1.0f) {
    return {std::move(name), ShaderPropertyType::Color, {r, g, b, a}};
}
ShaderProperty FloatProperty(std::string name, float value) {
    return {std::move(name), ShaderPropertyType::Float, {value, 0, 0, 0}};
}
// Unset textures sample white (1) or black (0).
ShaderProperty TextureProperty(std::string name, float fill = 1.0f) {
    return {std::move(name), ShaderPropertyType::Texture, {fill, fill, fill, 1}};
}
ShaderProperty CubeProperty(std::string name) {
    return {std::move(name), ShaderPropertyType::Cube, {0.5f, 0.5f, 0.5f, 1}};
}

Shader Make(std::string name, ShaderProgram program, std::vector<ShaderProperty> properties) {
    Shader shader;
    shader.name = std::move(name);
    shader.program = program;
    shader.properties = std::move(properties);
    return shader;
}

// Writes no depth, so a see-through surface does not hide what is drawn behind it later. It also
// sets the queue, so an entry that needs another one must set it after this call.
Shader Transparent(Shader shader, BlendMode blend) {
    shader.blend = blend;
    shader.zWrite = false;
    shader.renderQueue = RenderQueue::Transparent;
    return shader;
}

Shader Lit(Shader shader) {
    shader.lit = true;
    shader.vertexColors = true;
    return shader;
}

std::vector<Shader> BuildTable() {
    // These properties are copied into each entry that lists them, so changing a default here
    // changes it for all of those.
    const auto color = ColorProperty("_Color", 1, 1, 1);
    const auto mainTex = TextureProperty("_MainTex");
    const auto rimColor = ColorProperty("_RimColor", 1, 1, 1, 0.2f);
    const auto rimPower = FloatProperty("_RimPower", 3.0f);
    const auto tint = ColorProperty("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f);

    std::vector<Shader> table;
    table.push_back(Make("Unlit/Color", ShaderProgram::Unlit, {color}));
    table.push_back(Make("Unlit/Texture", ShaderProgram::Unlit, {color, mainTex}));
    Shader vertexColor = Make("Unlit/VertexColor", ShaderProgram::Unlit, {color, mainTex});
    vertexColor.vertexColors = true;
    table.push_back(vertexColor);
    // Copied after vertexColors was set, so the overlay keeps it. With no depth test, it draws
    // over whatever is already there.
    Shader overlayColor = vertexColor;
    overlayColor.name = "Unlit/VertexColorOverlay";
    overlayColor.zTest = false;
    overlayColor.zWrite = false;
    overlayColor.fogged = false;
    overlayColor.renderQueue = RenderQueue::Overlay;
    table.push_back(overlayColor);
    Shader sprite =
        Transparent(Make("Unlit/Transparent", ShaderProgram::Unlit, {color, mainTex}), BlendMode::AlphaBlend);
    sprite.vertexColors = true;
    sprite.cull = CullMode::Off;
    table.push_back(sprite);

    table.push_back(Lit(Make("Wildkart/Lit", ShaderProgram::Lit, {color, mainTex, rimColor, rimPower})));
    // Pixels are kept or dropped here, not blended, so the shader does not go through Transparent
    // and leaves blend and zWrite at the Shader defaults.
    Shader cutout = Lit(Make("Wildkart/Cutout", ShaderProgram::Lit,
                             {color, mainTex, rimColor, rimPower, FloatProperty("_Cutoff", 0.5f)}));
    cutout.alphaTest = true;
    cutout.cull = CullMode::Off;
    cutout.renderQueue = RenderQueue::AlphaTest;
    table.push_back(cutout);
    table.push_back(Transparent(
        Lit(Make("Wildkart/Transparent", ShaderProgram::Lit, {color, mainTex, rimColor, rimPower})),
        BlendMode::AlphaBlend));
    table.push_back(Make("Wildkart/VertexLit", ShaderProgram::VertexLit,
                         {color, mainTex, FloatProperty("_VertexIntensity", 1.0f)}));
    // The generated content's name for the same baked-colour surface.
    table.push_back(Make("Wildkart/VertexColor", ShaderProgram::VertexLit,
                         {color, mainTex, FloatProperty("_VertexIntensity", 1.0f)}));
    Shader background = Make("Wildkart/Unlit", ShaderProgram::Unlit, {color, mainTex});
    background.vertexColors = true;
    background.fogged = false;
    background.renderQueue = RenderQueue::Background;
    table.push_back(background);
    // Clouds and haze laid over the sky: first of the see-through surfaces, so all nearer ones cover them.
    Shader skyLayer = Transparent(background, BlendMode::AlphaBlend);
    skyLayer.name = "Wildkart/SkyLayer";
    skyLayer.cull = CullMode::Off;
    // Must follow the Transparent call, which had put this shader in the ordinary transparent
    // queue. Vertex colours and the lack of fog come from `background`.
    skyLayer.renderQueue = RenderQueue::SkyLayer;
    table.push_back(skyLayer);
    table.push_back(Lit(Make("Wildkart/Reflective", ShaderProgram::Reflective,
                             {color, mainTex, rimColor, rimPower, CubeProperty("_Cube"),
                              ColorProperty("_ReflectColor", 0.5f, 0.5f, 0.5f)})));
    Shader additive =
        Transparent(Make("Wildkart/Additive", ShaderProgram::Particle, {tint, mainTex}), BlendMode::Additive);
    // This shader has no _Color property, so the main colour has to name its tint instead; the
    // copies made from it below inherit that.
    additive.mainColor = "_TintColor";
    additive.vertexColors = true;
    additive.cull = CullMode::Off;
    table.push_back(additive);

    // Keeps the additive blend, tint and particle program; only the depth test, fog and queue
    // differ, so it lies over the finished scene.
    Shader screen = additive;
    screen.name = "Wildkart/ScreenAdditive";
    screen.zTest = false;
    screen.fogged = false;
    screen.renderQueue = RenderQueue::Overlay;
    table.push_back(screen);

    Shader particlesAdd = additive;
    particlesAdd.name = "Particles/Additive";
    table.push_back(particlesAdd);
    // The same as the additive particles in all but name and blend mode.
    Shader particlesAlpha = particlesAdd;
    particlesAlpha.name = "Particles/Alpha Blended";
    particlesAlpha.blend = BlendMode::AlphaBlend;
    table.push_back(particlesAlpha);

    // The sun's direction travels in a colour property, with x, y and z in r, g and b: the default
    // 0, 1, 0 points straight up.
    Shader sky =
        Make("Skybox/Procedural", ShaderProgram::SkyboxProcedural,
             {ColorProperty("_SkyTint", 0.25f, 0.5f, 0.95f), ColorProperty("_HorizonColor", 0.8f, 0.9f, 1.0f),
              ColorProperty("_GroundColor", 0.35f, 0.33f, 0.3f), FloatProperty("_Exponent", 1.5f),
              ColorProperty("_SunColor", 1, 1, 1, 0), ColorProperty("_SunDirection", 0, 1, 0, 0),
              FloatProperty("_SunSize", 0.05f)});
    Shader cubeSky = Make("Skybox/Cubemap", ShaderProgram::SkyboxCubemap,
                          {CubeProperty("_Tex"), ColorProperty("_Tint", 1, 1, 1)});
    // Goes through pointers so that the settings reach the shaders themselves, and pushes last
    // because push_back stores a copy. Without depth writes, the sky cannot hide scene surfaces
    // drawn after it.
    for (Shader* s : {&sky, &cubeSky}) {
        s->renderQueue = RenderQueue::Background;
        s->zWrite = false;
        s->cull = CullMode::Off;
        s->fogged = false;
        table.push_back(*s);
    }

    Shader blit = Make("Hidden/BlitCopy", ShaderProgram::BlitCopy, {mainTex});
    Shader radial = Make("Hidden/RadialBlur", ShaderProgram::RadialBlur,
                         {mainTex, FloatProperty("_BlurStrength", 2.2f), FloatProperty("_BlurWidth", 1.0f),
                          FloatProperty("_iHeight", 1.0f), FloatProperty("_iWidth", 1.0f),
                          FloatProperty("_iDeltaCenterX", 0.0f), FloatProperty("_iDeltaCenterY", 0.0f)});
    // Full-screen passes share these settings: they leave the depth buffer alone and take no fog,
    // which would otherwise tint the copied picture a second time.
    for (Shader* s : {&blit, &radial}) {
        s->zWrite = false;
        s->cull = CullMode::Off;
        s->fogged = false;
        s->renderQueue = RenderQueue::Overlay;
        table.push_back(*s);
    }
    return table;
}

} // namespace

const std::vector<Shader>& Shader::all() {
    // Built once on the first call and const from then on, so the vector never reallocates and
    // pointers from Find stay good for the rest of the run.
    static const std::vector<Shader> table = BuildTable();
    return table;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : all())
        if (shader.name == name) return &shader;
    // An unknown name is logged and gives null, so callers have to check the result before using
    // it.
    Log::Error("Shader '" + std::string(name) + "' not found");
    return nullptr;
}

const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (const ShaderProperty& property : properties)
        if (property.name == propertyName) return &property;
    // A missing property is not logged, unlike a missing shader, so this can be used to ask
    // whether a shader has one.
    return nullptr;
}

} // namespace engine
