// The profile's pictures: six avatars (drawn faces) and twelve flags (stripes,
// crosses and discs), registered as "avatar.1".."avatar.6" and "flag.1".."flag.12"
// (pictures.h).

#include "content/shapes/pictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/shapes/shapes.h"
#include "engine/render/sprite_library.h"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.1f, 0.1f, 1};

// Corners run clockwise from straight up, since y grows downwards: with turn 0 the first one is at
// (centre.x, centre.y - radius). `squash` scales x alone, so a picture wider than tall can pass
// less than 1 to keep the figure from looking stretched.
std::vector<Vec2> regular(Vec2 centre, float radius, int corners, float turn_degrees,
                          float squash = 1) {
    std::vector<Vec2> out;
    for (int k = 0; k < corners; ++k) {
        // The factor 0.0174533 turns degrees into radians for sin and cos.
        const float a =
            (turn_degrees + 360.0f * static_cast<float>(k) / static_cast<float>(corners)) *
            0.0174533f;
        out.push_back({centre.x + radius * std::sin(a) * squash, centre.y - radius * std::cos(a)});
    }
    return out;
}

// A five-pointed star: the pentagon and a triangle on each side (all convex).
void star(Sprite& s, Vec2 centre, float radius, Color c, float squash = 1) {
    const auto outer = regular(centre, radius, 5, 0, squash);
    // Turned by 36 degrees, half of the 72 between corners, so inner[k] lies midway between the
    // tips outer[k] and outer[k + 1].
    const auto inner = regular(centre, radius * 0.38f, 5, 36, squash);
    s.polygon(inner, c);
    for (int k = 0; k < 5; ++k) {
        // Each point joins a tip to the inner corners on both sides of it. (k + 4) % 5 is k - 1
        // wrapped round: tip 0 takes inner[0] and inner[4].
        s.polygon({outer[static_cast<std::size_t>(k)], inner[static_cast<std::size_t>(k)],
                   inner[static_cast<std::size_t>((k + 4) % 5)]},
                  c);
    }
}

// --- avatars -------------------------------------------------------------------------

struct Face {
    // face_base() leaves `hair` alone; each avatar draws its own, before or after the head as the
    // style needs.
    Color backdrop, skin, hair, shirt;
};

// Head, ears, neck and shoulders; eyes and a smile go on top of the hair.
void face_base(Sprite& s, const Face& f) {
    // Shapes are painted in the order they are added, so the backdrop comes first. Keep it a
    // single shape at index 0: long_hair() skips exactly that one.
    s.rect({0, 0}, {1, 1}, f.backdrop, 0.22f);
    // The centre lies just below the bottom edge, so only the shoulders' upper curve, from y 0.77
    // down, falls inside the picture.
    s.ellipse({0.5f, 1.02f}, {0.38f, 0.25f}, f.shirt);
    s.rect({0.43f, 0.62f}, {0.57f, 0.8f}, f.skin);
    s.ellipse({0.27f, 0.47f}, {0.05f, 0.07f}, f.skin);
    s.ellipse({0.73f, 0.47f}, {0.05f, 0.07f}, f.skin);
    s.ellipse({0.5f, 0.46f}, {0.23f, 0.27f}, f.skin);
}

// `y` moves the eyes alone; the mouth stays at 0.57 to 0.61.
void eyes_and_smile(Sprite& s, float y = 0.44f) {
    for (const float x : {0.41f, 0.59f}) {
        s.ellipse({x, y}, {0.04f, 0.045f}, kWhite);
        s.ellipse({x, y + 0.005f}, {0.022f, 0.026f}, kInk);
    }
    s.polygon({{0.42f, 0.57f}, {0.58f, 0.57f}, {0.55f, 0.61f}, {0.45f, 0.61f}},
              {0.75f, 0.25f, 0.25f, 1});
}

Sprite driver() {  // the bus driver's cap
    Sprite s;
    const Face f{{0.3f, 0.62f, 0.92f, 1},
                 {0.95f, 0.78f, 0.62f, 1},
                 {0.3f, 0.2f, 0.12f, 1},
                 {0.15f, 0.25f, 0.55f, 1}};
    face_base(s, f);
    s.rect({0.3f, 0.22f}, {0.7f, 0.3f}, f.hair);
    s.polygon({{0.24f, 0.28f}, {0.76f, 0.28f}, {0.7f, 0.12f}, {0.3f, 0.12f}},
              {0.12f, 0.2f, 0.45f, 1});
    // The peak hides the cap's lower edge at 0.28 and reaches x 0.8, past the cap's 0.76, so it
    // juts out to one side.
    s.rect({0.24f, 0.27f}, {0.8f, 0.32f}, {0.08f, 0.1f, 0.2f, 1}, 0.5f);
    s.ellipse({0.5f, 0.2f}, {0.05f, 0.04f}, {0.95f, 0.8f, 0.2f, 1});
    eyes_and_smile(s);
    return s;
}

