#include "ScreenArt.h"

#include <cmath>

#include "PixelFont.h"
#include "TileArt.h"

namespace content {

namespace {

// A bar fill ramped from top (light) to bottom (dark) in even bands, the same in every column:
// the game cuts the fill off at the right, so low health keeps the whole ramp and still reads as
// the same lit bar.
Canvas barFill(const std::vector<Argb>& ramp, int w, int h) {
    Canvas c(w, h);
    const int n = static_cast<int>(ramp.size());
    for (int y = 0; y < h; ++y) {
        const int band = n - 1 - y * n / h;
        c.fillRect(0, y, w, 1, ramp[static_cast<std::size_t>(band)]);
    }
    return c;
}

void drawButton(Canvas& c, const Palette& a, int x0, int y0, int x1, int y1,
                const std::string& label) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    c.fillRect(x0, y0, w, h, a["steel0"]);
    c.fillRect(x0 + 1, y0 + 1, w - 2, h - 2, a["teal1"]);
    c.fillRect(x0 + 2, y0 + 2, w - 4, h - 4, a["steel1"]);
    c.fillRect(x0 + 2, y0 + 2, w - 4, 1, a["teal3"]);
    c.fillRect(x0 + 2, y0 + 2, 1, h - 4, a["teal3"]);
    c.fillRect(x0 + 2, y1 - 2, w - 4, 1, a["steel0"]);
    c.fillRect(x1 - 2, y0 + 2, 1, h - 4, a["steel0"]);
    // Corner studs.
    for (int sx : {x0 + 4, x1 - 5}) {
        for (int sy : {y0 + 4, y1 - 5}) {
            c.fillRect(sx, sy, 2, 2, a["teal4"]);
        }
    }
    TextStyle style{2, a["teal4"], a["teal3"], 0, a["steel0"]};
    drawTextCentred(c, (x0 + x1) / 2 + 1, y0 + (h - textHeight(2)) / 2, label, style);
}

void frame(Canvas& c, const Palette& a) {
    c.fillRect(0, 0, 640, 4, a["steel0"]);
    c.fillRect(0, 476, 640, 4, a["steel0"]);
    c.fillRect(0, 0, 4, 480, a["steel0"]);
    c.fillRect(636, 0, 4, 480, a["steel0"]);
    c.fillRect(4, 4, 632, 1, a["teal1"]);
    c.fillRect(4, 475, 632, 1, a["teal1"]);
}

} // namespace

HudSheet drawHud(const Palette& a) {
    HudSheet hud{Canvas(715, 715), {}};
    Canvas& s = hud.sheet;
    // Fills first: they must start at x 0.
    const Rect playerFill{0, 0, 162, 10};
    s.copyRect(barFill({a["teal1"], a["teal2"], a["pick1"], a["teal3"], a["teal4"]}, 162, 10), 0, 0,
               162, 10, 0, 0);
    const Rect bossFill{0, 12, 162, 10};
    s.copyRect(barFill({a["red1"], a["red2"], a["spark0"], a["red3"], a["sodium2"]}, 162, 10), 0, 0,
               162, 10, 0, 12);
    // Bar frame: 208 x 56, its fill window at (23, 23).
    const Rect frameRect{0, 40, 208, 56};
    {
        Canvas f(208, 56);
        f.fillRect(14, 14, 180, 28, a["steel0"]);
        f.fillRect(15, 15, 178, 26, a["steel1"]);
        f.fillRect(15, 15, 178, 1, a["steel3"]);
        f.fillRect(15, 15, 1, 26, a["steel3"]);
        f.fillRect(21, 21, 166, 14, a["gun0"]); // the fill's well
        f.fillRect(22, 22, 164, 1, a["steel0"]);
        // An emblem plate at the left end and rivets.
        f.fillRect(2, 10, 14, 36, a["steel1"]);
        f.fillRect(2, 10, 14, 1, a["teal3"]);
        f.fillRect(6, 22, 6, 12, a["teal2"]);
        f.fillRect(5, 25, 8, 6, a["teal2"]);
        for (int x : {30, 60, 90, 120, 150, 180}) {
            f.set(x, 38, a["steel3"]);
        }
        f.outline(a["steel0"]);
        s.copyRect(f, 0, 0, 208, 56, 0, 40);
    }
    // Cursor: a symmetric crosshair centred in its 32 x 32 picture: four arms with a gap round
    // the aim point, a centre dot, a dark outline round all of it.
    const Rect cursorRect{220, 40, 32, 32};
    {
        Canvas k(32, 32);
        const Argb light = a["sodium3"], hot = a["red3"];
        const int c0 = 15; // the centre pixel pair is (15..16): 32 is even, so the cross is 2 wide
        for (int d = 4; d <= 12; ++d) {
            for (int t = 0; t < 2; ++t) {
                k.set(c0 + 1 + d, c0 + t, light);
                k.set(c0 - d, c0 + t, light);
                k.set(c0 + t, c0 + 1 + d, light);
                k.set(c0 + t, c0 - d, light);
            }
        }
        k.fillRect(c0, c0, 2, 2, hot);
        k.outline(a["steel0"]);
        s.copyRect(k, 0, 0, 32, 32, 220, 40);
    }
    // Spare pictures the game does not use: harmless small emblems.
    const Rect spare0{260, 40, 16, 16}, spare2{280, 40, 16, 16}, spare5{300, 40, 16, 16},
        spare6{320, 40, 16, 16};
    for (const Rect& r : {spare0, spare2, spare5, spare6}) {
        s.fillRect(r.x + 2, r.y + 2, 12, 12, a["steel1"]);
        s.fillRect(r.x + 5, r.y + 5, 6, 6, a["teal2"]);
    }
    hud.rects = {spare0, frameRect, spare2, cursorRect, playerFill, spare5, spare6, bossFill};
    return hud;
}

