#include "ActorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

constexpr double PI = 3.14159265358979323846;

int iround(double v) {
    return static_cast<int>(std::lround(v));
}

// The common finish of every actor picture, from each material's own ramp: pixels on the upper
// left edge one step lighter (the light), on the lower right one step darker, and an outline in
// the darkest colour of the neighbouring material's ramp. Every pixel stays a palette colour.
void finish(Canvas& c, const Palette& p) {
    std::vector<std::pair<std::pair<int, int>, Argb>> marks;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Argb v = c.get(x, y);
            if (alphaOf(v) != 0) {
                if (!c.opaque(x - 1, y) || !c.opaque(x, y - 1)) {
                    marks.push_back({{x, y}, p.step(v, 1)});
                } else if (!c.opaque(x + 1, y) || !c.opaque(x, y + 1)) {
                    marks.push_back({{x, y}, p.step(v, -1)});
                }
                continue;
            }
            const Argb darkest = c.darkestNeighbour(x, y);
            if (darkest != 0) {
                marks.push_back({{x, y}, p.darkest(darkest)});
            }
        }
    }
    for (const auto& [at, colour] : marks) {
        c.set(at.first, at.second, colour);
    }
}

// One leg of a two-legged figure. A pose gives hipX as an offset from the body's centre and leaves
// hipY at 0; the drawer turns both into canvas positions on its own copy before calling legPoints.
struct Leg {
    int hipX, hipY;
    double thigh; // radians, 0 = straight down, positive = forward (+x)
    double bend;  // knee bend, positive folds the shin backwards
};

// Joint positions in whole canvas pixels, with y growing downwards.
struct LegPoints {
    int kneeX, kneeY, footX, footY;
};

// Follows the leg from hip to knee to foot, l1 and l2 being the thigh and shin lengths. The foot
// is worked out from the unrounded knee, so the two roundings do not add up. Example: hip (27,
// 34), thigh 1.0, bend 1.6, lengths 11.5 and 12 put the knee at (36.7, 40.2), point the shin at
// -0.6 and end with knee (37, 40) and foot (30, 50).
LegPoints legPoints(const Leg& leg, double l1, double l2) {
    const double kx = leg.hipX + l1 * std::sin(leg.thigh);
    const double ky = leg.hipY + l1 * std::cos(leg.thigh);
    const double shin = leg.thigh - leg.bend;
    return {iround(kx), iround(ky), iround(kx + l2 * std::sin(shin)),
            iround(ky + l2 * std::cos(shin))};
}

// ---------------------------------------------------------------------------------------------
// The player: a light-armoured fighter, teal plates over a steel-blue suit.

struct HumanPose {
    // Moves hips, torso, head and arms together. The feet follow too, because they are measured
    // from the hips.
    int bob = 0;         // body offset downwards
    Leg front{}, back{}; // hip positions are filled in by the drawer
    double armFront = 0; // shoulder angle of the front arm, 0 = hanging, PI/2 = forward
    // Added to the shoulder angle to give the forearm's direction, so a positive value turns the
    // hand further forward and up.
    double elbow = 0.6;  // elbow bend
    double armBack = 0;
    bool tuck = false;
};

// Draws the fighter facing right, from the far side to the near one: back arm, back leg, torso and
// backpack, front leg, head, front arm. Moving one of these calls changes which part hides which.
void drawPlayer(Canvas& c, const Palette& p, const HumanPose& pose) {
    const int cx = 24;
    const int hipY = 34 + pose.bob;
    const Argb suit = p["steel2"], suitDark = p["steel1"], armour = p["teal2"],
               armourLight = p["teal3"], boot = p["teal1"];
    // Takes the leg by value because it overwrites the hip: hipX changes from an offset to a
    // canvas column, and the pose must stay as it was.
    auto drawLeg = [&](Leg leg, Argb thighC, Argb shinC, Argb bootC) {
        leg.hipX = cx + (leg.hipX);
        leg.hipY = hipY;
        const LegPoints lp = legPoints(leg, 11.5, 12.0);
        c.thickLine(leg.hipX, leg.hipY, lp.kneeX, lp.kneeY, 3, thighC);
        c.thickLine(lp.kneeX, lp.kneeY, lp.footX, lp.footY - 1, 2, shinC);
        c.fillRect(lp.kneeX - 2, lp.kneeY - 2, 4, 4, armourLight);
        // The boot reaches 3 pixels behind the foot point and 4 ahead of it, which makes the toe
        // point right.
        c.fillRect(lp.footX - 3, lp.footY - 3, 8, 4, bootC);
    };
    // The elbow and hand are each rounded from the previous rounded joint. With bob 0, angle 1.45
    // and elbow 0.15, the shoulder at (26, 17) gives an elbow at (34, 18) and a hand at (42, 18).
    // When either angle or a length of 8 changes, work this sum out again, as the weapon is placed
    // by that hand position.
    auto drawArm = [&](double angle, double elbow, Argb upper, Argb lower) {
        const int sx = cx + 2, sy = 17 + pose.bob;
        const int ex = sx + iround(8 * std::sin(angle)), ey = sy + iround(8 * std::cos(angle));
        const double fore = angle + elbow;
        const int hx = ex + iround(8 * std::sin(fore)), hy = ey + iround(8 * std::cos(fore));
        c.thickLine(sx, sy, ex, ey, 2, upper);
        c.thickLine(ex, ey, hx, hy, 2, lower);
        c.fillRect(hx - 2, hy - 2, 4, 4, p["steel3"]);
    };
    // Far limbs first, in the darker suit shade.
    drawArm(pose.armBack, 0.5, suitDark, suitDark);
    drawLeg(pose.back, suitDark, suitDark, p["teal0"]);
    // Torso: suit, a chest plate lit along its top, a belt with a buckle.
    const int top = 13 + pose.bob;
    c.fillPolygon({cx - 6, top, cx + 7, top, cx + 6, hipY, cx - 5, hipY}, suit);
    c.fillPolygon({cx - 6, top + 1, cx + 8, top + 1, cx + 7, top + 11, cx - 4, top + 12}, armour);
    c.fillRect(cx - 5, top + 1, 12, 1, armourLight);
    c.fillRect(cx - 3, top + 11, 9, 1, p["teal1"]);
    c.fillRect(cx + 1, top + 4, 2, 5, p["teal1"]); // the plate's centre seam
    c.fillRect(cx - 5, hipY - 3, 12, 3, p["teal1"]);
    c.fillRect(cx + 1, hipY - 3, 3, 3, p["sodium2"]);
    // Backpack power cell, glowing.
    c.fillRect(cx - 10, top + 2, 4, 11, p["steel1"]);
    c.fillRect(cx - 9, top + 4, 2, 6, p["visor1"]);
    drawLeg(pose.front, suit, suit, boot);
    // Head: a rounded helmet, a dark band holding a bright visor that faces right, a neck gap.
    const int headY = 6 + pose.bob;
    c.fillRect(cx - 2, headY + 5, 6, 2, p["steel1"]); // neck
    c.fillEllipse(cx + 1, headY, 6, 6, armour);
    c.fillRect(cx - 4, headY + 2, 11, 3, armour);
    c.fillRect(cx + 1, headY - 2, 7, 5, p["visor0"]);
    c.fillRect(cx + 2, headY - 1, 6, 3, p["visor1"]);
    c.fillRect(cx + 4, headY - 1, 3, 1, p["visor2"]);
    c.fillRect(cx - 3, headY - 6, 6, 2, armourLight); // crest
    c.fillRect(cx - 5, headY - 1, 2, 3, p["teal1"]);  // ear piece
    // Shoulder plate and front arm.
    drawArm(pose.armFront, pose.elbow, suit, suit);
    // Drawn after the front arm so that the plate covers the arm's upper end.
    c.fillEllipse(cx + 1, top + 3, 4, 3, armourLight);
    c.fillRect(cx - 2, top + 5, 6, 1, p["teal2"]);
}