Sprite long_hair() {
    Sprite s;
    const Face f{{0.95f, 0.55f, 0.2f, 1},
                 {0.92f, 0.72f, 0.56f, 1},
                 {0.42f, 0.22f, 0.1f, 1},
                 {0.85f, 0.2f, 0.45f, 1}};
    // The hair has to lie between backdrop and head, so the backdrop is painted here rather than
    // by face_base().
    s.rect({0, 0}, {1, 1}, f.backdrop, 0.22f);
    s.ellipse({0.5f, 0.5f}, {0.31f, 0.36f}, f.hair);
    s.rect({0.19f, 0.5f}, {0.81f, 0.84f}, f.hair);
    Sprite base;
    face_base(base, f);
    // Starts at 1 to leave out the base's own backdrop, which would cover the hair just drawn.
    for (std::size_t i = 1; i < base.shapes.size(); ++i) s.shapes.push_back(base.shapes[i]);
    // The fringe follows the head so that it falls over the forehead.
    s.polygon({{0.27f, 0.36f}, {0.73f, 0.36f}, {0.7f, 0.22f}, {0.3f, 0.22f}}, f.hair);
    s.ellipse({0.4f, 0.26f}, {0.16f, 0.09f}, f.hair);
    eyes_and_smile(s);
    return s;
}

Sprite beard() {
    Sprite s;
    const Face f{{0.55f, 0.85f, 0.35f, 1},
                 {0.78f, 0.56f, 0.4f, 1},
                 {0.18f, 0.12f, 0.08f, 1},
                 {0.9f, 0.9f, 0.92f, 1}};
    face_base(s, f);
    // The beard covers the lower face, so this face has its own mouth instead of calling
    // eyes_and_smile().
    s.ellipse({0.5f, 0.6f}, {0.22f, 0.14f}, f.hair);
    s.rect({0.28f, 0.47f}, {0.72f, 0.6f}, f.hair);
    // Opens a patch of skin in the beard, y 0.53 to 0.61, for the mouth at 0.56 to 0.59.
    s.ellipse({0.5f, 0.57f}, {0.09f, 0.04f}, f.skin);
    s.polygon({{0.44f, 0.56f}, {0.56f, 0.56f}, {0.54f, 0.59f}, {0.46f, 0.59f}},
              {0.7f, 0.25f, 0.25f, 1});
    for (const float x : {0.41f, 0.59f}) {
        // Set at 0.42, the eyes end at 0.465, just above the beard's straight top edge at 0.47.
        s.ellipse({x, 0.42f}, {0.04f, 0.045f}, kWhite);
        s.ellipse({x, 0.425f}, {0.022f, 0.026f}, kInk);
        s.rect({x - 0.06f, 0.35f}, {x + 0.06f, 0.37f}, f.hair);
    }
    return s;
}

Sprite curls() {
    Sprite s;
    const Face f{{0.9f, 0.35f, 0.55f, 1},
                 {0.55f, 0.37f, 0.25f, 1},
                 {0.1f, 0.08f, 0.06f, 1},
                 {0.98f, 0.8f, 0.2f, 1}};
    face_base(s, f);
    for (int k = 0; k < 9; ++k) {
        // Nine balls fan over the head from -80 to 80 degrees, 0 being straight up: k = 4 sits at
        // (0.5, 0.2). Neighbours are about 0.08 apart and 0.16 across, so they merge into one
        // mass.
        const float a = (-80.0f + 20.0f * static_cast<float>(k)) * 0.0174533f;
        s.ellipse({0.5f + 0.24f * std::sin(a), 0.42f - 0.22f * std::cos(a)}, {0.08f, 0.08f},
                  f.hair);
    }
    eyes_and_smile(s, 0.46f);
    return s;
}

