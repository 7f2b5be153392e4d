// Scenery props, each a handful of faceted primitives in cheerful colours.
#include "tools/models/Props.h"

#include "tools/models/Shapes.h"

#include <cmath>

namespace models {

namespace {

// Builds a scenery prop from its type name. MakeProp creates an empty Prop and hands it to one
// builder, which appends coloured primitives to its mesh and sets its radius. Props stand around
// the origin with the ground at y = 0, and those with a front turn it to -z. Sizes, colours and
// optional parts are drawn from the caller's generator, so adding, removing or reordering a draw
// also changes whatever is drawn after it. Everything goes under the material name passed in,
// except the billboard's picture.
Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// One factor scales all three channels, so the shade changes but the hue stays, unless a channel
// hits the cap at 1. An amount of 0.1 gives factors from 0.9 to 1.1. Alpha is set to 1 whatever
// came in.
Color Vary(Color c, Random& r, float amount) {
    const float f = 1.0f + r.Range(-amount, amount);
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), 1.0f};
}

// The list must not be empty, and the index relies on the integer Range leaving out its upper
// bound.
Color Pick(Random& r, std::initializer_list<Color> colors) {
    const int i = r.Range(0, static_cast<int>(colors.size()));
    return *(colors.begin() + i);
}

void Building(Prop& p, Random& r, const std::string& m, bool tall) {
    const float w = r.Range(7.0f, 12.0f), d = r.Range(7.0f, 12.0f);
    const float h = tall ? r.Range(18.0f, 34.0f) : r.Range(8.0f, 15.0f);
    const Color wall = Pick(r, {Rgb(246, 196, 120), Rgb(240, 140, 110), Rgb(140, 196, 230),
                                Rgb(250, 236, 200), Rgb(190, 160, 220), Rgb(150, 210, 170)});
    // Boxes are placed by their centre, so half the height lifts the walls onto the ground.
    AddBox(p.mesh, m, Place({0, h * 0.5f, 0}), {w, h, d}, wall);
    // Window bands: slightly proud dark-blue strips on every side.
    const Color glass = Rgb(70, 110, 160);
    // Rows start at 3 and stop 1.5 below the top: a height of 10 gives rows at 3.0 and 6.2, while
    // 9.4 is past the limit of 8.5.
    for (float y = 3.0f; y < h - 1.5f; y += 3.2f) {
        // This box sticks out 0.06 through the two x sides and the next one through the front and
        // back. Each is only 80% as long as its wall, which leaves the corners solid.
        AddBox(p.mesh, m, Place({0, y, 0}), {w + 0.12f, 1.2f, d * 0.8f}, glass);
        AddBox(p.mesh, m, Place({0, y, 0}), {w * 0.8f, 1.2f, d + 0.12f}, glass);
    }
    // The slab is 0.6 thick and centred 0.3 above the walls, so it rests exactly on them and
    // overhangs by 0.3 all round.
    AddBox(p.mesh, m, Place({0, h + 0.3f, 0}), {w + 0.6f, 0.6f, d + 0.6f}, Vary(wall * 0.8f, r, 0.1f));
    // Half the buildings get a rooftop box. Its underside is at h + 1.4 - 0.8 = h + 0.6, the top
    // of the slab.
    if (r.Value() < 0.5f)
        AddBox(p.mesh, m, Place({w * 0.2f, h + 1.4f, -d * 0.2f}), {2.0f, 1.6f, 2.0f}, Rgb(200, 200, 205));
    AddBox(p.mesh, m, Place({0, 1.3f, -d * 0.5f - 0.05f}), {2.2f, 2.6f, 0.3f}, Rgb(120, 80, 60));
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 of the longer side takes in
    // the corners of the walls.
    p.radius = std::max(w, d) * 0.75f;
}

