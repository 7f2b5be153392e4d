// Reads a track definition; every field but the name and the knots has a default.
#include "tools/models/TrackDefinition.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace models {

namespace {

// Spreads the ground plan (knots, landmarks, the sea) out from the origin; heights and widths stay.
void ScaleLayout(TrackDefinition& t) {
    // Moves only x and z: with factor 1.5 a knot at (10, 2, 20) goes to (15, 2, 30). Knot widths
    // and landmark sizes are not touched.
    const float f = t.layoutScale;
    for (Vector3& k : t.knots)
        k = {k.x * f, k.y, k.z * f};
    for (Landmark& l : t.landmarks)
        l.position = {l.position.x * f, l.position.y, l.position.z * f};
    // The default distance is scaled too, so the sea keeps its place relative to the knots whether
    // or not the file gave a distance.
    t.seaDistance *= f;
}

// Chaikin's corner cutting on the closed knot loop, widths and heights alike.
void CutCorners(TrackDefinition& t) {
    // Zero passes leave the knots exactly as the file gives them. Each pass doubles their number,
    // so 4 knots become 16 after two.
    for (int pass = 0; pass < t.cornerPasses; ++pass) {
        std::vector<Vector3> knots;
        std::vector<float> widths;
        const std::size_t n = t.knots.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The last knot's edge runs back to the first, which keeps the loop closed.
            const std::size_t next = (i + 1) % n;
            // An edge from 0 to 8 yields points at 2 and 6; the old knots themselves are dropped.
            // Widths go through the same fractions, so both lists stay equally long and
            // index-matched.
            for (float f : {0.25f, 0.75f}) {
                knots.push_back(t.knots[i] + (t.knots[next] - t.knots[i]) * f);
                widths.push_back(t.knotWidths[i] + (t.knotWidths[next] - t.knotWidths[i]) * f);
            }
        }
        // Swapped in only after the whole pass, since each edge must be read from the uncut knots.
        t.knots = std::move(knots);
        t.knotWidths = std::move(widths);
    }
}

using Json = nlohmann::json;

// Converts 0 to 255 channels to 0 to 1, so [255, 51, 0] becomes (1, 0.2, 0) with alpha 1. The
// fallback is already in 0 to 1 and is returned unscaled. Fewer than three channels make at()
// throw, which the loader reports with the file's name.
Color ColorOf(const Json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    const Json& c = j.at(key);
    const float scale = 1.0f / 255.0f;
    return {c.at(0).get<float>() * scale, c.at(1).get<float>() * scale, c.at(2).get<float>() * scale,
            c.size() > 3 ? c.at(3).get<float>() * scale : 1.0f};
}

// Gives -1 for left and 1 for right; a missing side or any other word counts as both, 0.
int SideOf(const Json& j) {
    const std::string side = j.value("side", "both");
    return side == "left" ? -1 : side == "right" ? 1 : 0;
}

// Reads one list of features; a missing list is simply empty. The radius and kind passed in are
// that list's defaults, which an entry may override, but each entry must give its own "at".
std::vector<TrackFeature> Features(const Json& j, const char* key, float radius, const char* kind) {
    std::vector<TrackFeature> out;
    if (!j.contains(key)) return out;
    for (const Json& f : j.at(key))
        out.push_back({f.at("at").get<float>(), f.value("offset", 0.0f), f.value("radius", radius),
                       f.value("kind", std::string(kind))});
    return out;
}

} // namespace

