// Animal drivers built from faceted primitives. The rig faces +Z inside a holder turned round, because the
// kart seats its driver turned by half a turn.
#include "tools/models/Characters.h"

#include "tools/models/Shapes.h"

#include <cmath>
#include <functional>

namespace models {

namespace {

// Builds a driver as a glTF document with faceted meshes, a small node tree and nine clips.
// BuildCharacter asks LookOf for colours, head size and a function that adds the face, makes the
// body, head and arm meshes, then nests Body, which carries Head and both arms, in a turned holder
// under the root. Poses are written as offsets from rest, and Clip turns them into channels that
// find their nodes by name, so the names used in both places must agree. The parts share one
// material and differ by vertex colour.
constexpr char kMaterial[] = "CharacterSkin";

// Maps 0..255 to 0..1 with full alpha, so Rgb(30, 30, 40) becomes about (0.118, 0.118, 0.157, 1).
// Nothing is clamped, so keep the arguments in range.
Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// What sets one animal apart from another. BuildCharacter calls features without testing it, and
// an empty std::function throws when called, so each branch of LookOf has to set it. The eye
// colour and head size have defaults that a branch may leave alone.
struct Look {
    Color body, belly, head, accent, eye = Rgb(30, 30, 40);
    float headSize = 0.28f;
    std::function<void(MeshData& head, const Look&)> features;
};

// Adds two mirrored eyes, each a white sphere with a smaller one for the pupil. The pupil is moved
// 0.05 forward, so its 0.04 size pokes out of the front of the 0.075 white instead of being buried
// in it.
void Eyes(MeshData& m, const Look& l, float spread, float height, float forward) {
    for (float s : {-1.0f, 1.0f}) {
        AddSphere(m, kMaterial, Place({s * spread, height, forward}), 0.075f, 0, Rgb(255, 255, 255));
        AddSphere(m, kMaterial, Place({s * spread, height + 0.005f, forward + 0.05f}), 0.04f, 0, l.eye);
    }
}

void Ears(MeshData& m, Color c, float spread, float height, float size, bool pointy) {
    for (float s : {-1.0f, 1.0f}) {
        if (pointy)
            AddPrism(m, kMaterial, Place({s * spread, height, 0}, {0, 0, -s * 15}), 4, size * 0.6f, 0.0f,
                     size * 1.4f, c);
        else
            AddSphere(m, kMaterial, Place({s * spread, height, 0}, {}, {0.6f, 1.0f, 0.4f}), size, 0, c);
    }
}

// Sets the four main colours together; the order is body, belly, head, accent, and a swap would
// compile unnoticed because they share a type.
void Paint(Look& l, Color body, Color belly, Color head, Color accent) {
    l.body = body;
    l.belly = belly;
    l.head = head;
    l.accent = accent;
}

// Picks the look by exact, case-sensitive name. The feature functions capture nothing and receive
// the look as k when they run: l is returned by value, so a captured reference to it could outlive
// it. Their coordinates are relative to the centre of the head, with +Z towards the face.
Look LookOf(const std::string& name) {
    Look l;
    if (name == "Rhino") {
        Paint(l, Rgb(150, 155, 170), Rgb(190, 190, 200), Rgb(160, 165, 180), Rgb(245, 235, 210));
        l.headSize = 0.3f;
        l.features = [](MeshData& m, const Look& k) {
            AddBox(m, kMaterial, Place({0, -0.05f, 0.25f}), {0.34f, 0.26f, 0.3f}, k.head);
            AddPrism(m, kMaterial, Place({0, 0.05f, 0.36f}, {-60, 0, 0}), 5, 0.09f, 0.0f, 0.32f, k.accent);
            AddPrism(m, kMaterial, Place({0, 0.12f, 0.2f}, {-50, 0, 0}), 5, 0.05f, 0.0f, 0.14f, k.accent);
            Ears(m, k.head, 0.2f, 0.25f, 0.08f, true);
            Eyes(m, k, 0.15f, 0.1f, 0.2f);
        };
    } else if (name == "Flamingo") {
        Paint(l, Rgb(250, 130, 170), Rgb(255, 180, 200), Rgb(250, 140, 175), Rgb(40, 40, 50));
        l.headSize = 0.18f;
        l.features = [](MeshData& m, const Look& k) {
            // The beak is turned 100 degrees about X, so it runs forward and slightly down. From y
            // -0.05, z 0.12, its 0.28 length ends near y -0.10, z 0.40.
            AddPrism(m, kMaterial, Place({0, -0.05f, 0.12f}, {100, 0, 0}), 6, 0.06f, 0.035f, 0.28f,
                     Rgb(250, 240, 230));
            // The dark tip starts just inside the end of the beak with the same 0.035 width, so
            // the joint doesn't show. Its 150 degree turn bends it further down.
            AddPrism(m, kMaterial, Place({0, -0.1f, 0.38f}, {150, 0, 0}), 6, 0.035f, 0.0f, 0.12f, k.accent);
            Eyes(m, k, 0.12f, 0.05f, 0.1f);
            AddPrism(m, kMaterial, Place({0, 0.14f, -0.05f}, {-30, 0, 0}), 4, 0.04f, 0.0f, 0.2f, k.body);
        };
    } else if (name == "Cat") {
        Paint(l, Rgb(250, 160, 60), Rgb(255, 235, 200), Rgb(250, 165, 70), Rgb(255, 150, 170));
        l.features = [](MeshData& m, const Look& k) {
            Ears(m, k.head, 0.17f, 0.18f, 0.12f, true);
            AddSphere(m, kMaterial, Place({0, -0.08f, 0.22f}, {}, {1.3f, 0.8f, 0.8f}), 0.1f, 0, k.belly);
            AddSphere(m, kMaterial, Place({0, -0.03f, 0.29f}), 0.035f, 0, k.accent);
            // Four whiskers, two on each side. The tilt follows the sign of s, so the sides mirror
            // each other.
            for (float s : {-1.0f, 1.0f})
                for (float y : {-0.06f, -0.1f})
                    AddBox(m, kMaterial, Place({s * 0.2f, y, 0.24f}, {0, 0, s * 8}), {0.18f, 0.012f, 0.012f},
                           Rgb(60, 50, 40));
            for (float x : {-0.1f, 0.0f, 0.1f})
                AddBox(m, kMaterial, Place({x, 0.25f, 0.1f}), {0.04f, 0.08f, 0.12f}, Rgb(200, 110, 40));
            Eyes(m, k, 0.11f, 0.05f, 0.22f);
        };
    } else if (name == "Croc") {
        Paint(l, Rgb(80, 170, 80), Rgb(200, 230, 140), Rgb(90, 180, 85), Rgb(255, 255, 255));
        l.features = [](MeshData& m, const Look& k) {
            AddBox(m, kMaterial, Place({0, -0.1f, 0.3f}), {0.3f, 0.14f, 0.5f}, k.head);
            // Five pairs of teeth along the jaw, from z 0.12 to 0.12 + 4 * 0.09 = 0.48, inside the
            // snout's span of 0.05 to 0.55. They start at its underside, y -0.1 - 0.07 = -0.17,
            // and the half turn about X points them down. Changing the snout's size or place means
            // moving the teeth too.
            for (int i = 0; i < 5; ++i)
                for (float s : {-1.0f, 1.0f})
                    AddPrism(m, kMaterial,
                             Place({s * 0.14f, -0.17f, 0.12f + 0.09f * static_cast<float>(i)}, {180, 0, 0}),
                             3, 0.025f, 0.0f, 0.06f, k.accent);
            // Bumps on top of the head carry the eyes, which sit a little higher and further
            // forward at y 0.24, z 0.15, so they aren't swallowed by the bumps.
            for (float s : {-1.0f, 1.0f})
                AddSphere(m, kMaterial, Place({s * 0.1f, 0.2f, 0.1f}), 0.09f, 0, k.head);
            Eyes(m, k, 0.1f, 0.24f, 0.15f);
            AddSphere(m, kMaterial, Place({0, -0.03f, 0.52f}), 0.05f, 0, Rgb(60, 120, 60));
        };
    } else if (name == "Dog") {
        Paint(l, Rgb(200, 150, 90), Rgb(250, 235, 210), Rgb(210, 160, 100), Rgb(40, 30, 30));
        l.features = [](MeshData& m, const Look& k) {
            // The ears hang down beside the head, so they are tilted boxes made here; Ears only
            // makes upright spikes or rounded ones.
            for (float s : {-1.0f, 1.0f})
                AddBox(m, kMaterial, Place({s * 0.27f, 0.0f, -0.02f}, {0, 0, s * 12}), {0.08f, 0.3f, 0.16f},
                       Rgb(130, 85, 50));
            AddBox(m, kMaterial, Place({0, -0.08f, 0.24f}), {0.2f, 0.16f, 0.22f}, k.belly);
            AddSphere(m, kMaterial, Place({0, -0.02f, 0.36f}), 0.06f, 0, k.accent);
            AddBox(m, kMaterial, Place({0, -0.2f, 0.28f}), {0.09f, 0.06f, 0.06f}, Rgb(240, 100, 120));
            Eyes(m, k, 0.11f, 0.08f, 0.22f);
        };
    } else if (name == "GuineaPig") {
        Paint(l, Rgb(230, 180, 120), Rgb(255, 250, 240), Rgb(240, 200, 150), Rgb(120, 80, 50));
        l.headSize = 0.3f;
        l.features = [](MeshData& m, const Look& k) {
            // A pale patch moved to one side on purpose of its x of 0.1; it is the one part of
            // this head without a mirrored twin or a centred place.
            AddSphere(m, kMaterial, Place({0.1f, 0.1f, 0.05f}), 0.2f, 0, k.belly);
            Ears(m, Rgb(240, 150, 150), 0.22f, 0.18f, 0.07f, false);
            AddSphere(m, kMaterial, Place({0, -0.05f, 0.29f}), 0.04f, 0, Rgb(200, 110, 110));
            AddBox(m, kMaterial, Place({0, -0.15f, 0.27f}), {0.08f, 0.06f, 0.02f}, Rgb(255, 255, 255));
            Eyes(m, k, 0.13f, 0.07f, 0.23f);
        };
    } else if (name == "Baboon") {
        Paint(l, Rgb(150, 120, 90), Rgb(200, 170, 140), Rgb(140, 110, 85), Rgb(240, 110, 110));
        l.features = [](MeshData& m, const Look& k) {
            AddSphere(m, kMaterial, Place({0, -0.05f, 0.2f}, {}, {1.0f, 0.9f, 0.9f}), 0.17f, 0, k.accent);
            for (float s : {-1.0f, 1.0f})
                AddSphere(m, kMaterial, Place({s * 0.05f, 0.0f, 0.35f}), 0.025f, 0, Rgb(120, 50, 50));
            AddBox(m, kMaterial, Place({0, 0.25f, -0.05f}), {0.36f, 0.1f, 0.3f}, Rgb(120, 95, 70));
            Ears(m, k.accent, 0.27f, 0.0f, 0.06f, false);
            Eyes(m, k, 0.09f, 0.1f, 0.22f);
        };
    } else if (name == "Pig") {
        Paint(l, Rgb(250, 170, 180), Rgb(255, 205, 210), Rgb(250, 175, 185), Rgb(230, 120, 140));
        l.headSize = 0.29f;
        l.features = [](MeshData& m, const Look& k) {
            AddPrism(m, kMaterial, Place({0, -0.05f, 0.24f}, {90, 0, 0}), 8, 0.1f, 0.1f, 0.1f, k.accent);
            // The snout starts at z 0.24 and is 0.1 long, so its front lies at 0.34. Nostrils 0.01
            // deep and centred at 0.345 rest on that front; any further back and they would sink
            // into it.
            for (float s : {-1.0f, 1.0f})
                AddBox(m, kMaterial, Place({s * 0.035f, -0.05f, 0.345f}), {0.03f, 0.05f, 0.01f},
                       Rgb(120, 50, 70));
            for (float s : {-1.0f, 1.0f})
                AddPrism(m, kMaterial, Place({s * 0.18f, 0.2f, 0.05f}, {40, 0, -s * 30}), 3, 0.1f, 0.0f,
                         0.15f, k.accent);
            Eyes(m, k, 0.12f, 0.09f, 0.22f);
        };
    } else if (name == "Parrot") {
        Paint(l, Rgb(230, 50, 50), Rgb(255, 210, 60), Rgb(235, 55, 55), Rgb(60, 120, 230));
        l.headSize = 0.24f;
        l.features = [](MeshData& m, const Look& k) {
            AddPrism(m, kMaterial, Place({0, 0.0f, 0.18f}, {110, 0, 0}), 5, 0.09f, 0.0f, 0.22f,
                     Rgb(250, 210, 80));
            AddPrism(m, kMaterial, Place({0, -0.08f, 0.2f}, {150, 0, 0}), 5, 0.05f, 0.0f, 0.1f,
                     Rgb(50, 50, 50));
            // Three crest feathers, each set 0.05 further back and leaning 20 degrees more than
            // the one before, so -20, -40 and -60 degrees. The middle one takes the accent colour.
            for (int i = 0; i < 3; ++i)
                AddPrism(m, kMaterial,
                         Place({0, 0.18f, -0.05f * static_cast<float>(i)},
                               {-20.0f - 20.0f * static_cast<float>(i), 0, 0}),
                         3, 0.05f, 0.0f, 0.22f, i == 1 ? k.accent : Rgb(255, 210, 60));
            for (float s : {-1.0f, 1.0f})
                AddSphere(m, kMaterial, Place({s * 0.12f, 0.05f, 0.12f}), 0.07f, 0, Rgb(255, 255, 255));
            Eyes(m, k, 0.13f, 0.06f, 0.15f);
        };
    } else {
        // Dragon has no test of its own and ends here, as does any name not matched above. A
        // driver added to CharacterNames needs its own branch, or it will come out looking like
        // the dragon.
        Paint(l, Rgb(130, 90, 210), Rgb(170, 230, 120), Rgb(140, 100, 220), Rgb(255, 210, 80));
        l.features = [](MeshData& m, const Look& k) {
            AddBox(m, kMaterial, Place({0, -0.06f, 0.24f}), {0.26f, 0.16f, 0.28f}, k.head);
            for (float s : {-1.0f, 1.0f}) {
                AddPrism(m, kMaterial, Place({s * 0.13f, 0.18f, -0.05f}, {-35, 0, -s * 20}), 5, 0.05f, 0.0f,
                         0.25f, k.accent);
                AddSphere(m, kMaterial, Place({s * 0.06f, -0.02f, 0.38f}), 0.025f, 0, Rgb(60, 30, 90));
            }
            AddBox(m, kMaterial, Place({0, 0.24f, -0.15f}), {0.04f, 0.1f, 0.08f}, k.belly);
            Eyes(m, k, 0.12f, 0.08f, 0.18f);
        };
    }
    return l;
}

// One key of a clip. The head and arm angles are relative to the Body node, their parent, so a
// turn of the body carries them along. lift is an offset from the body's rest position.
struct Pose {
    Vector3 body, head, armL, armR; // Euler degrees
    Vector3 lift;
};

// Turns keys into five channels, one for the body's position and four for rotations. Each key adds
// one time and one value to each channel, which keeps their counts equal as linear sampling
// requires. Key times are in seconds and must be given in rising order.
AnimationClip Clip(const std::string& name, const std::vector<std::pair<float, Pose>>& keys,
                   Vector3 bodyRest) {
    AnimationClip clip;
    clip.name = name;
    AnimationChannel lift{"Body", AnimationChannel::Path::Translation, {}, {}, {}};
    AnimationChannel body{"Body", AnimationChannel::Path::Rotation, {}, {}, {}};
    AnimationChannel head{"Head", AnimationChannel::Path::Rotation, {}, {}, {}};
    AnimationChannel armL{"ArmL", AnimationChannel::Path::Rotation, {}, {}, {}};
    AnimationChannel armR{"ArmR", AnimationChannel::Path::Rotation, {}, {}, {}};
    for (const auto& [t, p] : keys) {
        for (AnimationChannel* c : {&lift, &body, &head, &armL, &armR})
            c->times.push_back(t);
        // An animated translation replaces the node's own instead of adding to it, so the rest
        // position goes into each key. With a rest of (0, 0.45, -0.2), a lift of 0.02 gives (0,
        // 0.47, -0.2); without it the body would drop to the holder's origin.
        lift.vectors.push_back(bodyRest + p.lift);
        body.rotations.push_back(Quaternion::Euler(p.body));
        head.rotations.push_back(Quaternion::Euler(p.head));
        armL.rotations.push_back(Quaternion::Euler(p.armL));
        armR.rotations.push_back(Quaternion::Euler(p.armR));
    }
    clip.channels = {lift, body, head, armL, armR};
    return clip;
}

} // namespace

const std::vector<std::string>& CharacterNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = {"Rhino",     "Flamingo", "Cat", "Croc",   "Dog",
                                                   "GuineaPig", "Baboon",   "Pig", "Parrot", "Dragon"};
    return names;
}

