/*
 * Checks a built content pack against the sizes, indexes and coordinates the game relies on, and
 * returns the problems as lines of text. checkPack is the widest entry: it runs checkGraphics,
 * then adds the decoration, route and sound findings. The picture, sprite, HUD and level checks
 * share one Report, which they append to instead of stopping at the first problem. Files go
 * through the game's own readers, so the checks see what the game would see. Within a level the
 * order matters: the sheet and its rectangles come first, then item types, then the level file
 * whose tiles and items refer to them.
 */
#include "PackChecker.h"

#include "ArtChecks.h"
#include "PackBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Content/ItemTypesFileReader.h"
#include "LevelCompiler.h"
#include "LevelSource.h"
#include "Palette.h"
#include "TileArt.h"
#include "Content/LevelFileReader.h"
#include "PackBuilder.h"
#include "Reachability.h"
#include "Content/ShapeRecordReader.h"
#include "Content/SpriteFileReader.h"
#include "Content/TilesFileReader.h"
#include "Platform/PngFile.h"
#include "sound/SoundPack.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Where the player's top left corner is taken to be at the start of a level; checkLevel looks for
// a floor below this point.
constexpr int PLAYER_START_X = 300;
constexpr int PLAYER_START_Y = 250;
// Horizontal limits, in view coordinates, of the zone the player can move in before the camera
// follows. They lie near the thirds of a 640 px wide view, and checkLevel uses them to work out
// where the camera stands when the boss trigger is touched.
constexpr int DEAD_LEFT = 213;
constexpr int DEAD_RIGHT = 426;

// Enemy attack types that the player's handlers turn into damage.
bool hurtsPlayer(unsigned type) {
    static const std::set<unsigned> types = {7, 24, 25, 29, 30, 31, 36, 37};
    return types.count(type) != 0;
}

// Collects findings in the order the checks run. Each becomes one line such as "HUD.tiles: record
// 1: the bar frame is too small...", so adding a problem doesn't interrupt the check that found
// it.
struct Report {
    std::vector<std::string> problems;
    void add(const std::string& file, const std::string& record, const std::string& what) {
        problems.push_back(file + ": " + record + ": " + what);
    }
};

// A loaded picture. While ok is false the pixels must not be used for a verdict; the gutter,
// cursor and item picture checks test it first, so a missing file isn't reported again as a row of
// pixel problems.
struct Sheet {
    bool ok = false;
    Platform::PngPixels png;
};

// Loads a picture and reports what is wrong with it. A missing or unreadable file returns with ok
// still false. A wrong size or a lacking alpha channel is reported too, but the sheet still counts
// as loaded, so the pixel checks after it can run on what is there.
Sheet checkPicture(Report& r, const fs::path& dir, const std::string& name, int w, int h) {
    Sheet sheet;
    const fs::path path = dir / name;
    if (!fs::exists(path)) {
        r.add(name, "file", "missing");
        return sheet;
    }
    if (!Platform::loadPng(path.string(), sheet.png)) {
        r.add(name, "file", "not a readable PNG");
        return sheet;
    }
    if (sheet.png.width != w || sheet.png.height != h) {
        r.add(name, "size",
              std::to_string(sheet.png.width) + " x " + std::to_string(sheet.png.height) +
                  ", must be " + std::to_string(w) + " x " + std::to_string(h));
    }
    if (!sheet.png.hasAlpha) {
        r.add(name, "format", "has no alpha channel");
    }
    sheet.ok = true;
    return sheet;
}

// Points outside the picture count as transparent, and so does a sheet that didn't load. Callers
// can therefore probe one pixel beyond a rectangle at the sheet's edge without a bounds test of
// their own. Otherwise the top 8 bits of the ARGB value, the alpha, must be 0; a faint pixel with
// alpha 1 is not transparent.
bool transparentAt(const Sheet& s, int x, int y) {
    if (!s.ok || x < 0 || y < 0 || x >= s.png.width || y >= s.png.height) {
        return true;
    }
    return (s.png.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.png.width) +
                       static_cast<std::size_t>(x)] >>
            24) == 0;
}

// Right and bottom are exclusive, so a rectangle ending at exactly w or h still fits. Empty and
// reversed rectangles are refused.
bool insideSheet(const TileRect& t, int w, int h) {
    return t.left >= 0 && t.top >= 0 && t.right <= w && t.bottom <= h && t.right > t.left &&
           t.bottom > t.top;
}

std::string rectText(const TileRect& t) {
    return "(" + std::to_string(t.left) + ", " + std::to_string(t.top) + ", " +
           std::to_string(t.right) + ", " + std::to_string(t.bottom) + ")";
}