void House(Prop& p, Random& r, const std::string& m) {
    const float w = r.Range(5.0f, 7.0f), d = r.Range(5.0f, 7.0f), h = r.Range(3.5f, 4.5f);
    const Color wall = Pick(r, {Rgb(250, 240, 220), Rgb(250, 210, 160), Rgb(200, 230, 250)});
    const Color roof = Pick(r, {Rgb(210, 80, 60), Rgb(90, 140, 200), Rgb(100, 170, 90)});
    // The depth d also places the door and window below: both are centred on the front wall at -d
    // / 2, so half their thickness shows.
    AddBox(p.mesh, m, Place({0, h * 0.5f, 0}), {w, h, d}, wall);
    AddPrism(p.mesh, m, Place({0, h, 0}, {0, 45, 0}, {w * 0.78f, 1, d * 0.78f}), 4, 1.0f, 0.0f, 2.8f, roof);
    AddBox(p.mesh, m, Place({0, 1.1f, -d * 0.5f}), {1.2f, 2.2f, 0.2f}, Rgb(130, 90, 60));
    AddBox(p.mesh, m, Place({w * 0.28f, 2.3f, -d * 0.5f}), {1.0f, 1.0f, 0.2f}, Rgb(120, 170, 220));
    p.radius = std::max(w, d) * 0.8f;
}

void Tree(Prop& p, Random& r, const std::string& m) {
    const float h = r.Range(2.0f, 3.5f), s = r.Range(2.2f, 3.4f);
    AddPrism(p.mesh, m, Place({}), 5, 0.35f, 0.25f, h, Rgb(130, 90, 55));
    const Color leaf = Pick(r, {Rgb(110, 190, 70), Rgb(80, 170, 80), Rgb(150, 200, 60)});
    // The crown's centre is 0.6 s above the trunk and its radius is s, so it reaches 0.4 s down
    // over the trunk and hides its top. The smaller ball ends at the same height: 0.2 s - 0.6 s =
    // -0.4 s.
    AddSphere(p.mesh, m, Place({0, h + s * 0.6f, 0}, {0, r.Range(0.f, 90.f), 0}), s, 1, leaf);
    AddSphere(p.mesh, m, Place({s * 0.5f, h + s * 0.2f, 0.3f}), s * 0.6f, 0, Vary(leaf, r, 0.15f));
    p.radius = s;
}

void Pine(Prop& p, Random& r, const std::string& m, bool snowy) {
    const float h = r.Range(6.0f, 10.0f), w = h * 0.3f;
    AddPrism(p.mesh, m, Place({}), 5, 0.4f, 0.3f, h * 0.25f, Rgb(110, 75, 50));
    const Color green = Pick(r, {Rgb(40, 120, 70), Rgb(50, 140, 80), Rgb(35, 105, 75)});
    for (int i = 0; i < 3; ++i) {
        // Three cones overlap like stacked skirts. With h = 10 they start at 2.0, 4.4 and 6.8 and
        // are 4.2 high, so each tip ends inside the next cone and the tree reaches 11. Their radii
        // shrink from 3 to 2.25 and 1.5.
        const float y = h * (0.2f + 0.24f * static_cast<float>(i)),
                    rad = w * (1.0f - 0.25f * static_cast<float>(i));
        AddPrism(p.mesh, m, Place({0, y, 0}, {0, 20.0f * static_cast<float>(i), 0}), 7, rad, 0.0f, h * 0.42f,
                 green);
        // The cap starts 0.25 h up the cone, where about 0.405 of the radius is left, so 0.42 lies
        // just outside it. Both tips meet, as 0.25 + 0.17 = 0.42, and the equal turn lines up
        // their facets.
        if (snowy)
            AddPrism(p.mesh, m, Place({0, y + h * 0.25f, 0}, {0, 20.0f * static_cast<float>(i), 0}), 7,
                     rad * 0.42f, 0.0f, h * 0.17f, Rgb(245, 250, 255));
    }
    p.radius = w;
}