// The front arm of every pose ends with the hand at (42, 18) (give or take the bob): the game
// holds the weapons there (handRight and handLeft in src/Physics/Vector3.h).
HumanPose playerPose(const std::string& anim, int frame) {
    HumanPose pose;
    pose.front = {3, 0, 0.0, 0.05};
    pose.back = {-3, 0, 0.0, 0.05};
    pose.armFront = 0.5;
    pose.elbow = 1.3;
    pose.armBack = -0.2;
    if (anim == "stand" || anim == "idle") {
        pose.bob = frame == 1 ? 1 : 0;
        // The front hand holds the weapon forward, where the game places it in every pose.
        pose.armFront = 1.45;
        pose.elbow = 0.15;
        pose.front = {3, 0, 0.12, 0.1};
        pose.back = {-3, 0, -0.12, 0.1};
    } else if (anim == "jump") {
        if (frame == 0) { // rising: front knee up
            pose.front = {3, 0, 1.0, 1.6};
            pose.back = {-3, 0, -0.25, 0.5};
        } else { // falling: legs reaching for the ground
            pose.front = {3, 0, 0.45, 0.6};
            pose.back = {-3, 0, -0.1, 0.8};
        }
        pose.armFront = 1.5;
        pose.elbow = 0.1;
        pose.armBack = -0.9;
    } else if (anim == "run") {
        const double phase = 2 * PI * frame / 8.0;
        auto leg = [](int hip, double ph) {
            const double swing = 0.75 * std::sin(ph);
            const double bend = 0.25 + 1.1 * std::max(0.0, std::cos(ph));
            return Leg{hip, 0, swing, bend};
        };
        pose.front = leg(3, phase);
        pose.back = leg(-3, phase + PI);
        // The body drops at each foot's contact (legs spread) and rises as the legs pass.
        const int bobs[8] = {-1, 1, 2, 1, -1, 1, 2, 1};
        pose.bob = bobs[frame % 8];
        pose.armFront = 1.45;
        pose.elbow = 0.15;
        pose.armBack = -0.5 * std::sin(phase);
    }
    return pose;
}

// ---------------------------------------------------------------------------------------------
// The cyborg: a hulking rust-red machine man with a chainsaw for a right arm.

void drawChainsaw(Canvas& c, const Palette& p, int x0, int y0, double angle, int length,
                  bool motion) {
    // The angle is measured from +x and grows downwards, unlike the limb angles, which start from
    // straight down. The vector (-dy, dx) is the bar's direction turned by a quarter, and it
    // places the teeth and the motion arc to either side of the bar.
    const double dx = std::cos(angle), dy = std::sin(angle);
    const int x1 = x0 + iround(dx * length), y1 = y0 + iround(dy * length);
    // Engine block at the wrist.
    c.fillRect(x0 - 4, y0 - 4, 9, 9, p["gun2"]);
    c.fillRect(x0 - 3, y0 - 3, 3, 3, p["sodium1"]);
    // Bar.
    c.thickLine(x0, y0, x1, y1, 2, p["gun3"]);
    // Teeth along both edges.
    for (int i = 4; i <= length; i += 3) {
        // Steps along the bar and sets one tooth 3 pixels to each side. At angle 0 they lie at y0
        // + 3 and y0 - 3. Rounding the offset once and then adding or subtracting it keeps the two
        // rows symmetrical at a slant.
        const int tx = x0 + iround(dx * i), ty = y0 + iround(dy * i);
        c.set(tx + iround(-dy * 3), ty + iround(dx * 3), p["spark0"]);
        c.set(tx - iround(-dy * 3), ty - iround(dx * 3), p["spark0"]);
    }
    if (motion) { // a pale arc behind the bar
        // The pale pixels are set on one side, 6 pixels off the bar. At angle 0 that is above it,
        // the side a downward swing comes from.
        for (int i = 6; i <= length; i += 2) {
            const int tx = x0 + iround(dx * i), ty = y0 + iround(dy * i);
            c.set(tx - iround(-dy * 6), ty - iround(dx * 6), p["sodium3"]);
        }
    }
}