// The 1-pixel transparent gutter around every picture of a tile sheet.
void checkGutters(Report& r, const std::string& file, const Sheet& sheet,
                  const std::vector<TileRect>& rects) {
    if (!sheet.ok) {
        return;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TileRect& t = rects[i];
        bool clean = true;
        // Walks the rows just above and below the picture, corners included. As right and bottom
        // are exclusive, the gutter lies at t.right and t.bottom themselves: for (1, 1, 33, 33)
        // this tests rows 0 and 33 for x 0 to 33, and the next loop tests columns 0 and 33 for y 1
        // to 32.
        for (int x = t.left - 1; x <= t.right && clean; ++x) {
            clean = transparentAt(sheet, x, t.top - 1) && transparentAt(sheet, x, t.bottom);
        }
        for (int y = t.top; y < t.bottom && clean; ++y) {
            clean = transparentAt(sheet, t.left - 1, y) && transparentAt(sheet, t.right, y);
        }
        if (!clean) {
            r.add(file, "record " + std::to_string(i + 1),
                  "picture " + rectText(t) + " has no transparent gutter");
        }
    }
}

// Reads the rectangles and reports those that don't fit a w x h sheet. Bad rectangles stay in the
// result, because callers address them by position and dropping one would shift the numbers after
// it.
std::vector<TileRect> checkTilesFile(Report& r, const fs::path& dir, const std::string& name, int w,
                                     int h) {
    if (!fs::exists(dir / name)) {
        r.add(name, "file", "missing");
        return {};
    }
    std::vector<TileRect> rects = readTilesFile((dir / name).string());
    if (rects.empty()) {
        r.add(name, "file", "holds no rectangle");
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!insideSheet(rects[i], w, h)) {
            r.add(name, "record " + std::to_string(i + 1),
                  "rectangle " + rectText(rects[i]) + " is not on the " + std::to_string(w) +
                      " x " + std::to_string(h) + " sheet");
        }
    }
    return rects;
}