void Palm(Prop& p, Random& r, const std::string& m) {
    const float h = r.Range(6.0f, 9.0f);
    const float lean = r.Range(-12.0f, 12.0f);
    Vector3 top;
    for (int i = 0; i < 5; ++i) {
        const float y = h * static_cast<float>(i) / 5.0f;
        // std::sin needs radians, hence the factor on lean. The sideways shift grows with height,
        // which leans the stacked trunk pieces as a whole.
        const Vector3 at(std::sin(lean * 0.0174533f) * y * 0.5f, y, 0);
        // Each piece is tilted by half the lean to follow the shift. It narrows by 0.04, exactly
        // to the width where the next begins, and the extra 0.1 of height closes the joints.
        AddPrism(p.mesh, m, Place(at, {0, 0, -lean * 0.5f}), 6, 0.38f - 0.04f * static_cast<float>(i),
                 0.34f - 0.04f * static_cast<float>(i), h / 5.0f + 0.1f,
                 i % 2 ? Rgb(170, 120, 70) : Rgb(150, 105, 60));
        // After the last piece this is the trunk's end at height h, where the leaves and the ball
        // below are attached.
        top = at + Vector3(0, h / 5.0f, 0);
    }
    for (int k = 0; k < 7; ++k) {
        // Seven leaves lie about 51 degrees apart; the random 10 degrees either way cannot make
        // them swap places.
        const float yaw = 360.0f * static_cast<float>(k) / 7.0f + r.Range(-10.f, 10.f);
        // The inner Place acts first and pushes the 4.2 long leaf out by 2.0, so it spans -0.1 to
        // 4.1 and hangs by its inner end. The outer matrix then droops it by 25 degrees, turns it
        // and moves it to the trunk's top.
        AddBox(p.mesh, m,
               Matrix4x4::TRS(top, Quaternion::Euler(25, yaw, 0), Vector3::one()) * Place({0, 0, 2.0f}),
               {1.1f, 0.12f, 4.2f}, k % 2 ? Rgb(70, 170, 70) : Rgb(100, 190, 60));
    }
    AddSphere(p.mesh, m, Place(top + Vector3(0, -0.3f, 0)), 0.45f, 0, Rgb(120, 80, 40));
    p.radius = 3.0f;
}

void Rock(Prop& p, Random& r, const std::string& m, Color base) {
    const float s = r.Range(1.2f, 3.0f);
    // The centre is only 0.3 s up while the flattened ball is about 0.7 s in half-height, so its
    // underside sinks into the ground and leaves no gap.
    AddSphere(p.mesh, m,
              Place({0, s * 0.3f, 0}, {r.Range(0.f, 40.f), r.Range(0.f, 360.f), 0}, {1.2f, 0.7f, 1.0f}), s, 0,
              Vary(base, r, 0.1f));
    // Six rocks in ten get a smaller companion. It reaches 0.9 s + 0.5 s = 1.4 s along x, the
    // radius set below.
    if (r.Value() < 0.6f)
        AddSphere(p.mesh, m,
                  Place({s * 0.9f, s * 0.15f, s * 0.3f}, {0, r.Range(0.f, 360.f), 0}, {1, 0.6f, 1}), s * 0.5f,
                  0, Vary(base, r, 0.15f));
    p.radius = s * 1.4f;
}