Canvas drawLogo(const Palette& a) {
    Canvas c(640, 480, a["steel0"] & 0xFF000000u);
    c.ditherGradient(0, 0, 640, 480, {a["steel0"], a["gun0"], a["steel0"]});
    // The studio's mark: an umbrella, its canopy in lit and shaded panels.
    const int cx = 320, cy = 200, rx = 84, ry = 64;
    for (int y = cy - ry; y <= cy; ++y) {
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const double nx = (x - cx) / static_cast<double>(rx);
            const double ny = (y - cy) / static_cast<double>(ry);
            if (nx * nx + ny * ny > 1.0) {
                continue;
            }
            // Six panels fanning from the tip; light from the upper left.
            const double angle = std::atan2(-(y - cy) - ry * 0.15, x - cx);
            const int panel = static_cast<int>(angle / (3.14159265358979 / 6.0));
            Argb colour = panel % 2 == 0 ? a["teal2"] : a["teal1"];
            if (nx < -0.2 && ny < -0.3 && panel % 2 == 0) {
                colour = a["teal3"];
            }
            c.set(x, y, colour);
        }
    }
    for (int k = 0; k < 6; ++k) { // scalloped rim
        const int sx = cx - rx + k * (2 * rx) / 6 + rx / 6;
        c.fillEllipse(sx, cy + 1, rx / 6, 6, a["steel0"]);
    }
    c.fillRect(cx - 1, cy - ry - 8, 3, 10, a["gun3"]); // tip
    c.fillRect(cx - 1, cy - 6, 3, 70, a["gun3"]);      // shaft
    c.fillRect(cx, cy - 6, 1, 70, a["gun4"]);
    c.fillEllipse(cx - 8, cy + 64, 9, 9, a["gun3"]); // the hook of the handle
    c.fillEllipse(cx - 8, cy + 62, 6, 6, a["steel0"]);
    c.fillRect(cx - 17, cy + 52, 9, 11, a["steel0"]);
    TextStyle title{8, a["teal4"], a["teal3"], a["steel0"], 0};
    drawTextCentred(c, 320, 300, "OMBREL", title);
    TextStyle sub{2, a["steel3"], 0, 0, a["steel0"]};
    drawTextCentred(c, 320, 380, "GAMES", sub);
    return c;
}

Canvas drawMenu(const Palette& a, const Palette& level1) {
    Canvas c = forestScene(level1);
    // A dark panel for the buttons on the left.
    for (int y = 230; y < 370; ++y) {
        for (int x = 36; x < 196; ++x) {
            if ((x + y) % 2 == 0 || y < 234 || y > 365 || x < 40 || x > 191) {
                c.set(x, y, a["steel0"]);
            }
        }
    }
    TextStyle title{9, a["sodium2"], a["spark0"], a["red0"], a["steel0"]};
    drawTextCentred(c, 320, 70, "SKARNVEIL", title);
    TextStyle tag{2, a["flash0"], 0, a["steel0"], 0};
    drawTextCentred(c, 320, 150, "A TALE OF STEEL AND DUSK", tag);
    drawButton(c, a, 50, 245, 181, 277, "START");
    drawButton(c, a, 48, 284, 181, 314, "CREDITS");
    drawButton(c, a, 50, 324, 181, 353, "QUIT");
    frame(c, a);
    return c;
}