// Checks the HUD rectangles by fixed index: 1 is the bar frame, 3 the cursor, 4 and 7 the health
// fills. With fewer than 8 rectangles it returns early, since those indexes would run past the
// end.
void checkHud(Report& r, const fs::path& graphics) {
    const Sheet sheet = checkPicture(r, graphics, "HUD.png", 715, 715);
    const std::vector<TileRect> rects = checkTilesFile(r, graphics, "HUD.tiles", 715, 715);
    if (rects.size() < 8) {
        r.add("HUD.tiles", "file",
              "has " + std::to_string(rects.size()) + " rectangles, the HUD uses 8 (0 to 7)");
        return;
    }
    for (int fill : {4, 7}) {
        const TileRect& t = rects[static_cast<std::size_t>(fill)];
        if (t.left != 0 || t.right - t.left != 162) {
            r.add("HUD.tiles", "record " + std::to_string(fill),
                  "a health fill must start at x 0 and be 162 wide, is " + rectText(t));
        }
    }
    const TileRect& frame = rects[1];
    // The fill is drawn 23 px in from the frame's left and top, so the frame must be at least 23 +
    // 162 = 185 px wide and 23 + 4 = 27 px high.
    if (frame.right - frame.left < 23 + 162 || frame.bottom - frame.top < 23 + 4) {
        r.add("HUD.tiles", "record 1", "the bar frame is too small for a fill at (23, 23)");
    }
    const TileRect& cursor = rects[3];
    if (sheet.ok) {
        const int cx = (cursor.left + cursor.right) / 2, cy = (cursor.top + cursor.bottom) / 2;
        bool centred = false;
        // Probes a small cross of five pixels around the middle. The centre of an even-sized
        // cursor falls between pixels and the division rounds it, so a mark one pixel off still
        // passes.
        for (int d = -1; d <= 1 && !centred; ++d) {
            centred = !transparentAt(sheet, cx + d, cy) || !transparentAt(sheet, cx, cy + d);
        }
        if (!centred) {
            r.add("HUD.tiles", "record 3", "the cursor has nothing at its centre (the aim point)");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sprite definitions.

struct SlotDemand {
    const char* actor;
    // A lower bound; extra animations are allowed. The animation indexes tested by number in
    // checkSprites stay below this count for their slot, so raise it when a check for a higher
    // index is added.
    std::size_t minAnimations;
    bool dying; // the last animation is played to its end as the dying one
};

// The position in the table is the slot number, so the entries must keep their order. The slot
// must be below 16, as the index isn't checked.
const SlotDemand& slotDemand(std::size_t slot) {
    static const SlotDemand demands[16] = {
        {"player", 4, false},       {"cyborg", 4, true},        {"drone", 2, true},
        {"player shots", 4, false}, {"enemy shots", 2, false},  {"Mech", 2, true},
        {"pistol", 2, false},       {"punch", 2, false},        {"Dread", 5, true},
        {"spread shot", 2, false},  {"automatic", 2, false},    {"EMP gun", 3, false},
        {"katana", 2, false},       {"mobile turret", 4, true}, {"wall turret", 3, true},
        {"Doctor", 7, true},
    };
    return demands[slot];
}

bool frameHas(const SpriteFrameRecord& f, unsigned type) {
    return std::any_of(f.boxes.begin(), f.boxes.end(),
                       [type](const ShapeRecord& b) { return b.id == type; });
}

// True as soon as one box in one frame satisfies the predicate. It takes a plain function pointer,
// so a lambda passed here can't capture anything.
bool animationHas(const SpriteAnimationRecord& a, bool (*pred)(unsigned)) {
    for (const auto& f : a) {
        for (const auto& b : f.boxes) {
            if (pred(b.id)) {
                return true;
            }
        }
    }
    return false;
}

// Works in two passes: general rules for each slot first (animation count, frames on the sheet,
// delays, dying animation), then the boxes and heights that particular actors need, addressed by
// slot and animation number.
void checkSprites(Report& r, const fs::path& graphics) {
    const std::string file = "level1.sprites";
    checkPicture(r, graphics, "sprites.png", 1600, 1600);
    if (!fs::exists(graphics / file)) {
        r.add(file, "file", "missing");
        return;
    }
    const SpriteSlotRecords slots = readSpriteFile((graphics / file).string());
    for (std::size_t s = 0; s < SPRITE_SLOT_COUNT; ++s) {
        const SlotDemand& demand = slotDemand(s);
        const auto& anims = slots[s];
        const std::string slot = "slot " + std::to_string(s) + " (" + demand.actor + ")";
        if (anims.size() < demand.minAnimations) {
            r.add(file, slot,
                  "has " + std::to_string(anims.size()) + " animations, needs at least " +
                      std::to_string(demand.minAnimations));
            // A slot that is too short gets this one report. Its last animation may not be the
            // dying one, and for an empty slot the call to back() below would be undefined.
            continue;
        }
        for (std::size_t a = 0; a < anims.size(); ++a) {
            if (anims[a].empty()) {
                r.add(file, slot + " animation " + std::to_string(a), "has no frame");
            }
            for (std::size_t f = 0; f < anims[a].size(); ++f) {
                const SpriteFrameRecord& fr = anims[a][f];
                const std::string where =
                    slot + " animation " + std::to_string(a) + " frame " + std::to_string(f);
                if (fr.x < 0 || fr.y < 0 || fr.w <= 0 || fr.h <= 0 || fr.x + fr.w > 1600 ||
                    fr.y + fr.h > 1600) {
                    r.add(file, where, "frame is not on the 1600 x 1600 sheet");
                }
                // Written as a negated comparison so that a delay that is not a number is caught
                // along with zero and negative ones.
                if (!(fr.delay > 0.0f)) {
                    r.add(file, where, "frame delay must be above 0");
                }
            }
        }
        if (demand.dying) {
            const auto& dying = anims.back();
            // Frames are told apart by their rectangle on the sheet. The loop gathers those of the
            // animations before the last; writing a + 1 < size keeps the last one out without
            // subtracting from an unsigned size.
            std::set<std::tuple<int, int, int, int>> others;
            for (std::size_t a = 0; a + 1 < anims.size(); ++a) {
                for (const auto& f : anims[a]) {
                    others.insert({f.x, f.y, f.w, f.h});
                }
            }
            if (dying.size() < 3) {
                r.add(file, slot + " dying animation",
                      "needs several frames (it is played once, then the actor is removed)");
            }
            for (const auto& f : dying) {
                if (others.count({f.x, f.y, f.w, f.h}) != 0) {
                    r.add(file, slot + " dying animation",
                          "reuses a frame of another animation instead of its own");
                    // One reused frame is enough to report the animation, so the rest are not
                    // listed.
                    break;
                }
            }
        }
    }
    // Requires a box of the given type in each frame of one animation, and reports the frames that
    // lack it one by one. A missing animation is passed over here because the count check above
    // has already reported its slot.
    auto every = [&](std::size_t s, std::size_t a, unsigned type, const std::string& what) {
        if (slots[s].size() <= a) {
            return;
        }
        for (std::size_t f = 0; f < slots[s][a].size(); ++f) {
            if (!frameHas(slots[s][a][f], type)) {
                r.add(file,
                      "slot " + std::to_string(s) + " animation " + std::to_string(a) + " frame " +
                          std::to_string(f),
                      what);
            }
        }
    };
    // The looser form: one matching box somewhere in the animation will do, which suits a strike
    // that hits during part of its swing. Unlike the lambda above, it also reports an animation
    // without frames.
    auto some = [&](std::size_t s, std::size_t a, bool (*pred)(unsigned), const std::string& what) {
        if (slots[s].size() > a && !animationHas(slots[s][a], pred)) {
            r.add(file, "slot " + std::to_string(s) + " animation " + std::to_string(a), what);
        }
    };
    // The player: body and feet in every selected animation, feet at the bottom and narrower.
    for (std::size_t a : {0u, 2u, 3u}) {
        every(0, a, 3, "the player needs a body box (type 3)");
        every(0, a, 9, "the player needs a feet box (type 9)");
        if (slots[0].size() > a) {
            for (std::size_t f = 0; f < slots[0][a].size(); ++f) {
                const auto& fr = slots[0][a][f];
                const ShapeRecord* body = nullptr;
                const ShapeRecord* feet = nullptr;
                for (const auto& b : fr.boxes) {
                    // If a frame holds several boxes of the same type, the last one is the one
                    // compared.
                    body = b.id == 3 ? &b : body;
                    feet = b.id == 9 ? &b : feet;
                }
                // Feet as wide as the body are refused, and the feet's bottom edge must lie
                // between the body's bottom and the frame's. With a body from y 0 to 60 in a frame
                // 64 high, the feet must end somewhere from 60 to 64. Frames lacking one of the
                // boxes were reported just above.
                if (body != nullptr && feet != nullptr &&
                    (feet->width >= body->width ||
                     feet->y + feet->height < body->y + body->height ||
                     feet->y + feet->height > fr.h)) {
                    r.add(file,
                          "slot 0 animation " + std::to_string(a) + " frame " + std::to_string(f),
                          "the feet box must sit at the bottom of the body and be narrower");
                }
            }
        }
    }
    for (std::size_t a : {0u, 1u, 2u}) {
        every(1, a, 6, "a cyborg needs a body box (type 6)");
        every(13, a, 6, "a mobile turret needs a body box (type 6)");
    }
    every(2, 0, 6, "a drone needs a body box (type 6)");
    every(14, 0, 6, "a wall turret needs a body box (type 6)");
    every(14, 1, 6, "a wall turret needs a body box (type 6)");
    every(5, 0, 6, "the Mech needs a body box (type 6)");
    for (std::size_t a : {0u, 1u, 3u}) {
        every(8, a, 6, "the Dread needs a body box (type 6)");
    }
    for (std::size_t a = 0; a <= 5; ++a) {
        every(15, a, 6, "the Doctor needs a body box (type 6)");
    }
    some(1, 1, hurtsPlayer, "the chainsaw swing carries no enemy-attack box");
    some(15, 2, hurtsPlayer, "the Doctor's first strike carries no enemy-attack box");
    some(15, 3, hurtsPlayer, "the Doctor's second strike carries no enemy-attack box");
    // Shots.
    for (std::size_t a = 0; a < 3; ++a) {
        every(3, a, 4, "pistol, automatic and spread bullets need a shot box (type 4)");
    }
    if (slots[3].size() > 3) {
        for (std::size_t f = 0; f < slots[3][3].size(); ++f) {
            const auto& fr = slots[3][3][f];
            if (!frameHas(fr, 20) && !frameHas(fr, 21)) {
                r.add(file, "slot 3 animation 3 frame " + std::to_string(f),
                      "the EMP shot needs a box of type 20 or 21");
            }
            // Starting 90 px above the muzzle, a 180 px tall shot reaches equally far below it.
            // The limit of 150 leaves room for somewhat shorter pictures.
            if (fr.h < 150) {
                r.add(file, "slot 3 animation 3 frame " + std::to_string(f),
                      "the EMP shot starts 90 px above the muzzle: it must be about 180 px tall");
            }
        }
    }
    // The second condition keeps the index within a slot that holds fewer than two animations.
    for (std::size_t a = 0; a < 2 && a < slots[4].size(); ++a) {
        for (std::size_t f = 0; f < slots[4][a].size(); ++f) {
            bool hurts = false;
            for (const auto& b : slots[4][a][f].boxes) {
                // The lower bound matters: hurtsPlayer also accepts type 7, which doesn't count
                // for a shot. A frame whose sole box is of type 7 is therefore reported.
                hurts = hurts || (b.id >= 24 && b.id <= 38 && hurtsPlayer(b.id));
            }
            if (!hurts) {
                r.add(file, "slot 4 animation " + std::to_string(a) + " frame " + std::to_string(f),
                      "an enemy shot needs an enemy-attack box the player reacts to");
            }
        }
    }
    some(
        7, 1, [](unsigned t) { return t == 5; }, "the punch carries no melee box (type 5)");
    some(
        12, 1, [](unsigned t) { return t == 22 || t == 23; },
        "the katana swing carries no box of type 22 or 23");
    // Tall actors the code aims from.
    if (!slots[5].empty() && !slots[5][0].empty() && slots[5][0][0].h <= 120) {
        r.add(file, "slot 5 animation 0", "the Mech fires its fans from y 120: it must be taller");
    }
    // Rows count from 0, so a stream reaching y 349 needs a frame of at least 350 rows.
    if (!slots[8].empty() && !slots[8][0].empty() && slots[8][0][0].h < 350) {
        r.add(file, "slot 8 animation 0",
              "the Dread's stream leaves at y 250 to 349: it must be at least 350 tall");
    }
}

// ---------------------------------------------------------------------------------------------
// Levels.

struct LevelDemand {
    // Side in pixels of the square tile sheet that goes with the level.
    int sheet;
    int exitX;   // 0: ends with the boss
    int lockTop; // camera top while the boss lives
};

// Indexed by level - 1. The locked view is 480 px high from lockTop, so for level 2 it runs from
// 1728 to 2208, and for level 3 from -1838 to -1358.
const LevelDemand LEVELS[3] = {{1200, 9350, 0}, {600, 9600, 1728}, {600, 0, -1838}};

// Checks one level, which must be 1 to 3. The sheet and rectangles feed the gutter check and the
// tile heights in the arena, and the item types are needed to judge the item placements. The
// function returns early where the later checks would have nothing to work on: no level file, no
// boxes or no spawn points.
void checkLevel(Report& r, const fs::path& graphics, int level) {
    const LevelDemand& demand = LEVELS[level - 1];
    const std::string name = "level" + std::to_string(level);
    const Sheet sheet = checkPicture(r, graphics, name + ".png", demand.sheet, demand.sheet);
    const std::vector<TileRect> rects =
        checkTilesFile(r, graphics, name + ".tiles", demand.sheet, demand.sheet);
    checkGutters(r, name + ".tiles", sheet, rects);
    // Item types.
    const std::string itemsName = name + ".items";
    // Stays empty when the file is missing; item placements in the level are then reported as
    // naming a type out of 0.
    std::vector<ItemTypeRecord> types;
    if (!fs::exists(graphics / itemsName)) {
        r.add(itemsName, "file", "missing");
    } else {
        types = readItemTypes((graphics / itemsName).string());
        // Compare with a plain reading of the numbers: a separator that ate a digit of the
        // code shows up as a different code.
        std::ifstream raw(graphics / itemsName);
        // Numbers up to the first lone "_", read without the game's separator rule. A record has
        // five, the code being the last, so record 0 has its code at index 4 and record 1 at index
        // 9. If 14 is written and the reader swallows the 1, it returns 4 and the two values
        // differ.
        std::vector<long long> numbers;
        std::string word;
        while (raw >> word && word != "_") {
            numbers.push_back(std::atoll(word.c_str()));
        }
        static const std::set<unsigned> codes = {10, 12, 13, 14, 15, 17};
        for (std::size_t i = 0; i < types.size(); ++i) {
            const ItemTypeRecord& t = types[i];
            const std::string rec = "record " + std::to_string(i);
            // The bounds test skips the comparison when the plain reading found fewer numbers than
            // the reader's records call for.
            if (5 * i + 4 < numbers.size() &&
                numbers[5 * i + 4] != static_cast<long long>(t.collisionType)) {
                r.add(itemsName, rec,
                      "the game reads code " + std::to_string(t.collisionType) + " where " +
                          std::to_string(numbers[5 * i + 4]) +
                          " is written: the two separator characters ate a digit");
            }
            if (codes.count(t.collisionType) == 0) {
                r.add(itemsName, rec, "code " + std::to_string(t.collisionType) + " gives no item");
            }
            const TileRect pic{t.x, t.y, t.x + t.width, t.y + t.height};
            if (!insideSheet(pic, demand.sheet, demand.sheet)) {
                r.add(itemsName, rec, "picture " + rectText(pic) + " is not on the level sheet");
            } else if (sheet.ok) {
                // One pixel that isn't fully transparent is enough; both loops stop there.
                bool any = false;
                for (int y = pic.top; y < pic.bottom && !any; ++y) {
                    for (int x = pic.left; x < pic.right && !any; ++x) {
                        any = !transparentAt(sheet, x, y);
                    }
                }
                if (!any) {
                    r.add(itemsName, rec, "picture " + rectText(pic) + " is empty");
                }
            }
        }
        if (types.empty()) {
            r.add(itemsName, "file", "holds no item type");
        }
    }
    // The level file, section by section with the game's readers.
    const std::string levelName = name + ".level";
    std::ifstream in(graphics / levelName);
    if (!in) {
        r.add(levelName, "file", "missing");
        return;
    }
    if (readLevelHeader(in).empty()) {
        r.add(levelName, "header", "no version word");
    }
    // Tile number 0 stands for no picture and number n for rectangle n - 1, so there is one more
    // valid number than there are rectangles.
    const std::size_t imageCount = rects.size() + 1;
    std::vector<TilePlacement> layers[4];
    static const char* layerNames[4] = {"foreground", "main layer", "middle layer", "background"};
    // The sections share one stream and have no index, so they must be read in file order: four
    // tile layers, collision boxes, items, spawn points. Swapping two calls would parse one
    // section's numbers as another's.
    for (int l = 0; l < 4; ++l) {
        layers[l] = readTileLayer(in, imageCount);
    }
    const std::vector<ShapeRecord> boxes = readShapeRecords(in);
    const std::vector<ItemPlacement> items = readItemPlacements(in);
    const std::vector<SpawnRecord> spawns = readSpawnRecords(in);
    // A stream's fail bit stays set until it is cleared, so a single test after the last section
    // also covers the earlier ones. The checks below still run on whatever was read.
    if (in.fail()) {
        r.add(levelName, "file", "a record could not be read; the sections after it are lost");
    } else {
        in >> std::ws;
        // Closing whitespace was skipped just before, so a final newline isn't taken for leftover
        // data.
        if (in.peek() != std::ifstream::traits_type::eof()) {
            r.add(levelName, "file", "data after the spawn section is never read");
        }
    }
    // Count the raw placements to catch tile numbers the reader drops.
    for (int l = 0; l < 4; ++l) {
        // Equal x values are fine; only a step back is an error. Reporting stops at the first one
        // in a layer, as a single misplaced tile can put several neighbours out of order.
        for (std::size_t i = 1; i < layers[l].size(); ++i) {
            if (layers[l][i].dx < layers[l][i - 1].dx) {
                r.add(levelName, std::string(layerNames[l]) + " tile " + std::to_string(i),
                      "tiles are not in ascending x");
                break;
            }
        }
    }
    if (layers[1].empty()) {
        r.add(levelName, "main layer", "is empty: the camera has no range");
    }
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        if (boxes[i].x < boxes[i - 1].x) {
            r.add(levelName, "box " + std::to_string(i), "boxes are not in ascending x");
            break;
        }
    }
    int triggers = 0;
    int rightmost = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ShapeRecord& b = boxes[i];
        const std::string rec = "box " + std::to_string(i);
        // Exactly 640 px is still allowed.
        if (b.width > 640) {
            r.add(levelName, rec,
                  "wider than 640 px: it stops colliding once its left edge leaves "
                  "the collision window");
        }
        if (b.id == 1 && b.height < 8) {
            r.add(levelName, rec, "a floor strip must be at least 8 px thick");
        }
        if (b.id != 0 && b.id != 1 && b.id != 2 && b.id != 11 && b.id != 39) {
            r.add(levelName, rec, "type " + std::to_string(b.id) + " is not level geometry");
        }
        triggers += b.id == 39 ? 1 : 0;
        // The last box is left out because it serves as an end marker, which is measured against
        // the rightmost edge of the real geometry below.
        if (i + 1 < boxes.size()) {
            rightmost = std::max(rightmost, b.x + b.width);
        }
    }
    if (boxes.empty()) {
        r.add(levelName, "collision", "no boxes");
        // The code below takes the last box, which needs a box to exist. This return also leaves
        // the items and spawn points unchecked.
        return;
    }
    const ShapeRecord& last = boxes.back();
    // The end marker must start at least 1280 px beyond the rest. If the other boxes reach x 9700,
    // it has to start at 10980 or later, and it can't be a floor (1 or 2) or the trigger (39),
    // since it doesn't collide.
    if (last.x < rightmost + 1280 || last.id == 1 || last.id == 2 || last.id == 39) {
        r.add(levelName, "box " + std::to_string(boxes.size() - 1),
              "the final box never collides: end with a harmless box far to the right");
    }
    if (triggers == 0) {
        r.add(levelName, "collision", "no boss trigger (type 39)");
    }
    // The player's start stands on a floor.
    {
        // The feet cover x 312 to 328 at the start. A floor has to overlap that span by more than
        // a shared edge, with its top between y 290 and 450, so the player lands after a short
        // fall at most.
        const int feetL = PLAYER_START_X + 12, feetR = PLAYER_START_X + 28;
        bool floor = false;
        for (const auto& b : boxes) {
            floor = floor || (b.id == 1 && b.x < feetR && b.x + b.width > feetL &&
                              b.y >= PLAYER_START_Y + 40 && b.y <= PLAYER_START_Y + 200);
        }
        if (!floor) {
            r.add(levelName, "start", "no floor under the player's start (300, 250)");
        }
    }
    // Items name existing, non-empty types.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemPlacement& p = items[i];
        // Item types count from 0, so a reference equal to the number of types is already out of
        // range.
        if (p.shallowItemRef >= types.size()) {
            r.add(levelName, "item " + std::to_string(i),
                  "names item type " + std::to_string(p.shallowItemRef) + " of " +
                      std::to_string(types.size()));
        }
    }
    // Spawn points.
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        if (spawns[i].x < spawns[i - 1].x) {
            r.add(levelName, "spawn " + std::to_string(i), "spawn points are not in ascending x");
            break;
        }
    }
    // Index of the first boss point, or -1. Further boss points are still held to the trigger and
    // limit rules below, but the arena checks use the first.
    int bossIndex = -1;
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        const SpawnRecord& s = spawns[i];
        const std::string rec = "spawn " + std::to_string(i);
        // The negated comparison also catches a delay that is not a number.
        if (s.spType == 0 && !(s.timeDelay > 0.0f)) {
            r.add(levelName, rec, "a timed point needs a delay above 0");
        }
        if (s.esType == 5) {
            if (bossIndex < 0) {
                bossIndex = static_cast<int>(i);
            }
            if (s.spType == 0) {
                r.add(levelName, rec, "the boss point must be triggered (spType not 0)");
            }
            if (s.spLimit != 1) {
                r.add(levelName, rec, "the boss point must have a limit of 1");
            }
        }
    }
    if (spawns.empty()) {
        r.add(levelName, "spawns", "no spawn points");
        return;
    }
    if (bossIndex < 0) {
        // Some other point must follow the boss point in the file, however far to the right, or
        // the boss would not appear.
        r.add(levelName, "spawns", "no boss point (esType 5)");
    } else if (bossIndex == static_cast<int>(spawns.size()) - 1) {
        r.add(levelName, "spawn " + std::to_string(bossIndex),
              "the boss point is the last point, which never enters the spawn window");
    }
    // The arena: where the camera locks when the player touches the trigger.
    int mainLast = 0;
    // This is the left edge of the rightmost main layer tile, not its right edge. The camera's
    // range and the exit check are both measured from it.
    for (const auto& t : layers[1]) {
        mainLast = std::max(mainLast, t.dx);
    }
    // The first trigger in file order, which is also the leftmost when the boxes are sorted by x.
    const ShapeRecord* trigger = nullptr;
    for (const auto& b : boxes) {
        if (b.id == 39) {
            trigger = &b;
            break;
        }
    }
    if (trigger != nullptr && bossIndex >= 0) {
        // The player walks in from the left with its right edge at the dead zone's edge.
        const int camLeft = std::clamp(trigger->x + 1 - DEAD_RIGHT, 0, std::max(0, mainLast - 640));
        const int top = demand.lockTop, bottom = demand.lockTop + 480;
        const SpawnRecord& boss = spawns[static_cast<std::size_t>(bossIndex)];
        // A player who stepped back a little reaches the trigger with the camera up to the
        // dead zone's width further right (its left edge at the zone's left edge).
        const int camLeftLate =
            std::clamp(trigger->x + 1 - 48 - DEAD_LEFT, 0, std::max(0, mainLast - 640));
        // The boss must be in the window for both camera positions. For the trigger at x 8000 the
        // late camera is at 8001 - 48 - 213 = 7740, 48 being the player's width. The windows are
        // 7526 to 8265 and 7691 to 8430, so a boss x from 7691 to 8265 passes both.
        for (int cam : {camLeft, camLeftLate}) {
            if (!(boss.x > cam - 50 && boss.x <= cam + 690)) {
                r.add(levelName, "spawn " + std::to_string(bossIndex),
                      "the boss point at x " + std::to_string(boss.x) +
                          " is outside the spawn window when the camera locks at x " +
                          std::to_string(cam));
            }
        }
        if (boss.y < top || boss.y >= bottom) {
            r.add(levelName, "spawn " + std::to_string(bossIndex),
                  "the boss point at y " + std::to_string(boss.y) +
                      " is outside the arena's locked view " + std::to_string(top) + "..." +
                      std::to_string(bottom));
        }
        // The trigger must reach at least 60 px into the view from above or below. In level 1,
        // with the view from 0 to 480, its top may be no lower than 420 and its bottom no higher
        // than 60.
        if (trigger->y > bottom - 60 || trigger->y + trigger->height < top + 60) {
            r.add(levelName, "trigger",
                  "the trigger does not reach into the arena's view (top " + std::to_string(top) +
                      ")");
        }
        // A floor under the trigger on which the whole player fits inside the locked view.
        bool standing = false;
        for (const auto& b : boxes) {
            // The floor must run under the trigger's left edge, and its top must lie within the
            // trigger's height or up to 16 px below it. The 61 px above the floor are the room the
            // standing player needs: in level 2 a floor from y 1789 to 2208 qualifies.
            if (b.id == 1 && b.x <= trigger->x && b.x + b.width >= trigger->x && b.y - 61 >= top &&
                b.y <= bottom && b.y >= trigger->y && b.y <= trigger->y + trigger->height + 16) {
                standing = true;
            }
        }
        if (!standing) {
            r.add(levelName, "trigger",
                  "no floor at the trigger inside the locked view " + std::to_string(top) + "..." +
                      std::to_string(bottom) + ": the player would be caught off screen");
        }
        // The camera's vertical range there: main and middle tiles reach the locked view.
        int tileTop = 1 << 30, tileBottom = -(1 << 30);
        for (int l : {1, 2}) {
            for (const auto& t : layers[l]) {
                // A tile counts by its left edge, and the range is taken from the earlier of the
                // two camera positions.
                if (t.dx > camLeft && t.dx <= camLeft + 640) {
                    tileTop = std::min(tileTop, t.dy);
                    // Tile number n has its picture in rectangle n - 1. Number 0 or one beyond the
                    // sheet adds no height, which also keeps the index in range.
                    const int h = t.tn == 0 || static_cast<std::size_t>(t.tn) > rects.size()
                                      ? 0
                                      : rects[static_cast<std::size_t>(t.tn) - 1].bottom -
                                            rects[static_cast<std::size_t>(t.tn) - 1].top;
                    tileBottom = std::max(tileBottom, t.dy + h);
                }
            }
        }
        // Compares the highest and lowest extent alone: level 1 needs tiles from y 0 or above down
        // to 480 or below.
        if (tileTop > top || tileBottom < bottom) {
            r.add(levelName, "arena",
                  "main and middle tiles in view span " + std::to_string(tileTop) + "..." +
                      std::to_string(tileBottom) + ", the arena's view is " + std::to_string(top) +
                      "..." + std::to_string(bottom));
        }
    }
    // Skipped for level 3, whose exitX is 0 because it ends with the boss. For level 1 a floor
    // must reach beyond x 9390 and the last main tile must start at 9450 or later.
    if (demand.exitX > 0) {
        bool past = false;
        for (const auto& b : boxes) {
            past = past || ((b.id == 1 || b.id == 2) && b.x + b.width > demand.exitX + 40);
        }
        if (!past) {
            r.add(levelName, "exit",
                  "no floor reaches past the exit at x " + std::to_string(demand.exitX));
        }
        if (mainLast < demand.exitX + 100) {
            r.add(levelName, "main layer",
                  "ends before the exit at x " + std::to_string(demand.exitX) +
                      ": the camera stops and the player walks off screen");
        }
    }
}