void Cactus(Prop& p, Random& r, const std::string& m) {
    const float h = r.Range(3.0f, 5.0f);
    const Color green = Rgb(80, 160, 80);
    AddPrism(p.mesh, m, Place({}), 8, 0.5f, 0.45f, h, green);
    AddSphere(p.mesh, m, Place({0, h, 0}, {}, {1, 0.6f, 1}), 0.45f, 0, green);
    for (int side : {-1, 1}) {
        // Each arm is left out one time in four, and a missing arm also skips its later draws.
        if (r.Value() < 0.25f) continue;
        // The plant is at least 3 high, so the upper limit is at least 1.8 and stays above the
        // lower one.
        const float y = r.Range(1.0f, h * 0.6f), s = static_cast<float>(side);
        // The arm spans 0.2 to 1.4 from the axis, so it begins inside the trunk, and the upright
        // piece at 1.3 grows out of its far end.
        AddBox(p.mesh, m, Place({s * 0.8f, y, 0}), {1.2f, 0.5f, 0.5f}, green);
        AddPrism(p.mesh, m, Place({s * 1.3f, y, 0}), 6, 0.3f, 0.28f, r.Range(1.0f, 1.8f), green);
    }
    AddSphere(p.mesh, m, Place({0, h + 0.35f, 0}), 0.2f, 0, Rgb(250, 120, 170));
    p.radius = 1.6f;
}

void Mesa(Prop& p, Random& r, const std::string& m) {
    const float w = r.Range(10.0f, 18.0f), h = r.Range(12.0f, 24.0f);
    const Color bands[] = {Rgb(200, 110, 70), Rgb(225, 150, 90), Rgb(190, 95, 60), Rgb(235, 175, 110)};
    float y = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float bh = h / 4.0f, shrink = 1.0f - 0.08f * static_cast<float>(i);
        // Each band ends at shrink - 0.06 while the next starts 0.08 narrower than this one did:
        // 0.94 w against 0.92 w for the first pair. That leaves a narrow ledge between the layers.
        AddPrism(p.mesh, m, Place({0, y, 0}, {0, r.Range(0.f, 60.f), 0}), 7, w * shrink, w * (shrink - 0.06f),
                 bh, bands[i]);
        y += bh;
    }
    p.radius = w * 1.1f;
}

void Snowman(Prop& p, Random& r, const std::string& m) {
    const Color snow = Rgb(250, 252, 255);
    // The three balls overlap so that no gap shows: the lowest reaches up to 2.1 and the middle
    // one starts at 1.7.
    AddSphere(p.mesh, m, Place({0, 1.0f, 0}), 1.1f, 1, snow);
    AddSphere(p.mesh, m, Place({0, 2.5f, 0}), 0.8f, 1, snow);
    AddSphere(p.mesh, m, Place({0, 3.6f, 0}), 0.55f, 1, snow);
    // A prism grows along its own y axis, and turning it by -90 degrees about x points it to the
    // front. It starts at -0.5, inside the head of radius 0.55.
    AddPrism(p.mesh, m, Place({0, 3.6f, -0.5f}, {-90, 0, 0}), 5, 0.12f, 0.0f, 0.6f, Rgb(250, 130, 40));
    AddPrism(p.mesh, m, Place({0, 4.05f, 0}), 8, 0.45f, 0.42f, 0.6f, Rgb(40, 40, 50));
    AddPrism(p.mesh, m, Place({0, 4.0f, 0}), 8, 0.7f, 0.7f, 0.08f, Rgb(40, 40, 50));
    AddBox(p.mesh, m, Place({0, 3.05f, 0}), {1.2f, 0.25f, 1.2f},
           Pick(r, {Rgb(220, 50, 60), Rgb(60, 120, 220), Rgb(60, 180, 90)}));
    // At 0.2 above or below its centre, the middle ball's surface lies about 0.775 forward, so
    // these boxes sit half sunk in it.
    for (float y : {2.3f, 2.7f})
        AddBox(p.mesh, m, Place({0, y, -0.78f}), {0.15f, 0.15f, 0.1f}, Rgb(40, 40, 50));
    p.radius = 1.3f;
}

void Igloo(Prop& p, Random&, const std::string& m) {
    // The whole ball is centred on the ground, so its lower half is buried and a dome 3.5 * 0.75 =
    // 2.625 high remains.
    AddSphere(p.mesh, m, Place({0, 0, 0}, {}, {1, 0.75f, 1}), 3.5f, 1, Rgb(230, 240, 255));
    // The entrance starts at -3.2, inside the dome, and runs forward to -4.8.
    AddPrism(p.mesh, m, Place({0, 0, -3.2f}, {-90, 0, 0}), 8, 1.1f, 1.1f, 1.6f, Rgb(215, 230, 250));
    p.radius = 4.0f;
}