Canvas drawCredits(const Palette& a, const Palette& level1) {
    Canvas c(640, 480);
    c.ditherGradient(0, 0, 640, 480, {level1["sky0"], level1["sky1"], level1["sky0"]});
    TextStyle title{6, a["sodium2"], a["spark0"], a["red0"], a["steel0"]};
    drawTextCentred(c, 320, 36, "SKARNVEIL", title);
    TextStyle head{2, a["teal4"], a["teal3"], 0, a["steel0"]};
    TextStyle body{2, a["flash0"], 0, 0, a["steel0"]};
    int y = 110;
    auto section = [&](const std::string& h, const std::vector<std::string>& lines) {
        drawTextCentred(c, 320, y, h, head);
        y += 22;
        for (const std::string& line : lines) {
            drawTextCentred(c, 320, y, line, body);
            y += 20;
        }
        y += 12;
    };
    section("A GAME BY OMBREL", {"DESIGN, CODE, PIXELS AND SOUND"});
    section("BUILT WITH",
            {"SDL2 - SIMPLE DIRECTMEDIA LAYER", "SDL2_IMAGE AND LIBPNG", "SDL2_TTF AND FREETYPE"});
    section("TEXT FACE", {"LIBERATION SANS (SIL OPEN FONT LICENSE)"});
    section("THANK YOU FOR PLAYING", {});
    frame(c, a);
    return c;
}

Canvas drawGameOver(const Palette& a) {
    Canvas c(640, 480);
    c.ditherGradient(0, 0, 640, 480, {a["steel0"], a["red0"], a["rust0"]});
    // The score board: a riveted steel board with a header plate and ten numbered rows; the game
    // prints the table in yellow at x 20, y 50 + 35 i, so each row keeps a plain dark field
    // there.
    c.fillRect(6, 18, 264, 392, a["steel0"]);
    c.fillRect(8, 20, 260, 388, a["steel1"]);
    c.fillRect(8, 20, 260, 1, a["steel3"]);
    c.fillRect(8, 20, 1, 388, a["steel3"]);
    c.fillRect(267, 20, 1, 388, a["gun0"]);
    c.fillRect(8, 407, 260, 1, a["gun0"]);
    for (int sx : {12, 262}) { // rivets
        for (int sy : {24, 402}) {
            c.fillRect(sx, sy, 2, 2, a["steel3"]);
            c.set(sx + 1, sy + 1, a["steel0"]);
        }
    }
    {
        TextStyle plate{1, a["sodium2"], 0, 0, a["steel0"]};
        drawTextCentred(c, 138, 30, "TOP TEN", plate);
    }
    for (int i = 0; i < 10; ++i) {
        const int y = 46 + 35 * i;
        c.fillRect(16, y, 244, 30, a["gun0"]);
        c.fillRect(16, y, 244, 1, a["steel0"]);
        c.fillRect(16, y + 29, 244, 1, a["steel2"]);
        // A rank tab on the row's right end, out of the text's way.
        c.fillRect(236, y + 4, 20, 22, i < 3 ? a["gold0"] : a["steel1"]);
        TextStyle rank{1, i < 3 ? a["gold2"] : a["steel3"], 0, 0, 0};
        drawTextCentred(c, 246, y + 12, std::to_string(i + 1), rank);
    }
    TextStyle title{7, a["red2"], a["red1"], a["steel0"], a["red0"]};
    drawTextCentred(c, 460, 150, "GAME", title);
    drawTextCentred(c, 460, 220, "OVER", title);
    TextStyle small{2, a["sodium2"], 0, 0, a["steel0"]};
    drawTextCentred(c, 460, 310, "HIGH SCORES", small);
    drawTextCentred(c, 460, 340, "ESCAPE TO QUIT", TextStyle{1, a["steel3"], 0, 0, 0});
    frame(c, a);
    return c;
}

Canvas drawIcon(const Palette& a) {
    Canvas c(64, 64);
    c.fillEllipse(32, 32, 30, 30, a["steel0"]);
    c.fillEllipse(32, 32, 28, 28, a["teal1"]);
    c.fillEllipse(31, 30, 24, 24, a["teal2"]);
    // A visored helmet facing right.
    c.fillEllipse(32, 32, 15, 15, a["teal3"]);
    c.fillRect(26, 26, 20, 8, a["visor1"]);
    c.fillRect(34, 27, 8, 2, a["visor2"]);
    c.fillRect(20, 36, 24, 8, a["teal2"]);
    c.fillRect(24, 14, 10, 4, a["teal4"]);
    c.rimLight(a["sodium3"], 60, a["steel0"], 80);
    return c;
}

} // namespace content