// Decorations drawn over rock or platforms, read from the level sources with the pictures
// their themes draw (the pack's tile sheets no longer tell a tree from a rock edge).
void checkDecorations(Report& r, const fs::path& contentDir) {
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "level" + std::to_string(level) + ".txt";
        const fs::path file = contentDir / "levels" / name;
        if (!fs::exists(file)) {
            continue; // the pack's own check names what the build could not make
        }
        // The try block sits inside the loop, so a source or palette that throws becomes a problem
        // of its own level and the remaining levels are still checked.
        try {
            const LevelSource source = loadLevelSource(file);
            const Palette actors = Palette::load(contentDir / "palettes" / "actors.txt");
            // The palette's file name comes from the level source, so the source has to be loaded
            // first.
            const Palette palette =
                Palette::load(contentDir / "palettes" / (source.palette + ".txt"));
            for (const std::string& overlap :
                 decorationOverlaps(source, drawTheme(source.theme, palette, actors))) {
                r.add(name, "decoration", overlap);
            }
        } catch (const std::exception& e) {
            r.add(name, "decoration", std::string("cannot be checked: ") + e.what());
        }
    }
}

} // namespace

// Checks the pictures and data without decorations, routes or sounds. Without a Graphics folder it
// returns that single problem instead of reporting each file as missing.
std::vector<std::string> checkGraphics(const fs::path& gameDir) {
    Report r;
    const fs::path graphics = gameDir / "Graphics";
    if (!fs::is_directory(graphics)) {
        r.add("Graphics", "folder", "missing");
        return r.problems;
    }
    checkSprites(r, graphics);
    for (int level = 1; level <= 3; ++level) {
        checkLevel(r, graphics, level);
    }
    checkHud(r, graphics);
    for (const char* name : {"menu2.png", "gameOver.png", "OmbrelLogo.png", "credits.png"}) {
        checkPicture(r, graphics, name, 640, 480);
    }
    checkPicture(r, gameDir, "skarnveil.png", 64, 64); // the installed icon
    // The pictures' quality: glyphs told apart, actor colours, the player against the backdrops.
    for (std::string& problem : checkArt(gameDir, defaultContentDir())) {
        r.problems.push_back(std::move(problem));
    }
    return r.problems;
}

// Joins the findings in a fixed order: graphics, decorations, routes, sounds. An empty contentDir
// selects the checkout's own sources. An empty result means that none of the checks found a
// problem.
std::vector<std::string> checkPack(const fs::path& gameDir, const fs::path& contentDir) {
    std::vector<std::string> problems = checkGraphics(gameDir);
    Report decorations;
    checkDecorations(decorations, contentDir.empty() ? defaultContentDir() : contentDir);
    for (std::string& problem : decorations.problems) {
        problems.push_back(std::move(problem));
    }
    for (std::string& problem :
         checkRoutes(gameDir, contentDir.empty() ? defaultContentDir() : contentDir)) {
        problems.push_back(std::move(problem));
    }
    for (std::string& problem : sound::checkSoundPack(gameDir)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

} // namespace content