Sprite glasses() {
    Sprite s;
    const Face f{{0.65f, 0.5f, 0.9f, 1},
                 {0.88f, 0.68f, 0.52f, 1},
                 {0.55f, 0.55f, 0.58f, 1},
                 {0.2f, 0.6f, 0.55f, 1}};
    face_base(s, f);
    s.ellipse({0.5f, 0.14f}, {0.12f, 0.09f}, f.hair);
    s.polygon({{0.26f, 0.38f}, {0.74f, 0.38f}, {0.7f, 0.22f}, {0.3f, 0.22f}}, f.hair);
    // Only the smile of this call stays visible: the opaque lenses below cover the eyes, and the
    // loop draws the pupils again on top.
    eyes_and_smile(s);
    for (const float x : {0.41f, 0.59f}) {
        s.ellipse({x, 0.44f}, {0.075f, 0.07f}, kInk);
        s.ellipse({x, 0.44f}, {0.058f, 0.053f}, {0.85f, 0.92f, 0.98f, 1});
        s.ellipse({x, 0.445f}, {0.022f, 0.026f}, kInk);
    }
    // The frames end at x 0.485 and start again at 0.515; the bridge overlaps both to close that
    // gap.
    s.rect({0.46f, 0.43f}, {0.54f, 0.45f}, kInk);
    return s;
}

Sprite headphones() {
    Sprite s;
    const Face f{{0.95f, 0.85f, 0.3f, 1},
                 {0.95f, 0.8f, 0.66f, 1},
                 {0.85f, 0.35f, 0.1f, 1},
                 {0.25f, 0.25f, 0.3f, 1}};
    face_base(s, f);
    for (int k = 0; k < 5; ++k) {
        const float x = 0.3f + 0.1f * static_cast<float>(k);
        // Each spike is 0.14 wide at a spacing of 0.1, so the bases overlap, and its tip leans
        // 0.02 to the right.
        s.polygon({{x - 0.07f, 0.32f}, {x + 0.07f, 0.32f}, {x + 0.02f, 0.14f}}, f.hair);
    }
    s.rect({0.27f, 0.26f}, {0.73f, 0.34f}, f.hair);
    eyes_and_smile(s);
    s.rect({0.2f, 0.16f}, {0.8f, 0.21f}, kInk, 0.5f);
    s.rect({0.19f, 0.17f}, {0.24f, 0.4f}, kInk);
    s.rect({0.76f, 0.17f}, {0.81f, 0.4f}, kInk);
    // The cups come last to hide the lower ends of the band's arms, which stop at 0.4.
    s.rect({0.16f, 0.38f}, {0.27f, 0.56f}, {0.9f, 0.2f, 0.2f, 1}, 0.4f);
    s.rect({0.73f, 0.38f}, {0.84f, 0.56f}, {0.9f, 0.2f, 0.2f, 1}, 0.4f);
    return s;
}

// --- flags ---------------------------------------------------------------------------

Sprite bands(const std::vector<Color>& colours, bool vertical) {
    Sprite s;
    // Width over height. Coordinates still run from 0 to 1 on both axes, so on a flag a length in
    // x looks 1.5 times as long as the same number in y.
    s.aspect = 1.5f;
    const float n = static_cast<float>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // A band's end is computed just as the next one's start, so they meet without a gap: three
        // colours split at 1/3 and 2/3. An empty list skips the loop and leaves no shapes.
        const float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
        if (vertical) {
            s.rect({a, 0}, {b, 1}, colours[i]);
        } else {
            s.rect({0, a}, {1, b}, colours[i]);
        }
    }
    return s;
}

Sprite nordic_cross(Color field, Color cross) {
    Sprite s;
    s.aspect = 1.5f;
    s.rect({0, 0}, {1, 1}, field);
    // The upright is 0.14 of the width, or 0.21 of the height, close to the 0.2 of the crossbar.
    s.rect({0.28f, 0}, {0.42f, 1}, cross);
    s.rect({0, 0.4f}, {1, 0.6f}, cross);
    return s;
}

Sprite disc(Color field, Color c, Vec2 centre, float radius) {
    Sprite s;
    s.aspect = 1.5f;
    s.rect({0, 0}, {1, 1}, field);
    // `radius` is a share of the height; dividing by the aspect keeps the disc round, as 0.3
    // becomes 0.2 of the width.
    s.ellipse(centre, {radius / 1.5f, radius}, c);
    return s;
}

Sprite swiss() {
    Sprite s;
    s.aspect = 1.5f;
    const Color red{0.85f, 0.1f, 0.12f, 1};
    s.rect({0, 0}, {1, 1}, red);
    // Both bars are equally long on screen: 0.6 of the height here, and 0.4 of the width times 1.5
    // below.
    s.rect({0.44f, 0.2f}, {0.56f, 0.8f}, kWhite);
    s.rect({0.3f, 0.42f}, {0.7f, 0.58f}, kWhite);
    return s;
}