void Hut(Prop& p, Random& r, const std::string& m) {
    const Color wood =
        Pick(r, {Rgb(250, 120, 120), Rgb(120, 200, 240), Rgb(250, 220, 100), Rgb(150, 230, 170)});
    AddBox(p.mesh, m, Place({0, 1.6f, 0}), {3.2f, 3.2f, 3.2f}, wood);
    // The roof starts at 3.2, the top of the walls, and runs to a point because its upper radius
    // is 0.
    AddPrism(p.mesh, m, Place({0, 3.2f, 0}, {0, 45, 0}, {1, 1, 1}), 4, 2.8f, 0.0f, 1.8f, Rgb(250, 250, 240));
    AddBox(p.mesh, m, Place({0, 1.0f, -1.65f}), {1.0f, 2.0f, 0.1f}, Rgb(250, 250, 240));
    p.radius = 2.6f;
}

void Umbrella(Prop& p, Random& r, const std::string& m) {
    AddPrism(p.mesh, m, Place({}), 4, 0.08f, 0.08f, 2.6f, Rgb(240, 240, 240));
    const Color c = Pick(r, {Rgb(250, 80, 90), Rgb(70, 160, 250), Rgb(255, 200, 40), Rgb(120, 220, 120)});
    // The canopy spans 2.2 to 2.9 and so covers the end of the pole at 2.6.
    AddPrism(p.mesh, m, Place({0, 2.2f, 0}), 8, 1.8f, 0.0f, 0.7f, c);
    AddBox(p.mesh, m, Place({1.4f, 0.2f, 0.4f}, {0, 20, 0}), {1.0f, 0.15f, 2.0f}, Rgb(250, 250, 250));
    p.radius = 2.0f;
}

void Mushroom(Prop& p, Random& r, const std::string& m) {
    const float s = r.Range(0.8f, 1.6f);
    AddPrism(p.mesh, m, Place({}), 6, 0.35f * s, 0.3f * s, 1.3f * s, Rgb(250, 240, 220));
    AddSphere(p.mesh, m, Place({0, 1.3f * s, 0}, {}, {1, 0.55f, 1}), 1.1f * s, 1,
              Pick(r, {Rgb(230, 50, 50), Rgb(240, 140, 40)}));
    for (int k = 0; k < 4; ++k) {
        // Steps of 1.57 radians are about a quarter turn, which spreads the four spots evenly; 0.4
        // only turns the set.
        const float a = static_cast<float>(k) * 1.57f + 0.4f;
        // At 0.6 s from the axis the cap's surface is about 1.81 s high. The spot's centre at 1.75
        // s is just beneath it, so more than half of a ball shows as a bump.
        AddSphere(p.mesh, m, Place({std::cos(a) * 0.6f * s, 1.75f * s, std::sin(a) * 0.6f * s}), 0.16f * s, 0,
                  Rgb(255, 255, 255));
    }
    p.radius = 1.2f * s;
}

void Log(Prop& p, Random& r, const std::string& m) {
    // Turning the prism by 90 degrees lays it along +z, so it starts at -2 to end up centred. Its
    // axis is as high as its radius, which rests it on the ground.
    AddPrism(p.mesh, m, Place({0, 0.5f, -2.0f}, {90, r.Range(-10.f, 10.f), 0}), 7, 0.5f, 0.5f, 4.0f,
             Rgb(140, 95, 60));
    p.radius = 2.2f;
}