TrackDefinition LoadTrackDefinition(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read track definition " + file.string());
    // Starts with the header's defaults, so passing a field as its own fallback below keeps the
    // default when the key is missing.
    TrackDefinition t;
    try {
        const Json j = Json::parse(in);
        t.name = j.at("name").get<std::string>();
        t.displayName = j.value("displayName", t.name);
        t.seed = j.value("seed", 1u);
        t.roadWidth = j.value("roadWidth", t.roadWidth);
        t.kerbWidth = j.value("kerbWidth", t.kerbWidth);
        t.shoulderWidth = j.value("shoulderWidth", t.shoulderWidth);
        t.bankFactor = j.value("bankFactor", t.bankFactor);
        t.maxBank = j.value("maxBank", t.maxBank);
        for (const Json& k : j.at("knots")) {
            // The file orders a knot as x, z, height, width, and only the first two are required.
            // [10, 20, 3] becomes the position (10, 3, 20) with the general road width, which must
            // therefore be read before this loop.
            t.knots.emplace_back(k.at(0).get<float>(), k.size() > 2 ? k.at(2).get<float>() : 0.0f,
                                 k.at(1).get<float>());
            t.knotWidths.push_back(k.size() > 3 ? k.at(3).get<float>() : t.roadWidth);
        }
        // Counted before corner cutting, which would otherwise multiply a list that is too short
        // past the limit.
        if (t.knots.size() < 4) throw std::runtime_error("a track needs at least four knots");
        t.cornerPasses = j.value("cornerPasses", t.cornerPasses);
        t.layoutScale = j.value("layoutScale", t.layoutScale);
        t.roadMaterial = j.at("roadMaterial").get<std::string>();
        t.shoulderMaterial = j.at("shoulderMaterial").get<std::string>();
        t.kerbMaterial = j.value("kerbMaterial", t.kerbMaterial);
        for (const auto& [name, m] : j.at("materials").items())
            t.materials.push_back(
                {name, m.at("style").get<std::string>(), ColorOf(m, "tint", Color::white())});
        for (const Json& s : j.value("surfaces", Json::array()))
            t.surfaces.push_back(
                {s.at("from").get<float>(), s.at("to").get<float>(), s.at("material").get<std::string>()});
        for (const Json& r : j.value("ramps", Json::array()))
            t.ramps.push_back({r.at("at").get<float>(), r.value("length", 14.0f), r.value("height", 2.0f)});
        // A shortcut needs one definite side, so a missing side or "both" turns into 1, right. Its
        // material falls back to the shoulder's, which has to be read first.
        for (const Json& s : j.value("shortcuts", Json::array()))
            t.shortcuts.push_back({s.at("from").get<float>(), s.at("to").get<float>(), SideOf(s) < 0 ? -1 : 1,
                                   s.value("bulge", 0.0f), s.value("width", 8.0f),
                                   s.value("material", t.shoulderMaterial)});
        t.pads = Features(j, "pads", 2.0f, "TurboPad");
        t.puddles = Features(j, "puddles", 3.0f, "PuddleWater");
        t.hazards = Features(j, "hazards", 1.8f, "HazardOil");
        t.vents = Features(j, "vents", 2.0f, "Vent");
        t.stars = Features(j, "stars", 1.0f, "PickupStar");
        t.dynamicProps = Features(j, "dynamicProps", 0.5f, "cone");
        for (const Json& c : j.value("crates", Json::array()))
            t.crateRows.push_back({c.at("at").get<float>(), c.value("count", 4)});
        for (const Json& p : j.value("props", Json::array())) {
            PropRule rule;
            rule.types = p.at("types").get<std::vector<std::string>>();
            rule.from = p.value("from", 0.0f);
            rule.to = p.value("to", 1.0f);
            rule.spacing = p.value("spacing", 20.0f);
            rule.side = SideOf(p);
            rule.nearDistance = p.value("near", 4.0f);
            rule.farDistance = p.value("far", 30.0f);
            t.props.push_back(rule);
        }
        for (const Json& l : j.value("landmarks", Json::array()))
            t.landmarks.push_back({l.at("type").get<std::string>(),
                                   {l.at("x").get<float>(), l.value("y", 0.0f), l.at("z").get<float>()},
                                   l.value("yaw", 0.0f),
                                   l.value("scale", 1.0f)});
        // A missing "look" becomes an empty object, so the lookups below fall through to their
        // defaults without a special case.
        const Json look = j.value("look", Json::object());
        t.skyTop = ColorOf(look, "skyTop", {0.35f, 0.6f, 0.95f, 1});
        t.skyHorizon = ColorOf(look, "skyHorizon", {0.8f, 0.9f, 1.0f, 1});
        // Fog takes the horizon colour unless told otherwise, so this must follow the skyHorizon
        // line.
        t.fogColor = ColorOf(look, "fogColor", t.skyHorizon);
        t.fogDensity = look.value("fogDensity", t.fogDensity);
        t.sunColor = ColorOf(look, "sunColor", {1.0f, 0.96f, 0.88f, 1});
        t.ambientColor = ColorOf(look, "ambientColor", {0.55f, 0.6f, 0.7f, 1});
        t.shadowColor = ColorOf(look, "shadowColor", {0.6f, 0.64f, 0.82f, 1});
        t.groundColor = ColorOf(look, "ground", {0.45f, 0.75f, 0.35f, 1});
        t.groundColor2 = ColorOf(look, "ground2", {0.55f, 0.8f, 0.4f, 1});
        if (look.contains("sunDirection")) {
            const Json& d = look.at("sunDirection");
            // Normalised here, so the file may give the direction at any length.
            t.sunDirection =
                Vector3(d.at(0).get<float>(), d.at(1).get<float>(), d.at(2).get<float>()).normalized();
        }
        t.hills = look.value("hills", t.hills);
        const Json clouds = look.value("clouds", Json::object());
        t.cloudCover = clouds.value("cover", t.cloudCover);
        // Cloud defaults are mixed from the sun and sky colours, so they must come after those are
        // settled: lit parts lean 30% towards the sun, shaded ones lie 45% of the way from horizon
        // to zenith and are then darkened.
        t.cloudLight = ColorOf(clouds, "light", Color::Lerp(Color::white(), t.sunColor, 0.3f));
        t.cloudShade = ColorOf(clouds, "shade", Color::Lerp(t.skyHorizon, t.skyTop, 0.45f) * 0.8f);
        t.farHills = look.value("farHills", t.farHills);
        t.lavaGlow = look.value("lavaGlow", false);
        // The presence of the "water" block is what turns water on. Inside it only the direction
        // is required, given as x and z.
        if (look.contains("water")) {
            const Json& w = look.at("water");
            t.water = true;
            t.waterLevel = w.value("level", -2.0f);
            t.waterColor = ColorOf(w, "color", {0.2f, 0.6f, 0.85f, 1});
            t.seaDirection =
                Vector3(w.at("direction").at(0).get<float>(), 0, w.at("direction").at(1).get<float>())
                    .normalized();
            t.seaDistance = w.value("distance", 150.0f);
        }
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's message does not know the file, so its path is put in front.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    // Cutting only interpolates linearly, so the two steps give the same shape in either order,
    // rounding aside; scaling first has fewer knots to move.
    ScaleLayout(t);
    CutCorners(t);
    return t;
}

} // namespace models