Sprite brazil() {
    Sprite s;
    s.aspect = 1.5f;
    s.rect({0, 0}, {1, 1}, {0.0f, 0.6f, 0.22f, 1});
    s.polygon({{0.5f, 0.1f}, {0.92f, 0.5f}, {0.5f, 0.9f}, {0.08f, 0.5f}}, {1.0f, 0.85f, 0.0f, 1});
    s.ellipse({0.5f, 0.5f}, {0.17f, 0.255f}, {0.0f, 0.15f, 0.5f, 1});
    s.polygon({{0.34f, 0.44f}, {0.66f, 0.5f}, {0.66f, 0.54f}, {0.34f, 0.48f}}, kWhite);
    return s;
}

Sprite india() {
    Sprite s = bands({{1.0f, 0.6f, 0.2f, 1}, kWhite, {0.07f, 0.53f, 0.03f, 1}}, false);
    // White over blue leaves a ring, with the hub added last. It spans y 0.365 to 0.635, inside
    // the white middle band.
    s.ellipse({0.5f, 0.5f}, {0.09f, 0.135f}, {0.0f, 0.0f, 0.5f, 1});
    s.ellipse({0.5f, 0.5f}, {0.075f, 0.112f}, kWhite);
    s.ellipse({0.5f, 0.5f}, {0.02f, 0.03f}, {0.0f, 0.0f, 0.5f, 1});
    return s;
}

Sprite turkey() {
    Sprite s;
    s.aspect = 1.5f;
    const Color red{0.89f, 0.04f, 0.09f, 1};
    s.rect({0, 0}, {1, 1}, red);
    s.ellipse({0.4f, 0.5f}, {0.167f, 0.25f}, kWhite);
    // The red disc is smaller and shifted right. Its right edge, 0.573, passes the white one's
    // 0.567, which opens the crescent on that side.
    s.ellipse({0.44f, 0.5f}, {0.133f, 0.2f}, red);
    // The squash of 0.667 is 1 / 1.5, undoing the flag's aspect.
    star(s, {0.62f, 0.5f}, 0.11f, kWhite, 0.667f);
    return s;
}

}  // namespace

void register_pictures(engine::SpriteLibrary& library) {
    // Position decides the name: the first entry becomes "avatar.1", so reordering changes what an
    // index shows. The lengths of this list and of the flags are repeated as constants in
    // pictures.h; change them together.
    const Sprite avatars[] = {driver(), long_hair(), beard(), curls(), glasses(), headphones()};
    for (std::size_t i = 0; i < std::size(avatars); ++i) {
        // The array is const, so a copy takes the square aspect and is then moved into the
        // library.
        Sprite a = avatars[i];
        a.aspect = 1;
        library.add(avatar_picture(static_cast<int>(i)), std::move(a));
    }
    const Color red{0.85f, 0.1f, 0.12f, 1}, blue{0.0f, 0.22f, 0.6f, 1};
    const Sprite flags[] = {
        disc(kWhite, {0.74f, 0.0f, 0.15f, 1}, {0.5f, 0.5f}, 0.3f),                   // Japan
        bands({blue, kWhite, red}, true),                                            // France
        bands({kInk, red, {1.0f, 0.8f, 0.0f, 1}}, false),                            // Germany
        bands({{0.0f, 0.57f, 0.27f, 1}, kWhite, red}, true),                         // Italy
        nordic_cross({0.0f, 0.42f, 0.66f, 1}, {1.0f, 0.8f, 0.0f, 1}),                // Sweden
        swiss(),                                                                     // Switzerland
        bands({{0.68f, 0.11f, 0.16f, 1}, kWhite, {0.13f, 0.28f, 0.55f, 1}}, false),  // Netherlands
        disc({0.0f, 0.42f, 0.31f, 1}, {0.96f, 0.16f, 0.25f, 1}, {0.45f, 0.5f}, 0.3f),  // Bangladesh
        brazil(),                                                                      // Brazil
        bands({{0.0f, 0.34f, 0.72f, 1}, {1.0f, 0.84f, 0.0f, 1}}, false),               // Ukraine
        india(),                                                                       // India
        turkey(),                                                                      // Turkey
    };
    for (std::size_t i = 0; i < std::size(flags); ++i)
        library.add(flag_picture(static_cast<int>(i)), flags[i]);
}

// Indices count from 0 and names from 1: 0 gives "avatar.1", and 5 gives the last one registered.
std::string avatar_picture(int index) {
    return "avatar." + std::to_string(index + 1);
}

std::string flag_picture(int index) {
    return "flag." + std::to_string(index + 1);
}

}  // namespace content