const std::vector<std::string>& CharacterClips() {
    // BuildCharacter spells out its clip names itself and doesn't read this list, so a clip added
    // or renamed there must be changed here as well.
    static const std::vector<std::string> clips = {"Idle", "Left", "Right",   "Reverse", "Hit",
                                                   "Use",  "Yeah", "Victory", "Defeat"};
    return clips;
}

// Builds the parts from the leaves up and moves each finished node into its parent. A call shares
// no state with other calls beyond the constants.
GltfDocument BuildCharacter(const std::string& name) {
    const Look look = LookOf(name);
    // Arms reach forward and down to the wheel; rest rotation tips them forward.
    const Vector3 armRest(70, 0, 0);
    auto body = std::make_shared<MeshData>();
    AddSphere(*body, kMaterial, Place({0, 0.18f, 0}, {}, {1.0f, 1.15f, 0.85f}), 0.27f, 1, look.body);
    // The belly is pushed forward so that it shows. Its front reaches 0.1 + 0.22 * 0.6 = 0.232,
    // just past the body's 0.27 * 0.85 = 0.2295; a slightly smaller belly would vanish inside.
    AddSphere(*body, kMaterial, Place({0, 0.14f, 0.1f}, {}, {0.8f, 0.9f, 0.6f}), 0.22f, 1, look.belly);
    auto head = std::make_shared<MeshData>();
    AddSphere(*head, kMaterial, Place({}, {}, {1.0f, 0.95f, 0.95f}), look.headSize, 1, look.head);
    // Features go into the head's own mesh, so they follow the Head node without nodes or channels
    // of their own.
    look.features(*head, look);
    auto arm = [&](float side) {
        auto m = std::make_shared<MeshData>();
        // The half turn makes the arm hang down from the node's origin, with the hand at y -0.35.
        // Rotating the node therefore swings the arm from the shoulder.
        AddPrism(*m, kMaterial, Place({}, {180, 0, 0}), 6, 0.07f, 0.06f, 0.32f, look.body);
        AddSphere(*m, kMaterial, Place({0, -0.35f, 0}), 0.08f, 0, look.belly);
        (void)side;
        return m;
    };
    // Used both for the Body node and for the position keys in each clip. If the two differed, the
    // driver would jump as soon as a clip started.
    const Vector3 bodyRest(0, 0.45f, -0.2f);
    SceneNode root(name + "_Prefab");
    // The clips never animate the holder, so its half turn holds in all of them.
    SceneNode holder(name + "Rig", {}, Quaternion::Euler(0, 180, 0));
    SceneNode bodyNode("Body", bodyRest);
    bodyNode.mesh = body;
    SceneNode headNode("Head", {0, 0.58f, 0.04f});
    headNode.mesh = head;
    SceneNode armL("ArmL", {0.26f, 0.32f, 0.05f}, Quaternion::Euler(armRest));
    armL.mesh = arm(1);
    SceneNode armR("ArmR", {-0.26f, 0.32f, 0.05f}, Quaternion::Euler(armRest));
    armR.mesh = arm(-1);
    // Children go in before their parent is moved on: once bodyNode has been moved into holder,
    // this variable no longer holds the tree.
    bodyNode.Add(std::move(headNode));
    bodyNode.Add(std::move(armL));
    bodyNode.Add(std::move(armR));
    holder.Add(std::move(bodyNode));
    root.Add(std::move(holder));

    // Adds the arms' rest angle to both arm offsets, because an animated rotation replaces the
    // node's own. An offset of -170 about X thus gives 70 - 170 = -100 degrees, and a zero offset
    // keeps the hands at the wheel.
    auto pose = [&](Vector3 b, Vector3 h, Vector3 l, Vector3 r, Vector3 lift = {}) {
        return Pose{b, h, armRest + l, armRest + r, lift};
    };
    const Pose rest = pose({}, {}, {}, {});
    std::vector<AnimationClip> clips;
    // A small breath that starts and ends at rest, so the loop closes without a jump.
    clips.push_back(Clip(name + "Idle_Animation",
                         {{0.0f, rest},
                          {0.5f, pose({2, 0, 0}, {-4, 6, 0}, {3, 0, 0}, {-3, 0, 0}, {0, 0.02f, 0})},
                          {1.0f, rest}},
                         bodyRest));
    // The arms move against each other as if turning the wheel: ArmL goes to 70 - 15 = 55 degrees
    // and ArmR to 85. The head's 25 degrees add to the body's 10, so the driver looks further into
    // the bend than the body turns. Right uses the same numbers with the signs swapped.
    clips.push_back(Clip(name + "Left_Animation",
                         {{0.0f, pose({0, -10, 10}, {0, -25, 8}, {-15, 0, 0}, {15, 0, 0})},
                          {0.5f, pose({0, -12, 12}, {0, -28, 10}, {-15, 0, 0}, {15, 0, 0})},
                          {1.0f, pose({0, -10, 10}, {0, -25, 8}, {-15, 0, 0}, {15, 0, 0})}},
                         bodyRest));
    clips.push_back(Clip(name + "Right_Animation",
                         {{0.0f, pose({0, 10, -10}, {0, 25, -8}, {15, 0, 0}, {-15, 0, 0})},
                          {0.5f, pose({0, 12, -12}, {0, 28, -10}, {15, 0, 0}, {-15, 0, 0})},
                          {1.0f, pose({0, 10, -10}, {0, 25, -8}, {15, 0, 0}, {-15, 0, 0})}},
                         bodyRest));
    // The head turns 100 to 110 degrees on top of the body's 25 to 28, enough together to look
    // behind the kart.
    clips.push_back(Clip(name + "Reverse_Animation",
                         {{0.0f, pose({0, 25, 0}, {10, 100, 0}, {0, 0, 0}, {-40, 0, -30})},
                          {1.0f, pose({0, 28, 0}, {10, 110, 0}, {0, 0, 0}, {-40, 0, -30})}},
                         bodyRest));
    // The jolt peaks early, at 0.15 s with the body 0.1 higher, then the roll swings from 15 to
    // -15 degrees before settling. It begins and ends at rest so it can cut into other clips and
    // back.
    clips.push_back(
        Clip(name + "Hit_Animation",
             {{0.0f, rest},
              {0.15f, pose({-20, 0, 15}, {-20, 30, 20}, {-140, 0, 30}, {-140, 0, -30}, {0, 0.1f, 0})},
              {0.45f, pose({-15, 0, -15}, {-15, -30, -20}, {-130, 0, 20}, {-130, 0, -20}, {0, 0.05f, 0})},
              {0.8f, pose({5, 0, 0}, {15, 0, 0}, {-20, 0, 0}, {-20, 0, 0})},
              {1.0f, rest}},
             bodyRest));
    // ArmR goes up to 70 - 170 = -100 degrees at 0.2 s and comes forward to 70 - 40 = 30 at 0.45
    // s, while ArmL stays at the wheel.
    clips.push_back(Clip(name + "Use_Animation",
                         {{0.0f, rest},
                          {0.2f, pose({-5, -15, 0}, {0, -10, 0}, {0, 0, 0}, {-170, 0, -20})},
                          {0.45f, pose({10, 10, 0}, {10, 5, 0}, {0, 0, 0}, {-40, 0, 0})},
                          {0.8f, rest}},
                         bodyRest));
    // Two hops: the lift is 0.08 at 0.2 s and again at 0.7 s, with none between them.
    clips.push_back(Clip(name + "Yeah_Animation",
                         {{0.0f, rest},
                          {0.2f, pose({-8, 0, 0}, {-15, 0, 0}, {-160, 0, 20}, {-160, 0, -20}, {0, 0.08f, 0})},
                          {0.45f, pose({-4, 0, 0}, {-10, 0, 0}, {-140, 0, 30}, {-140, 0, -30})},
                          {0.7f, pose({-8, 0, 0}, {-15, 0, 0}, {-165, 0, 20}, {-165, 0, -20}, {0, 0.08f, 0})},
                          {1.0f, rest}},
                         bodyRest));
    // Starts and ends in the same raised pose instead of at rest, so it can repeat without the
    // arms dropping. Between, the arms trade the higher reach: -175 against -150, then the
    // reverse.
    clips.push_back(
        Clip(name + "Victory_Animation",
             {{0.0f, pose({-8, 0, 0}, {-15, 0, 0}, {-165, 0, 30}, {-165, 0, -30})},
              {0.3f, pose({-10, 0, 8}, {-20, 15, 0}, {-175, 0, 10}, {-150, 0, -40}, {0, 0.12f, 0})},
              {0.6f, pose({-10, 0, -8}, {-20, -15, 0}, {-150, 0, 40}, {-175, 0, -10})},
              {1.0f, pose({-8, 0, 0}, {-15, 0, 0}, {-165, 0, 30}, {-165, 0, -30})}},
             bodyRest));
    // The body sinks by 0.04 to 0.05, from a rest height of 0.45 to about 0.4, and stays slumped
    // through the whole loop.
    clips.push_back(Clip(name + "Defeat_Animation",
                         {{0.0f, pose({20, 0, 0}, {35, 0, 0}, {-10, 0, 0}, {-10, 0, 0}, {0, -0.04f, 0})},
                          {0.6f, pose({22, 0, 3}, {38, 8, 0}, {-5, 0, 0}, {-5, 0, 0}, {0, -0.05f, 0})},
                          {1.2f, pose({20, 0, 0}, {35, 0, 0}, {-10, 0, 0}, {-10, 0, 0}, {0, -0.04f, 0})}},
                         bodyRest));
    // The names are copied before the clips are moved into the document below; after that move the
    // vector can't be relied on to hold them.
    Json clipNames = Json::array();
    for (const AnimationClip& c : clips)
        clipNames.push_back(c.name);
    // Has to be added before root is moved into the document. Its clip names must match the
    // animations' names exactly.
    root.AddComponent({{"type", "Animation"},
                       {"clip", name + "Idle_Animation"},
                       {"clips", clipNames},
                       {"playAutomatically", true},
                       {"wrapMode", "Loop"}});
    GltfDocument doc;
    doc.roots.push_back(std::move(root));
    doc.animations = std::move(clips);
    return doc;
}

} // namespace models