void DeadTree(Prop& p, Random& r, const std::string& m) {
    const Color bark = Rgb(70, 55, 50);
    const float h = r.Range(4.0f, 6.0f);
    AddPrism(p.mesh, m, Place({}), 5, 0.4f, 0.2f, h, bark);
    // The branches start at 0.45, 0.60 and 0.75 of the height. Their turns are 120 degrees apart
    // plus up to 40 at random, so neighbouring turns differ by at least 80.
    for (int k = 0; k < 3; ++k)
        AddPrism(p.mesh, m,
                 Place({0, h * (0.45f + 0.15f * static_cast<float>(k)), 0},
                       {0, 120.0f * static_cast<float>(k) + r.Range(0.f, 40.f), 50}),
                 4, 0.15f, 0.05f, 1.8f, bark);
    p.radius = 1.5f;
}

void Cone(Prop& p, Random&, const std::string& m) {
    AddBox(p.mesh, m, Place({0, 0.05f, 0}), {0.8f, 0.1f, 0.8f}, Rgb(255, 120, 30));
    AddPrism(p.mesh, m, Place({0, 0.1f, 0}), 8, 0.3f, 0.05f, 0.9f, Rgb(255, 120, 30));
    AddPrism(p.mesh, m, Place({0, 0.45f, 0}), 8, 0.2f, 0.16f, 0.15f, Rgb(255, 255, 255));
    p.radius = 0.5f;
}

void Barrel(Prop& p, Random& r, const std::string& m) {
    const Color c = Pick(r, {Rgb(220, 60, 50), Rgb(60, 120, 220), Rgb(250, 190, 40)});
    AddPrism(p.mesh, m, Place({}), 10, 0.5f, 0.5f, 1.3f, c);
    // The hoops are 0.03 wider in radius than the barrel, or they would be hidden inside it.
    for (float y : {0.25f, 1.05f})
        AddPrism(p.mesh, m, Place({0, y, 0}), 10, 0.53f, 0.53f, 0.08f, Rgb(90, 90, 100));
    p.radius = 0.6f;
}

void Crate(Prop& p, Random&, const std::string& m) {
    AddBox(p.mesh, m, Place({0, 0.6f, 0}), {1.2f, 1.2f, 1.2f}, Rgb(200, 150, 90));
    // The band is 0.05 wider than the crate, so it stands out 0.025 on every side instead of
    // sharing its faces.
    AddBox(p.mesh, m, Place({0, 0.6f, 0}), {1.25f, 0.2f, 1.25f}, Rgb(160, 110, 60));
    p.radius = 0.8f;
}

void Tyres(Prop& p, Random&, const std::string& m) {
    // Steps of 0.35 with pieces 0.33 high leave a thin gap that sets them apart; the middle one is
    // white.
    for (int i = 0; i < 3; ++i)
        AddPrism(p.mesh, m, Place({0, 0.35f * static_cast<float>(i), 0}), 10, 0.6f, 0.6f, 0.33f,
                 i % 2 ? Rgb(240, 240, 240) : Rgb(40, 40, 45));
    p.radius = 0.7f;
}

void Lamp(Prop& p, Random&, const std::string& m) {
    AddPrism(p.mesh, m, Place({}), 6, 0.18f, 0.12f, 6.0f, Rgb(70, 80, 95));
    // The arm runs from 0.1 behind the pole's axis to 1.7 in front of it, and the lamp box below
    // overlaps its far end.
    AddBox(p.mesh, m, Place({0, 6.0f, -0.8f}), {0.3f, 0.2f, 1.8f}, Rgb(70, 80, 95));
    AddBox(p.mesh, m, Place({0, 5.85f, -1.5f}), {0.6f, 0.2f, 0.7f}, Rgb(255, 240, 170));
    p.radius = 0.6f;
}