// Chooses legs, body offset and saw angle from the animation first, then draws the body once for
// all of them, far side to near side. An unknown animation name keeps the values set at the top
// and gives a still figure.
void drawCyborg(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    const int cx = 30;
    int bob = 0;
    Leg front{4, 0, 0.1, 0.1}, back{-4, 0, -0.1, 0.1};
    double sawAngle = 0.15;
    bool motion = false;
    if (anim == "stand") {
        // The frame number itself is the offset in pixels, so a two-frame animation rises and
        // falls by one.
        bob = frame;
    } else if (anim == "walk") {
        // Four frames to a stride, with the legs half a cycle apart. As in the player's run, the
        // cosine term folds the knee while the leg moves forward.
        const double ph = 2 * PI * frame / 4.0;
        front = {4, 0, 0.45 * std::sin(ph), 0.2 + 0.6 * std::max(0.0, std::cos(ph))};
        back = {-4, 0, 0.45 * std::sin(ph + PI), 0.2 + 0.6 * std::max(0.0, std::cos(ph + PI))};
        bob = (frame % 2 == 0) ? 0 : 1;
        sawAngle = 0.2 + 0.05 * std::sin(ph);
    } else if (anim == "swing") {
        // The saw is raised at -1.1, sweeps through -0.2 and 0.35 and ends low at 0.6. The blur is
        // limited to the two middle frames, where it moves fast. In frame 2 the wrist is at (44,
        // 25) and the tip of the 19 pixel bar at (62, 32).
        const double angles[4] = {-1.1, -0.2, 0.35, 0.6};
        sawAngle = angles[frame % 4];
        motion = frame == 1 || frame == 2;
        front = {4, 0, 0.35, 0.3};
        back = {-4, 0, -0.3, 0.2};
        bob = frame == 2 ? 1 : 0;
    }
    const int hipY = 38 + bob;
    auto drawLeg = [&](Leg leg, Argb col, Argb footC) {
        // Changes the lambda's copy of the leg from an offset to a canvas position, leaving front
        // and back untouched.
        leg.hipX += cx;
        leg.hipY = hipY;
        const LegPoints lp = legPoints(leg, 12, 13);
        c.thickLine(leg.hipX, leg.hipY, lp.kneeX, lp.kneeY, 4, col);
        c.thickLine(lp.kneeX, lp.kneeY, lp.footX, lp.footY - 2, 3, col);
        c.fillRect(lp.footX - 5, lp.footY - 4, 11, 5, footC);
        c.fillRect(lp.kneeX - 2, lp.kneeY - 2, 5, 4, p["gun2"]);
    };
    drawLeg(back, p["rust1"], p["gun1"]);
    // Far arm.
    c.thickLine(cx - 8, 18 + bob, cx - 12, 34 + bob, 3, p["rust1"]);
    // Torso: a heavy barrel chest.
    c.fillPolygon({cx - 12, 12 + bob, cx + 10, 10 + bob, cx + 9, hipY, cx - 9, hipY}, p["rust2"]);
    c.fillRect(cx - 8, 20 + bob, 14, 3, p["rust1"]);
    c.fillRect(cx - 4, 26 + bob, 8, 6, p["gun1"]);
    c.fillRect(cx - 2, 28 + bob, 3, 2, p["red2"]); // power core
    c.fillRect(cx - 10, hipY - 4, 19, 4, p["gun1"]);
    drawLeg(front, p["rust2"], p["gun2"]);
    // Head: a low helmet with one red eye.
    c.fillRect(cx - 4, 2 + bob, 13, 11, p["rust2"]);
    c.fillRect(cx - 5, 8 + bob, 15, 4, p["rust1"]);
    c.fillRect(cx + 4, 5 + bob, 5, 3, p["red2"]);
    c.set(cx + 7, 5 + bob, p["red3"]);
    // Shoulder and saw arm.
    c.fillEllipse(cx + 6, 14 + bob, 6, 5, p["rust3"]);
    const int wx = cx + 14, wy = 24 + bob;
    c.thickLine(cx + 6, 16 + bob, wx, wy, 3, p["rust2"]);
    drawChainsaw(c, p, wx, wy, sawAngle, 19, motion);
    if (anim == "swing" && frame == 2) { // sparks off the teeth
        for (int i = 0; i < 8; ++i) {
            // One hash supplies the column (0 to 7), the row (0 to 9) and, through bit 16, the
            // colour. The ranges put the sparks around the saw's tip as it stands in this frame.
            const std::uint32_t h = hash3(i, frame, 17);
            c.set(wx + 14 + static_cast<int>(h % 8), wy + 4 + static_cast<int>((h >> 8) % 10),
                  (h & 0x10000) ? p["spark1"] : p["spark0"]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The drone: a lens in an armoured shell under two rotors.

void drawDrone(Canvas& c, const Palette& p, int frame) {
    // The two frames alternate the rotors' blur (wide blades across, then short blades end on)
    // and the shell bobs a pixel on its lift, so the hover reads at a glance.
    const int bob = frame % 2;
    const int cx = 24, cy = 18 + bob;
    for (int side = -1; side <= 1; side += 2) {
        const int rx = cx + side * 12;
        c.fillRect(rx - 1, 4 + bob, 2, 6, p["gun1"]);
        if (frame % 2 == 0) { // blades across: a long pale streak with bright tips
            c.fillRect(rx - 10, 3, 21, 1, p["gun3"]);
            c.set(rx - 10, 3, p["gun4"]);
            c.set(rx + 10, 3, p["gun4"]);
            c.fillRect(rx - 4, 2, 9, 1, p["gun2"]);
        } else { // blades end on: a short dark hub blur
            c.fillRect(rx - 4, 2 + bob, 9, 2, p["gun2"]);
            c.fillRect(rx - 1, 1 + bob, 3, 1, p["gun3"]);
        }
    }
    c.fillRect(cx - 14, 8 + bob, 28, 3, p["gun1"]);
    // Shell.
    c.fillEllipse(cx, cy, 12, 8, p["rust2"]);
    c.fillRect(cx - 12, cy, 25, 5, p["rust1"]);
    c.fillEllipse(cx - 4, cy - 4, 5, 2, p["rust3"]);
    // Lens: its glow pulses with the frames.
    c.fillEllipse(cx + 4, cy, 4, 4, p["gun0"]);
    c.fillEllipse(cx + 5, cy, 2, 2, frame % 2 == 0 ? p["red2"] : p["red3"]);
    c.set(cx + 4, cy - 1, frame % 2 == 0 ? p["red3"] : p["sodium3"]);
    // Gun pod under the nose.
    c.fillRect(cx - 4, cy + 6, 10, 3, p["gun2"]);
    c.fillRect(cx + 6, cy + 7, 6, 2, p["gun1"]);
    // Hazard stripe.
    for (int x = -8; x <= 0; x += 3) {
        c.fillRect(cx + x, cy - 6, 2, 2, p["sodium2"]);
    }
    // A thruster flicker under the shell.
    c.fillRect(cx - 6, cy + 6, 3, 1 + bob, frame % 2 == 0 ? p["spark0"] : p["spark1"]);
}

// ---------------------------------------------------------------------------------------------
// The mobile turret: a gun box on four short legs.

void drawMobileTurret(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    const int cx = 24;
    int bob = 0;
    int legPhase = 0;
    if (anim == "walk") {
        legPhase = frame;
        bob = frame % 2;
    }
    for (int i = 0; i < 2; ++i) {
        const int side = i == 0 ? -1 : 1;
        // While walking, both legs run through the same four steps, the right one a step ahead.
        // Step 1 lifts the foot by 3, steps 0 and 1 put it 2 pixels to the right, and steps 2 and
        // 3 put it 2 to the left. In frame 0 the left foot is at step 0, x 14, on the ground; the
        // right is at step 1, x 38, lifted.
        const int lift = ((legPhase + i) % 4 == 1) ? 3 : 0;
        const int shift = ((legPhase + i) % 4 < 2) ? 2 : -2;
        const int hx = cx + side * 8, fx = hx + side * 4 + (anim == "walk" ? shift : 0);
        c.thickLine(hx, 26 + bob, fx, 37 - lift, 2, i == 0 ? p["gun1"] : p["gun2"]);
        c.fillRect(fx - 3, 37 - lift, 7, 3, p["gun1"]);
    }
    // Body.
    c.fillRect(cx - 12, 10 + bob, 24, 17, p["rust2"]);
    c.fillRect(cx - 12, 22 + bob, 24, 5, p["rust1"]);
    c.fillRect(cx - 9, 13 + bob, 6, 4, p["sodium2"]);
    // Sensor dome and barrel pointing forward (+x); bullets leave at (+20, 10).
    c.fillEllipse(cx - 2, 9 + bob, 6, 4, p["gun2"]);
    c.fillRect(cx, 7 + bob, 3, 2, p["red2"]);
    c.fillRect(cx + 8, 11 + bob, 14, 4, p["gun3"]);
    c.fillRect(cx + 8, 15 + bob, 10, 1, p["gun1"]);
    if (anim == "fire" && frame == 0) {
        c.fillEllipse(cx + 24, 12 + bob, 3, 3, p["spark1"]);
        c.set(cx + 23, 12 + bob, p["flash0"]);
    }
}

// ---------------------------------------------------------------------------------------------
// The wall turret: turns about (27, 25); the barrel lies along +x for 48 pixels.

void drawWallTurret(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    const int px = 27, py = 25;
    // Mount plate (round, so any rotation reads right).
    c.fillEllipse(px, py, 20, 20, p["gun1"]);
    c.fillEllipse(px, py, 16, 16, p["rust2"]);
    for (int k = 0; k < 8; ++k) { // rivets
        const double a = k * PI / 4;
        // The radius of 17.5 puts the rivets on the visible ring between the inner plate (16) and
        // the mount (20), one every 45 degrees.
        c.set(px + iround(17.5 * std::cos(a)), py + iround(17.5 * std::sin(a)), p["gun3"]);
    }
    // Barrel.
    const int recoil = (anim == "fire" && frame == 0) ? 3 : 0;
    // The barrel's three parts must share the recoil or they would come apart. The mount and the
    // hub ignore it, so the centre of rotation stays at (px, py) while firing.
    c.fillRect(px + 6 - recoil, py - 4, 40, 8, p["gun2"]);
    c.fillRect(px + 6 - recoil, py + 1, 40, 3, p["gun1"]);
    c.fillRect(px + 40 - recoil, py - 5, 6, 10, p["gun3"]);
    // Eye in the hub.
    c.fillEllipse(px, py, 7, 7, p["gun0"]);
    c.fillEllipse(px + 1, py, 3, 3, p["red2"]);
    c.set(px, py - 1, p["red3"]);
    if (anim == "fire" && frame == 0) {
        c.fillEllipse(px + 50, py, 4, 4, p["spark0"]);
        c.fillEllipse(px + 50, py, 2, 2, p["flash0"]);
    }
}

// ---------------------------------------------------------------------------------------------
// The Mech: a tall walker facing left, guns at its upper left and a fan battery at y 120.

void drawMech(Canvas& c, const Palette& p, int frame) {
    // Four frames to a stride, the two legs half a cycle apart.
    const double ph = 2 * PI * frame / 4.0;
    const int dip = (frame % 2 == 1) ? 4 : 0; // the body dips on each heavy step
    // Legs: reverse-jointed, the near one brighter.
    auto leg = [&](int hipX, double swing, Argb col, Argb footC) {
        // Hip and knee take the dip but the ankle does not, so the body sinks onto feet that stay
        // on the ground. A foot rises by 6 when its swing passes 0.5. For the near leg (hipX 58)
        // that is frame 1: knee (54, 152), ankle (82, 178), against an ankle at (66, 184) in frame
        // 0. The far leg lifts in frame 3.
        const int hipY = 118 + dip;
        const int kneeX = hipX - 14 + iround(10 * swing), kneeY = hipY + 30;
        const int ankleX = hipX + 8 + iround(16 * swing), ankleY = 184 - (swing > 0.5 ? 6 : 0);
        c.thickLine(hipX, hipY, kneeX, kneeY, 7, col);
        c.thickLine(kneeX, kneeY, ankleX, ankleY, 5, col);
        c.fillEllipse(kneeX, kneeY, 7, 7, p["gun2"]);
        c.fillRect(ankleX - 16, ankleY, 32, 7, footC);
        c.fillRect(ankleX - 18, ankleY + 4, 6, 3, footC);
    };
    leg(80, std::sin(ph + PI), p["rust1"], p["gun1"]);
    // Hip block.
    c.fillRect(40, 104 + dip, 60, 20, p["gun1"]);
    // Fan battery (left side, muzzles at x 0, y ~120).
    c.fillRect(2, 110 + dip, 46, 22, p["gun2"]);
    for (int i = 0; i < 3; ++i) {
        c.fillRect(0, 112 + dip + i * 7, 10, 4, p["gun3"]);
        c.fillRect(0, 113 + dip + i * 7, 2, 2, p["gun0"]);
    }
    // Torso: a heavy wedge with a cockpit window.
    c.fillPolygon(
        {26, 8 + dip, 116, 14 + dip, 124, 60 + dip, 110, 108 + dip, 30, 108 + dip, 18, 50 + dip},
        p["rust2"]);
    c.fillPolygon({30, 70 + dip, 110, 70 + dip, 110, 108 + dip, 30, 108 + dip}, p["rust1"]);
    c.fillRect(34, 22 + dip, 30, 18, p["gun0"]);
    c.fillRect(36, 24 + dip, 26, 6, p["sodium1"]);
    c.fillRect(38, 25 + dip, 10, 2, p["sodium3"]);
    // Hazard chevrons.
    for (int i = 0; i < 5; ++i) {
        c.fillPolygon({40 + i * 14, 78 + dip, 47 + i * 14, 78 + dip, 42 + i * 14, 86 + dip,
                       35 + i * 14, 86 + dip},
                      p["sodium2"]);
    }
    // Vents and armour seams.
    for (int y = 48; y < 64; y += 4) {
        c.fillRect(74, y + dip, 36, 2, p["rust1"]);
    }
    // Aimed gun on top at the upper left (muzzle at x -2, y 0).
    c.fillRect(0, 2 + dip, 40, 9, p["gun2"]);
    c.fillRect(0, 7 + dip, 40, 3, p["gun1"]);
    c.fillRect(36, 0 + dip, 22, 14, p["gun1"]);
    c.fillRect(0, 3 + dip, 3, 6, p["gun0"]);
    // The near leg comes after the torso and the guns so that it stands in front of them; the far
    // leg was drawn before the hip block for the opposite reason.
    leg(58, std::sin(ph), p["rust2"], p["gun2"]);
    // Glowing eye slit.
    c.fillRect(22, 46 + dip, 12, 3, p["red2"]);
    c.set(23, 46 + dip, p["red3"]);
}

// ---------------------------------------------------------------------------------------------
// The Dread: a tall stationary gun platform facing left. Guns at y 60 and 100, the stream
// cannon spans y 250 to 349.

void drawDread(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    // Idle breathes in four frames: the core's glow swells and fades, the vents glow in turn and
    // puff; firing kicks the barrels back into their housings on the shot frame.
    const bool idle = anim == "idle";
    const int pulse = idle ? (frame % 4 == 3 ? 1 : frame % 4) : 2; // 0 dim, 1 mid, 2 bright
    const int recoil = ((anim == "heavy" || anim == "stream") && frame == 0) ? 4 : 0;
    // Tread base.
    c.fillRect(10, 330, 150, 30, p["gun1"]);
    for (int x = 14; x < 156; x += 12) {
        c.fillEllipse(x + 4, 345, 5, 5, p["gun2"]);
        c.set(x + 4, 345, p["gun0"]);
    }
    // Tower: a lit left face, a shaded right face, riveted armour plates.
    c.fillPolygon({40, 20, 140, 10, 150, 330, 24, 330}, p["rust2"]);
    c.fillPolygon({40, 20, 58, 18, 44, 330, 24, 330}, p["rust3"]);
    c.fillPolygon({96, 14, 140, 10, 150, 330, 110, 330}, p["rust1"]);
    for (int y = 40; y < 330; y += 36) {
        const int left = 40 - (y - 20) * 16 / 310, right = 140 + (y - 10) * 10 / 320;
        c.fillRect(left + 1, y, right - left - 1, 1, p["rust0"]);
        c.fillRect(left + 1, y + 1, right - left - 1, 1, p["rust3"]);
        for (int x = left + 6; x < right - 3; x += 14) {
            c.set(x, y + 5, p["rust4"]);
            c.set(x, y + 6, p["rust0"]);
        }
    }
    // Exhaust vents on the shaded face, glowing: in idle the glow runs down them in turn.
    for (int y = 250, i = 0; y < 320; y += 10, ++i) {
        c.fillRect(118, y, 20, 4, p["rust0"]);
        Argb glow = p["spark0"];
        if (idle) {
            glow = (i + frame) % 4 == 0 ? p["spark0"] : ((i + frame) % 4 == 1 ? p["red2"] : p["red1"]);
        }
        c.fillRect(120, y + 1, 16, 2, glow);
    }
    if (idle) { // exhaust rising off the vents, a puff growing and drifting up
        const int r = 3 + frame * 2, y = 244 - frame * 8;
        c.fillEllipse(138 + frame, y, r, r * 3 / 4, p["smoke1"]);
        c.fillEllipse(137 + frame - r / 3, y - r / 3, std::max(1, r / 2), std::max(1, r / 3),
                      p["smoke2"]);
    }
    // Armour bands with hazard stripes.
    for (int band : {150, 200}) {
        c.fillRect(28, band, 118, 12, p["gun1"]);
        for (int x = 30; x < 144; x += 10) {
            c.fillPolygon({x, band + 11, x + 5, band + 1, x + 9, band + 1, x + 4, band + 11},
                          p["sodium2"]);
        }
    }
    // Core window.
    c.fillEllipse(82, 120, 18, 22, p["gun0"]);
    const bool hot = anim == "heavy" || anim == "stream";
    const Argb coreOuter[3] = {p["red1"], p["red2"], p["red3"]};
    const Argb coreInner[3] = {p["red2"], p["red3"], p["sodium3"]};
    c.fillEllipse(82, 120, 11 + (pulse == 2 ? 1 : 0), 15 + (pulse == 2 ? 1 : 0),
                  hot ? p["red3"] : coreOuter[pulse]);
    c.fillEllipse(80, 116, 3 + pulse, 5 + pulse, hot ? p["sodium3"] : coreInner[pulse]);
    // Upper guns (y 60 and 100), barrels to x 0; the barrel slides back on the shot.
    for (int gy : {60, 100}) {
        const int kick = anim == "heavy" ? recoil : 0;
        c.fillRect(kick, gy - 5, 46 - kick, 11, p["gun2"]);
        c.fillRect(kick, gy + 2, 46 - kick, 4, p["gun1"]);
        c.fillRect(kick, gy - 3, 3, 7, p["gun0"]);
        c.fillRect(40, gy - 9, 16, 19, p["gun1"]);
    }
    // Stream cannon block (y 250..349): a battery of short barrels in a riveted housing.
    c.fillRect(14, 244, 50, 110, p["gun1"]);
    c.fillRect(14, 244, 50, 3, p["gun3"]);
    c.fillRect(14, 244, 3, 110, p["gun2"]);
    for (int y = 252; y < 346; y += 12) {
        const int kick = anim == "stream" ? recoil / 2 : 0;
        c.fillRect(kick, y, 22 - kick, 6, p["gun2"]);
        c.fillRect(kick, y, 22 - kick, 1, p["gun3"]);
        c.fillRect(kick, y + 1, 2, 4, p["gun0"]);
    }
    for (int y = 250; y < 350; y += 20) {
        c.set(58, y, p["gun4"]);
    }
    // Antenna and warning lamp.
    c.fillRect(100, 0, 3, 14, p["gun2"]);
    c.fillEllipse(101, 2, 3, 2, (frame % 2 == 0) ? p["sodium2"] : p["sodium1"]);
    if (idle && frame % 4 == 2) { // the eye slit above the core blinks
        c.fillRect(70, 92, 24, 2, p["red3"]);
    } else {
        c.fillRect(70, 92, 24, 2, p["red1"]);
    }
    if (anim == "stream" && frame == 0) {
        for (int y = 254; y < 346; y += 24) {
            c.fillEllipse(3, y + 2, 3, 3, p["spark1"]);
        }
    }
    if (anim == "heavy" && frame == 0) {
        for (int gy : {60, 100}) {
            c.fillEllipse(3, gy, 4, 4, p["spark0"]);
            c.fillEllipse(3, gy, 2, 2, p["flash0"]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The Doctor: a lean figure in a long lab coat with glowing goggles and an arc blade.

void drawDoctorBody(Canvas& c, const Palette& p, int bob, Leg front, Leg back, double armAngle,
                    double elbow, int blade) {
    // Shared by the Doctor's animations, which differ in bob, legs, arm angles and blade length.
    // Both legs are drawn before the coat, so the tails hang over them. The arm is drawn last and
    // is therefore in front of the head and collar.
    const int cx = 24, hipY = 38 + bob;
    auto drawLeg = [&](Leg leg, Argb col) {
        leg.hipX += cx;
        leg.hipY = hipY;
        const LegPoints lp = legPoints(leg, 12, 13);
        c.thickLine(leg.hipX, leg.hipY, lp.kneeX, lp.kneeY, 2, col);
        c.thickLine(lp.kneeX, lp.kneeY, lp.footX, lp.footY - 1, 2, col);
        c.fillRect(lp.footX - 3, lp.footY - 2, 7, 3, p["gun0"]);
    };
    drawLeg(back, p["gun1"]);
    drawLeg(front, p["gun2"]);
    // Coat: long tails flaring behind.
    const int top = 14 + bob;
    c.fillPolygon({cx - 7, top, cx + 7, top, cx + 9, hipY + 12, cx - 12, hipY + 14}, p["coat2"]);
    c.fillPolygon({cx - 12, hipY + 14, cx - 7, top + 8, cx - 3, hipY + 12}, p["coat1"]);
    c.fillRect(cx - 1, top + 2, 2, hipY - top + 8, p["coat1"]);
    // Red collar.
    c.fillRect(cx - 6, top, 12, 3, p["red2"]);
    // Head: grey hair swept back, goggles.
    const int headY = 8 + bob;
    c.fillEllipse(cx + 1, headY, 5, 6, p["coat3"]);
    c.fillPolygon({cx - 6, headY - 5, cx + 3, headY - 7, cx + 1, headY - 2, cx - 5, headY + 3},
                  p["coat1"]);
    c.fillRect(cx + 1, headY - 2, 6, 3, p["gun0"]);
    c.fillRect(cx + 3, headY - 1, 3, 1, p["red3"]);
    // Arm with the blade emitter.
    const int sx = cx + 2, sy = top + 3;
    const int ex = sx + iround(8 * std::sin(armAngle)), ey = sy + iround(8 * std::cos(armAngle));
    const double fore = armAngle + elbow;
    const int hx = ex + iround(9 * std::sin(fore)), hy = ey + iround(9 * std::cos(fore));
    c.thickLine(sx, sy, ex, ey, 2, p["coat2"]);
    c.thickLine(ex, ey, hx, hy, 2, p["coat2"]);
    c.fillRect(hx - 2, hy - 2, 5, 5, p["gun2"]);
    // The blade continues in the forearm's direction, so armAngle plus elbow aims it. A length of
    // 0 or less leaves the emitter without a blade.
    if (blade > 0) {
        const int bx = hx + iround(blade * std::sin(fore)),
                  by = hy + iround(blade * std::cos(fore));
        c.thickLine(hx, hy, bx, by, 1, p["emp2"]);
        c.line(hx, hy, bx, by, p["emp3"]);
    }
}

void drawDoctor(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    Leg front{3, 0, 0.1, 0.1}, back{-3, 0, -0.1, 0.1};
    if (anim == "stand") {
        drawDoctorBody(c, p, frame, front, back, 0.3, 0.9, 8);
    } else if (anim == "walk") {
        const double ph = 2 * PI * frame / 4.0;
        front = {3, 0, 0.5 * std::sin(ph), 0.2 + 0.7 * std::max(0.0, std::cos(ph))};
        back = {-3, 0, 0.5 * std::sin(ph + PI), 0.2 + 0.7 * std::max(0.0, std::cos(ph + PI))};
        drawDoctorBody(c, p, frame % 2, front, back, 0.4, 0.8, 8);
    } else if (anim == "slash" || anim == "strike") {
        const bool slash = anim == "slash";
        // Shoulder angles by frame, with 0 hanging and about 1.57 pointing forward. The slash
        // comes down from almost overhead (3.0) to just below level (1.2); the strike rises from
        // 0.9 and holds at 1.6, a level thrust. Both end at 0.5, and the blade is longest, 18
        // pixels, in the two middle frames.
        const double arms[4] = {slash ? 3.0 : 0.9, slash ? 2.0 : 1.6, slash ? 1.2 : 1.6, 0.5};
        const int blades[4] = {10, 18, 18, 8};
        front = {3, 0, 0.4, 0.2};
        back = {-3, 0, -0.35, 0.3};
        drawDoctorBody(c, p, frame == 2 ? 1 : 0, front, back, arms[frame % 4], 0.1,
                       blades[frame % 4]);
        if (frame == 1 || frame == 2) { // the blade's arc
            const int ax = 30, ay = slash ? 22 : 28;
            for (int k = 0; k < 14; ++k) {
                // These angles start from +x and grow downwards. The slash's 14 points run from
                // -1.2 to 1.14, a wide sweep; the strike's run from -0.4 to 0.51, a short arc
                // ahead of the hand.
                const double a = (slash ? -1.2 : -0.4) + k * (slash ? 0.18 : 0.07);
                const int r = slash ? 17 : 18;
                c.set(ax + iround(r * std::cos(a)), ay + iround(r * std::sin(a)), p["emp2"]);
                c.set(ax + iround((r - 1) * std::cos(a)), ay + iround((r - 1) * std::sin(a)),
                      p["emp1"]);
            }
        }
    }
}

// Teleport: the figure dissolves into a column of cyan pixels (out) or condenses from it (in).
void drawTeleport(Canvas& c, const Palette& p, int step /* 0 = whole, 4 = gone */) {
    // The figure is drawn and finished on a canvas of its own, so the outline goes around the
    // whole body. Finishing after the pixels were removed would outline the holes too, which is
    // also why drawPlain does not call finish on this picture.
    Canvas body(c.width(), c.height());
    drawDoctor(body, p, "stand", 0);
    finish(body, p);
    for (int y = 0; y < body.height(); ++y) {
        for (int x = 0; x < body.width(); ++x) {
            if (!body.opaque(x, y)) {
                continue;
            }
            // A pixel's threshold, 0 to 3, does not depend on the step, so a pixel that has gone
            // stays gone at higher steps. Step 0 keeps the whole figure, step 1 drops the pixels
            // with threshold 0, and step 4 drops them all.
            const int threshold = static_cast<int>(hash3(x, y, 91) % 4);
            if (threshold >= step) {
                c.set(x, y, (step > 0 && (hash3(x, y, 5) % 3 == 0)) ? p["emp2"] : body.get(x, y));
            }
        }
    }
    // The column.
    const int half = 2 + step * 2;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 24 - half; x <= 24 + half; ++x) {
            // The column thickens with the step: none of its pixels pass at step 0, and four of
            // the five possible remainders pass at step 4, when it spans x 14 to 34.
            if (hash3(x, y, step) % 5 < static_cast<unsigned>(step)) {
                c.set(x, y, (y + x) % 3 == 0 ? p["emp3"] : p["emp1"]);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Shots.

void drawShot(Canvas& c, const Palette& p, const std::string& anim, int frame) {
    // Shots that fly along +x have their bright half on the right. The frame number changes small
    // highlights, or the whole beam for emp. A name that no branch matches leaves the canvas as it
    // was created.
    const int w = c.width(), h = c.height();
    if (anim == "pistol" || anim == "automatic") {
        const Argb core = anim == "pistol" ? p["sodium3"] : p["spark1"];
        c.fillRect(0, 1, w, h - 2, anim == "pistol" ? p["sodium2"] : p["spark0"]);
        c.fillRect(w / 2, 1, w / 2, h - 2, core);
        c.set(w - 1, 0, frame == 0 ? p["flash0"] : core);
    } else if (anim == "spread") {
        c.fillEllipse(3, 3, 3, 3, p["visor1"]);
        c.fillEllipse(3, 3, 1, 1, frame == 0 ? p["visor2"] : p["teal4"]);
    } else if (anim == "emp") {
        for (int y = 0; y < h; ++y) {
            // Integer division makes three neighbouring rows share one sideways shift of -2 to 2,
            // so the beam bends in short pieces instead of fraying row by row. The next line's
            // width alternates between 10 and 12 every six rows, and this pattern moves by five
            // rows per frame.
            const int wobble = static_cast<int>((hash3(y / 3, frame, 7) % 5)) - 2;
            const int half = 5 + ((y + frame * 5) % 12 < 6 ? 1 : 0);
            c.fillRect(12 - half + wobble, y, half * 2, 1, p["emp1"]);
            c.fillRect(12 - 2 + wobble, y, 4, 1, p["emp3"]);
            if (hash3(y, frame, 9) % 7 == 0) {
                c.set(static_cast<int>(hash3(y, frame, 3) % 24), y, p["emp2"]);
            }
        }
    } else if (anim == "bolt") {
        c.fillEllipse(4, 4, 3, 3, p["red2"]);
        c.fillEllipse(4, 4, 1, 1, frame == 0 ? p["sodium3"] : p["red3"]);
    } else if (anim == "shell") {
        c.fillEllipse(6, 6, 5, 5, p["spark0"]);
        c.fillEllipse(5, 5, 3, 3, p["sodium2"]);
        c.fillEllipse(5, 5, 1, 1, frame == 0 ? p["flash0"] : p["sodium3"]);
    }
}

// ---------------------------------------------------------------------------------------------
// Weapons: drawn pointing along +x from the grip; a gloved hand at the pivot (8, 7).

void drawGlove(Canvas& c, const Palette& p, int x, int y) {
    c.fillRect(x - 1, y - 3, 9, 7, p["teal2"]);
    c.fillRect(x - 1, y + 1, 9, 3, p["teal1"]);
    c.fillRect(x, y - 3, 7, 1, p["teal3"]);
}

// A triangle pointing along +x, twice as long as size, with a bright centre. For the pistol's (42,
// 3) and size 3, its corners are (42, 0), (48, 3) and (42, 6).
void muzzleFlash(Canvas& c, const Palette& p, int x, int y, int size) {
    c.fillPolygon({x, y - size, x + size * 2, y, x, y + size}, p["spark0"]);
    c.fillEllipse(x + 1, y, size / 2 + 1, size / 2, p["spark1"]);
    c.set(x + 1, y, p["flash0"]);
}

void drawWeapon(Canvas& c, const Palette& p, const std::string& name, const std::string& anim,
                int frame) {
    // Recoil plays in two steps: frame 0 shows the flash with the gun in place, frame 1 the gun
    // one pixel back without the flash. Later frames are at rest. The glove ignores the kick, so
    // the hand stays at the grip.
    const bool firing = anim == "recoil" && frame == 0;
    const int kick = (anim == "recoil" && frame == 1) ? 1 : 0;
    if (name == "pistol") { // muzzle (45, 3)
        c.fillRect(6 - kick, 1, 36, 5, p["gun2"]);
        c.fillRect(6 - kick, 1, 36, 1, p["gun3"]);
        c.fillRect(8 - kick, 6, 6, 8, p["gun1"]);
        c.fillRect(38 - kick, 2, 4, 2, p["gun0"]);
        drawGlove(c, p, 6, 8);
        if (firing) {
            muzzleFlash(c, p, 42, 3, 3);
        }
    } else if (name == "automatic") { // muzzle (55, 3)
        c.fillRect(4 - kick, 1, 46, 6, p["gun2"]);
        c.fillRect(4 - kick, 1, 46, 1, p["gun3"]);
        c.fillRect(46 - kick, 2, 8, 3, p["gun1"]);
        c.fillRect(16, 7, 5, 8, p["gun1"]); // magazine
        c.fillRect(22, 4, 14, 2, p["sodium1"]);
        c.fillRect(0, 3, 6, 5, p["gun1"]); // stock
        drawGlove(c, p, 8, 9);
        if (firing) {
            muzzleFlash(c, p, 54, 3, 4);
        }
    } else if (name == "spread") { // muzzle (50, 7)
        c.fillRect(10 - kick, 3, 38, 9, p["gun2"]);
        c.fillRect(10 - kick, 3, 38, 2, p["gun3"]);
        c.fillRect(40 - kick, 1, 8, 13, p["gun1"]);
        c.fillRect(46 - kick, 4, 3, 7, p["visor1"]);
        c.fillRect(18, 6, 16, 3, p["teal2"]);
        c.fillRect(14, 12, 5, 5, p["gun1"]);
        drawGlove(c, p, 10, 8);
        if (firing) {
            muzzleFlash(c, p, 50, 7, 5);
        }
    } else if (name == "emp") { // muzzle (15, 0); the shot rises from above it
        c.fillRect(2, 6, 22, 10, p["gun1"]);
        c.fillRect(2, 6, 22, 2, p["gun2"]);
        c.fillEllipse(15, 5, 6, 4, p["gun2"]);
        // Steady and dim when idle, flickering dimly while charging, and flickering brightly under
        // any other animation name.
        const Argb glow = anim == "idle"       ? p["emp0"]
                          : anim == "charging" ? (frame % 2 == 0 ? p["emp1"] : p["emp0"])
                                               : (frame % 2 == 0 ? p["emp3"] : p["emp2"]);
        c.fillEllipse(15, 4, 3, 2, glow);
        if (anim == "charging") {
            // One more charge block lights up per frame, at x 4, 8, 12 and so on. Four blocks end
            // at x 18, just inside the full bar that the charged state draws from 4 to 19. A sixth
            // would start at x 24, beyond the casing's right edge at 23.
            for (int k = 0; k <= frame; ++k) {
                c.fillRect(4 + k * 4, 10, 3, 3, p["emp1"]);
            }
        } else if (anim == "charged") {
            c.fillRect(4, 10, 16, 3, p["emp2"]);
            c.set(15, 0, p["emp3"]);
        }
        drawGlove(c, p, 6, 9);
    } else if (name == "katana") { // grip (-6, 2): the blade runs along +x, swings down
        double angle = 0;
        if (anim == "swing") {
            const double angles[4] = {-0.15, 0.35, 0.8, 0.05};
            angle = angles[frame % 4];
        }
        const int hx = 8, hy = 7;
        // Hilt, guard and blade are placed by their distance from the grip along the same angle:
        // hilt 0 to 12, guard at 13, blade 15 to 62. They turn as one piece. At angle 0.8 the tip
        // is at (51, 51).
        const int ex = hx + iround(62 * std::cos(angle)), ey = hy + iround(62 * std::sin(angle));
        c.thickLine(hx, hy, hx + iround(12 * std::cos(angle)), hy + iround(12 * std::sin(angle)), 1,
                    p["red1"]); // wrapped hilt
        c.fillRect(hx + iround(13 * std::cos(angle)) - 2, hy + iround(13 * std::sin(angle)) - 3, 4,
                   6, p["gold1"]); // guard
        c.thickLine(hx + iround(15 * std::cos(angle)), hy + iround(15 * std::sin(angle)), ex, ey, 1,
                    p["gun3"]);
        c.line(hx + iround(15 * std::cos(angle)), hy + iround(15 * std::sin(angle)) - 1, ex, ey - 1,
               p["gun4"]);
        if (anim == "swing" && (frame == 1 || frame == 2)) { // the arc of the cut
            for (int r = 40; r <= 62; r += 4) {
                for (int k = 0; k < 12; ++k) {
                    // Spreads 12 points from the angle of swing frame 0 (-0.15) to the present
                    // one, which k = 11 reaches exactly. The -0.15 repeats the first entry of the
                    // angles table and has to change with it. Of the radii 40 to 60, the outer
                    // two, 56 and 60, use the brighter colour.
                    const double a = -0.15 + k * (angle + 0.15) / 11.0;
                    c.set(hx + iround(r * std::cos(a)), hy + iround(r * std::sin(a)),
                          r > 54 ? p["flash0"] : p["visor2"]);
                }
            }
        }
        drawGlove(c, p, 6, 8);
    } else if (name == "punch") {
        int reach = 0;
        if (anim == "punch") {
            const int reaches[3] = {12, 22, 4}; // the attack box covers frames 0 and 1
            reach = reaches[frame % 3];
        }
        // The forearm lengthens by the same reach that moves the fist, and it runs two pixels
        // under the fist so that no gap opens between them.
        c.fillRect(2, 5, 6 + reach, 5, p["steel2"]); // forearm
        c.fillRect(6 + reach, 2, 10, 11, p["teal2"]);
        c.fillRect(6 + reach, 2, 10, 2, p["teal3"]);
        c.fillRect(14 + reach, 3, 2, 9, p["teal1"]);
        // The speed marks belong to the fully stretched frame and are found by its reach, so this
        // number must match the largest entry of the reaches table.
        if (reach == 22) {
            for (int k = 0; k < 3; ++k) {
                c.fillRect(0, 3 + k * 4, 5, 1, p["visor2"]);
            }
        }
    } else {
        // drawPlain sends any sprite name it does not know here, so a misspelt actor name also
        // ends in this exception, not in an empty picture.
        throw std::runtime_error("no drawing for the weapon \"" + name + "\"");
    }
}

// ---------------------------------------------------------------------------------------------
// Dying. Frame 0 is a solid white hit flash of the silhouette (the game hides the actor when the
// animation wraps back to it). The next frame is the picture glowing as it breaks, then the
// actor bursts: a fireball, pieces of its own picture that fly out on arcs and land on the
// actor's ground line (or fall away below a flying one), char and crumble, sparks that streak
// away and smoke that drifts up, spreads and thins out. Bosses (frames >= 16) stand first under
// a chain of explosions, flash a second time, then burst bigger and slower.

// An explosion of radius r at age 0..1: a white core and yellow ball, then an orange ball with
// a red rim, then a smoke ball lit from the upper left.
void blast(Canvas& c, const Palette& p, int x, int y, int r, double age) {
    if (age < 0 || age > 1) {
        return;
    }
    const int rr = std::max(1, iround(r * (0.55 + 0.45 * std::sqrt(age))));
    // Kept wholly inside the frame, so no ball is seen cut off at its edge.
    x = std::clamp(x, rr + 1, std::max(rr + 1, c.width() - rr - 2));
    y = std::clamp(y, rr + 1, std::max(rr + 1, c.height() - rr - 2));
    if (age < 0.34) {
        c.fillEllipse(x, y, rr, rr, p["spark0"]);
        c.fillEllipse(x, y, rr * 3 / 4, rr * 3 / 4, p["sodium2"]);
        c.fillEllipse(x - rr / 6, y - rr / 6, rr / 2, rr / 2, p["flash0"]);
    } else if (age < 0.67) {
        c.fillEllipse(x, y, rr, rr, p["red2"]);
        c.fillEllipse(x - rr / 8, y - rr / 8, rr * 4 / 5, rr * 4 / 5, p["spark0"]);
        c.fillEllipse(x - rr / 4, y - rr / 4, rr / 3, rr / 3, p["sodium2"]);
    } else {
        c.fillEllipse(x, y - rr / 3, rr, rr * 4 / 5, p["smoke0"]);
        c.fillEllipse(x, y - rr / 3, rr - 1, rr * 4 / 5 - 1, p["smoke1"]);
        c.fillEllipse(x - rr / 3, y - rr / 2 - 1, rr / 2, rr / 3, p["smoke2"]);
    }
}

// An ellipse of which only `density` of 16 pixels are set, in the ordered-dither pattern: smoke
// thinning out without partial alpha.
void ditherEllipse(Canvas& c, int cx, int cy, int rx, int ry, Argb col, int density) {
    if (rx <= 0 || ry <= 0 || density <= 0) {
        return;
    }
    for (int y = -ry; y <= ry; ++y) {
        for (int x = -rx; x <= rx; ++x) {
            const double u = static_cast<double>(x) / rx, v = static_cast<double>(y) / ry;
            if (u * u + v * v <= 1.0 && bayer4(cx + x, cy + y) < density) {
                c.set(cx + x, cy + y, col);
            }
        }
    }
}

// The silhouette in one solid colour with a bright rim.
void flashSilhouette(Canvas& c, const Palette& p, const Canvas& base) {
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            if (base.opaque(x, y)) {
                const bool edge = !base.opaque(x - 1, y) || !base.opaque(x + 1, y) ||
                                  !base.opaque(x, y - 1) || !base.opaque(x, y + 1);
                c.set(x, y, edge ? p["sodium3"] : p["flash0"]);
            }
        }
    }
}

struct Piece {
    int sx, sy;     // the seed the piece grows around
    double vx, vy;  // pixels a frame at the burst
    double landing; // frames after the burst until it lies on the ground; huge for none
};

void drawDying(Canvas& c, const Palette& p, const Canvas& base, int frame, int frames) {
    if (frame < 0 || frame >= frames) {
        return;
    }
    const bool boss = frames >= 16;
    const int w = base.width(), h = base.height();
    const int size = std::max(w, h);
    // Where the picture's pixels are: its centre and extent.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (base.opaque(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return;
    }
    const int cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const int standFrames = boss ? 5 : 0; // frames 1 .. 5 for a boss
    if (frame == 0 || (boss && frame == 3)) {
        flashSilhouette(c, p, base);
        return;
    }
    if (boss && frame <= standFrames) {
        // Still standing, charring, under a chain of explosions.
        const int k = frame - 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (base.opaque(x, y)) {
                    c.set(x, y, p.step(base.get(x, y), k >= 2 ? -1 : 0));
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            const std::uint32_t hh = hash3(i, 5, 401);
            const int born = static_cast<int>(hh % 5);
            const int bx = minX + static_cast<int>((hh >> 4) % static_cast<unsigned>(maxX - minX + 1));
            const int by = minY + static_cast<int>((hh >> 14) % static_cast<unsigned>(maxY - minY + 1));
            if (!base.opaque(bx, by)) {
                continue;
            }
            blast(c, p, bx, by, size / 10 + static_cast<int>((hh >> 24) % 6), (k - born + 1) / 3.0);
        }
        return;
    }
    // The burst: t counts frames since it began.
    const int burstStart = 1 + standFrames;
    const int t = frame - burstStart;
    const int span = frames - burstStart; // burst frames, the last one included
    const double s = t + 0.5;             // flight time of this frame, in frames
    // A walker's pieces land where its feet stand; a flyer's fall out of the frame.
    const bool grounded = maxY >= h - 3;
    // Gravity, in pixels a frame per frame: a piece from the picture's top comes down to its
    // feet in the first 60 % of the burst, however tall the actor.
    const double fall = 0.6 * span;
    const double g = std::max(1.0, 2.0 * (maxY - minY) / (fall * fall));
    // Pieces: the picture cut into irregular cells around seeded points.
    const int area = (maxX - minX + 1) * (maxY - minY + 1);
    const int count = std::clamp(area / (boss ? 400 : 90), 8, 48);
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t hh = hash3(i, w * 7 + h, 303);
        Piece pc;
        pc.sx = minX + static_cast<int>(hh % static_cast<unsigned>(maxX - minX + 1));
        pc.sy = minY + static_cast<int>((hh >> 10) % static_cast<unsigned>(maxY - minY + 1));
        const double dx = pc.sx - cx, dy = pc.sy - cy;
        const double len = std::max(1.0, std::sqrt(dx * dx + dy * dy));
        const double speed = size * (boss ? 0.04 : 0.08) * (0.5 + ((hh >> 20) % 8) / 8.0);
        const double up = g * (0.7 + ((hh >> 24) % 8) / 10.0); // rising 0.7 to 1.4 frames
        pc.vx = dx / len * speed + (static_cast<int>((hh >> 27) % 5) - 2) * 0.4;
        pc.vy = dy / len * up * 0.3 - up;
        pc.landing = 1e9;
        pieces.push_back(pc);
    }
    // Every pixel of the picture belongs to its nearest seed.
    std::vector<int> owner(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1);
    std::vector<std::array<int, 4>> bounds(pieces.size(), {w, h, -1, -1});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!base.opaque(x, y)) {
                continue;
            }
            std::size_t nearest = 0;
            long best = -1;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const long dx = x - pieces[i].sx, dy = y - pieces[i].sy;
                const long d = dx * dx + dy * dy;
                if (best < 0 || d < best) {
                    best = d;
                    nearest = i;
                }
            }
            owner[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<int>(nearest);
            auto& b = bounds[nearest];
            b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
    }
    // Flights are bent to stay in the frame: no piece rises out of its top, and a landing piece
    // comes down inside it, so none is ever seen cut straight.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& pc = pieces[i];
        const auto& b = bounds[i];
        if (b[2] < 0) {
            continue;
        }
        if (pc.vy < 0 && pc.vy * pc.vy / (2 * g) > b[1]) {
            pc.vy = -std::sqrt(2 * g * b[1]);
        }
        if (grounded) {
            const double drop = std::max(0, maxY - b[3]);
            pc.landing = (-pc.vy + std::sqrt(pc.vy * pc.vy + 2 * g * drop)) / g;
            const double reach = std::max(pc.landing, 0.5);
            pc.vx = std::clamp(pc.vx, -b[0] / reach, (w - 1 - b[2]) / reach);
        }
    }
    // Smoke, behind the pieces: puffs born near the centre in turn, drifting up and aside at
    // their own steady speed, growing, darkening, and thinning out at the end.
    const int puffs = boss ? 14 : 6;
    for (int i = 0; i < puffs; ++i) {
        const std::uint32_t hh = hash3(i, size, 505);
        const int born = static_cast<int>(hh % static_cast<unsigned>(std::max(1, span / 2)));
        const int age = t - born;
        if (age < 0) {
            continue;
        }
        const double life = span - born;
        const int ox = cx + static_cast<int>((hh >> 6) % static_cast<unsigned>(size / 3 + 1)) - size / 6;
        const int oy = cy + static_cast<int>((hh >> 14) % static_cast<unsigned>(size / 4 + 1)) - size / 8;
        const double drift = (static_cast<int>((hh >> 22) % 7) - 3) * 0.35;
        const double rise = size * 0.025 + 0.5;
        const int r0 = std::max(2, iround(size * (boss ? 0.05 : 0.08) + age * size * 0.015));
        const int r = std::min(r0, std::min(w, h) / 2 - 2);
        // Rising until the frame's top holds it, where it spreads instead.
        const int x = std::clamp(ox + iround(drift * age), r + 1, std::max(r + 1, w - r - 2));
        const int y = std::clamp(oy - iround(rise * age), r + 1, std::max(r + 1, h - r - 2));
        const double k = age / std::max(1.0, life);
        const Argb body = k < 0.4 ? p["smoke2"] : (k < 0.75 ? p["smoke1"] : p["smoke0"]);
        // Thinning out to a wisp in the last frame, so little is left to vanish with the actor.
        const int density = t == span - 1 ? 2 : (k < 0.5 ? 16 : std::max(3, iround(16 - (k - 0.5) * 26)));
        ditherEllipse(c, x, y, r, r * 3 / 4, body, density);
        if (k < 0.75) {
            ditherEllipse(c, x - r / 3, y - r / 3, r / 2, r / 3, k < 0.4 ? p["flash0"] : p["smoke2"], density);
        }
    }
    // The fireball (several for a boss).
    const int balls = boss ? 4 : 1;
    for (int i = 0; i < balls; ++i) {
        const std::uint32_t hh = hash3(i, size, 606);
        const int bx = i == 0 ? cx : minX + static_cast<int>(hh % static_cast<unsigned>(maxX - minX + 1));
        const int by = i == 0 ? cy : minY + static_cast<int>((hh >> 12) % static_cast<unsigned>(maxY - minY + 1));
        const int born = i == 0 ? 0 : 1 + static_cast<int>((hh >> 24) % 3);
        blast(c, p, bx, by, size * (i == 0 ? 3 : 2) / 10, (t - born + 0.5) / (boss ? 5.0 : 4.0));
    }
    // The pieces: glowing as they break, then charring a ramp step every other frame; once
    // down they hop once and crumble away over the last frames.
    const int heat = t == 0 ? 2 : (t == 1 ? 1 : std::max(-3, -(t - 1) / 2 - (boss ? 1 : 0)));
    const int crumbleFrom = span - 3;
    const int crumbled = t < crumbleFrom ? 0 : std::min(14, (t - crumbleFrom + 1) * 14 / 3);
    std::vector<std::pair<int, int>> offsets(pieces.size());
    std::vector<bool> shown(pieces.size(), false);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& pc = pieces[i];
        const auto& b = bounds[i];
        const double f = std::min(s, pc.landing);
        double oy = pc.vy * f + g * f * f / 2;
        if (s > pc.landing && s < pc.landing + 1.5) {
            const double hop = std::min(3.0, 0.12 * (pc.vy + g * pc.landing));
            oy -= hop * std::sin(3.14159265 * (s - pc.landing) / 1.5);
        }
        const int ox = iround(pc.vx * f);
        offsets[i] = {ox, iround(oy)};
        shown[i] = b[2] >= 0 && b[0] + ox >= 0 && b[1] + offsets[i].second >= 0 && b[2] + ox < w &&
                   b[3] + offsets[i].second < h;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int o = owner[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            if (o < 0 || !shown[static_cast<std::size_t>(o)]) {
                continue;
            }
            if (crumbled > 0 && static_cast<int>(hash3(x, y, 808) % 16) < crumbled) {
                continue;
            }
            const auto [ox, oy] = offsets[static_cast<std::size_t>(o)];
            c.set(x + ox, y + oy, p.step(base.get(x, y), heat));
        }
    }
    // Sparks streaking out and falling, for the first half of the burst.
    const int sparks = boss ? 24 : 10;
    for (int i = 0; i < sparks && t < span / 2 + 1; ++i) {
        const std::uint32_t hh = hash3(i, size, 707);
        const double a = (hh % 628) / 100.0;
        const double speed = size * 0.08 * (0.5 + ((hh >> 10) % 8) / 8.0);
        const double d = speed * (t + 1);
        const int x0 = cx + iround(std::cos(a) * d), y0 = cy + iround(std::sin(a) * d + 0.6 * (t + 1) * (t + 1));
        const int x1 = cx + iround(std::cos(a) * (d - speed * 0.6)),
                  y1 = cy + iround(std::sin(a) * (d - speed * 0.6) + 0.6 * t * t);
        c.line(x1, y1, x0, y0, p["spark0"]);
        c.set(x0, y0, (hh >> 20) % 2 ? p["spark1"] : p["flash0"]);
    }
}

// Draws one frame of an animation that is not a dying one, on a canvas of that animation's size.
// Most drawers fall through to finish at the end; a new actor needs its branch before the last
// else, which takes the remaining names as weapons.
Canvas drawPlain(const SpriteSpec& sprite, const AnimSpec& anim, int frame, const Palette& p) {
    Canvas c(anim.width, anim.height);
    const std::string& n = sprite.name;
    if (n == "player") {
        drawPlayer(c, p, playerPose(anim.name, frame));
    } else if (n == "cyborg") {
        drawCyborg(c, p, anim.name, frame);
    } else if (n == "drone") {
        drawDrone(c, p, frame);
    } else if (n == "shots" || n == "enemyshots") {
        drawShot(c, p, anim.name, frame);
        return c; // shots glow: no outline
    } else if (n == "mech") {
        drawMech(c, p, frame);
    } else if (n == "dread") {
        drawDread(c, p, anim.name, frame);
    } else if (n == "mturret") {
        drawMobileTurret(c, p, anim.name, frame);
    } else if (n == "wturret") {
        drawWallTurret(c, p, anim.name, frame);
    } else if (n == "doctor") {
        if (anim.name == "tpout" || anim.name == "tpin") {
            // Turns the frame into the dissolve step: leaving, frames 0 to 3 give steps 1 to 4,
            // and arriving, they give 4 down to 1. The whole figure of step 0 is in neither; a
            // fifth arriving frame would be the one to show it.
            drawTeleport(c, p, anim.name == "tpout" ? frame + 1 : 4 - frame);
            return c;
        }
        drawDoctor(c, p, anim.name, frame);
    } else {
        drawWeapon(c, p, n, anim.name, frame);
    }
    finish(c, p);
    return c;
}

} // namespace

// Entry point: gives the finished picture of one frame. A dying animation is built from animation
// 0, frame 0, which drawPlain has already lit and outlined, so the broken picture is not finished
// a second time. Its frame count is the number of delays. Both canvases share the top left corner,
// so if their sizes differ the figure is not centred in the larger one.
Canvas drawActorFrame(const SpriteSpec& sprite, std::size_t anim, int frame,
                      const Palette& actors) {
    const AnimSpec& shown = sprite.anims.at(anim);
    if (shown.dying) {
        const Canvas base = drawPlain(sprite, sprite.anims.at(0), 0, actors);
        Canvas c(shown.width, shown.height);
        drawDying(c, actors, base, frame, static_cast<int>(shown.delays.size()));
        return c;
    }
    return drawPlain(sprite, shown, frame, actors);
}

} // namespace content