// A roadside board on two posts showing one of the four posters of the billboard picture (2 x 2).
void Billboard(Prop& p, Random& r, const std::string& m) {
    for (float x : {-3.0f, 3.0f})
        AddBox(p.mesh, m, Place({x, 2.5f, 0}), {0.3f, 5.0f, 0.3f}, Rgb(90, 90, 100));
    AddBox(p.mesh, m, Place({0, 5.5f, 0}), {8.0f, 3.2f, 0.3f}, Rgb(245, 245, 250));
    // Posters are numbered row by row: number 3 is column 1 of row 1, so its corner is at (0.5,
    // 0.5).
    const int poster = static_cast<int>(r.Next() % 4);
    const float u0 = 0.5f * static_cast<float>(poster % 2), v0 = 0.5f * static_cast<float>(poster / 2);
    // The picture on the board's front (-z), a hair proud of it; wound clockwise seen from the front.
    constexpr float kHalfWidth = 3.85f, kLow = 4.0f, kHigh = 7.0f, kFront = -0.16f;
    const Vector3 facing(0, 0, -1);
    // v grows downwards in the picture, so the lower corners take v0 + 0.5 and the upper ones v0.
    // The corners go lower left, lower right, upper right, upper left in x and y.
    const std::uint32_t i =
        p.mesh.AddVertex({-kHalfWidth, kLow, kFront}, facing, {u0, v0 + 0.5f}, Color::white());
    p.mesh.AddVertex({kHalfWidth, kLow, kFront}, facing, {u0 + 0.5f, v0 + 0.5f}, Color::white());
    p.mesh.AddVertex({kHalfWidth, kHigh, kFront}, facing, {u0 + 0.5f, v0}, Color::white());
    p.mesh.AddVertex({-kHalfWidth, kHigh, kFront}, facing, {u0, v0}, Color::white());
    // This order makes (b - a) x (c - a) point to -z, the same way as the stored normal. The
    // picture has a sub-mesh of its own because it needs another material than the board.
    p.mesh.AddTriangle(kBillboardMaterial, i, i + 3, i + 2);
    p.mesh.AddTriangle(kBillboardMaterial, i, i + 2, i + 1);
    p.radius = 4.2f;
    p.facesRoad = true;
}

void Lighthouse(Prop& p, Random&, const std::string& m) {
    // Each ring's upper radius equals the next one's lower radius, so six rings of 3 form one
    // smooth taper up to 18, where the lantern begins.
    for (int i = 0; i < 6; ++i)
        AddPrism(p.mesh, m, Place({0, 3.0f * static_cast<float>(i), 0}), 10,
                 3.0f - 0.25f * static_cast<float>(i), 2.75f - 0.25f * static_cast<float>(i), 3.0f,
                 i % 2 ? Rgb(250, 250, 250) : Rgb(230, 60, 60));
    AddPrism(p.mesh, m, Place({0, 18.0f, 0}), 10, 1.8f, 1.8f, 2.0f, Rgb(255, 240, 150));
    AddPrism(p.mesh, m, Place({0, 20.0f, 0}), 10, 2.2f, 0.0f, 2.0f, Rgb(230, 60, 60));
    p.radius = 4.0f;
}

void Volcano(Prop& p, Random&, const std::string& m) {
    AddPrism(p.mesh, m, Place({}), 12, 90.0f, 22.0f, 70.0f, Rgb(90, 70, 70), false);
    // The glowing lid is 0.2 thick and starts at 69.9, so it straddles the rim at 70 and stays
    // visible above it.
    AddPrism(p.mesh, m, Place({0, 69.9f, 0}), 12, 22.0f, 14.0f, 0.2f, Rgb(255, 110, 20));
    for (int k = 0; k < 6; ++k) {
        // Six steps of 1.047 radians make one full turn. Euler takes degrees, hence the factor
        // 57.3 below.
        const float a = static_cast<float>(k) * 1.047f + 0.3f;
        AddBox(p.mesh, m,
               Matrix4x4::TRS({std::cos(a) * 40.0f, 42.0f, std::sin(a) * 40.0f},
                              Quaternion::Euler(0, -a * 57.3f, 52), Vector3::one()),
               {4.0f, 50.0f, 3.0f}, Rgb(255, 120, 30));
    }
    p.radius = 90.0f;
}

void Flag(Prop& p, Random& r, const std::string& m) {
    AddPrism(p.mesh, m, Place({}), 5, 0.1f, 0.08f, 5.0f, Rgb(230, 230, 235));
    // The cloth is 1.8 long and centred at 0.9, so its edge lies on the pole's axis.
    AddBox(p.mesh, m, Place({0.9f, 4.4f, 0}), {1.8f, 1.1f, 0.08f},
           Pick(r, {Rgb(255, 80, 80), Rgb(80, 150, 255), Rgb(255, 220, 60), Rgb(90, 220, 120)}));
    p.radius = 0.5f;
}

void Dune(Prop& p, Random& r, const std::string& m) {
    const float s = r.Range(8.0f, 14.0f);
    // Most of the ball is buried: with s = 10 its centre is 5.5 below ground and only 4.5 shows.
    // The stretch of 1.6 along one axis also gives the radius below.
    AddSphere(p.mesh, m, Place({0, -s * 0.55f, 0}, {0, r.Range(0.f, 360.f), 0}, {1.6f, 1.0f, 1.0f}), s, 1,
              Rgb(240, 200, 130));
    p.radius = s * 1.6f;
}

} // namespace

// Type names must match exactly. Any other name falls through to a grey rock without an error, so
// a misspelt type shows up as a rock.
Prop MakeProp(const std::string& type, Random& r, const std::string& m) {
    Prop p;
    if (type == "building")
        Building(p, r, m, false);
    else if (type == "tower")
        Building(p, r, m, true);
    else if (type == "house")
        House(p, r, m);
    else if (type == "lamp")
        Lamp(p, r, m);
    else if (type == "tree")
        Tree(p, r, m);
    else if (type == "pine")
        Pine(p, r, m, false);
    else if (type == "snowpine")
        Pine(p, r, m, true);
    else if (type == "palm")
        Palm(p, r, m);
    else if (type == "bush") {
        // Centred at 0.6 with a half-height of 0.8, the bush sinks 0.2 into the ground.
        AddSphere(p.mesh, m, Place({0, 0.6f, 0}, {}, {1.3f, 0.8f, 1.1f}), 1.0f, 1,
                  Vary(Rgb(90, 170, 70), r, 0.15f));
        p.radius = 1.4f;
    } else if (type == "cactus")
        Cactus(p, r, m);
    else if (type == "mesa")
        Mesa(p, r, m);
    else if (type == "snowman")
        Snowman(p, r, m);
    else if (type == "igloo")
        Igloo(p, r, m);
    else if (type == "hut")
        Hut(p, r, m);
    else if (type == "umbrella")
        Umbrella(p, r, m);
    else if (type == "mushroom")
        Mushroom(p, r, m);
    else if (type == "log")
        Log(p, r, m);
    else if (type == "deadtree")
        DeadTree(p, r, m);
    else if (type == "lavarock")
        Rock(p, r, m, Rgb(60, 50, 55));
    else if (type == "icerock")
        Rock(p, r, m, Rgb(170, 215, 245));
    else if (type == "cone")
        Cone(p, r, m);
    else if (type == "barrel")
        Barrel(p, r, m);
    else if (type == "crate")
        Crate(p, r, m);
    else if (type == "tyres")
        Tyres(p, r, m);
    else if (type == "billboard")
        Billboard(p, r, m);
    else if (type == "lighthouse")
        Lighthouse(p, r, m);
    else if (type == "volcano")
        Volcano(p, r, m);
    else if (type == "flag")
        Flag(p, r, m);
    else if (type == "dune")
        Dune(p, r, m);
    else
        Rock(p, r, m, Rgb(150, 140, 130));
    return p;
}

} // namespace models
