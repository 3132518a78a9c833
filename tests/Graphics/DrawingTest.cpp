/*
 * Checks what the renderer puts on screen by drawing into a frame, reading it back and comparing
 * single pixels. The drawing tests fill a texture slot, point an Image at a rectangle of it, draw
 * a tile or sprite between start() and finish(), and then look at the result with at() and
 * covered(). The HUD tests instead build a small sheet of flat colours, let Graphics draw a whole
 * game frame, and measure runs of those colours to find bar lengths and text bounds. The last test
 * builds Graphics itself in a temporary folder to see which pictures its constructor loads.
 * Expected positions are world coordinates minus the camera's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AI/Boss.h"
#include "Graphics/GraphicsFixture.h"
#include "Graphics/Tile.h"
#include "Item/Item.h"
#include "Physics/PhysicalObject.h"
#include "Player/Player.h"
#include "Player/RangedWeapon.h"
#include "Player/Weapon.h"
#include "Sprite/Sprite.h"
#include "support/BossArena.h"

namespace drawingtest {
namespace {

using _GRAPHICS::Image;
using _GRAPHICS::Tile;

// A sprite of one frame showing the given rectangle of the sprite sheet.
SpriteDefinition oneFrame(const _GRAPHICS::TextureVariable* sheet, int left, int top, int w,
                          int h) {
    SpriteDefinition d;
    // Both tables nest by animation and then by frame, so the single frame is animations[0][0] and
    // its matching box list boxes[0][0] is present but empty.
    d.animations = {{{100.0f, Image(left, top, left + w, top + h, sheet)}}};
    d.boxes = {{{}}};
    return d;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DrawingTest : public GraphicsFixture {};

TEST_F(DrawingTest, TileAcrossTheLeftEdgeShowsEachSourceColumnWhereItBelongs) {
    graphics.levelTexture = coded(64, 16);
    const Image image(20, 0, 52, 16, &graphics.levelTexture); // 32 wide, from column 20
    // World x 990 under a camera at 1000 puts the tile at screen x -10, so its first 10 columns
    // fall off the left edge and the other 22 cover screen x 0 to 21.
    const Tile tile(990, 100, &image);
    start();
    graphics.renderer().drawTile(tile, 1000, 0);
    finish();
    EXPECT_EQ(at(0, 100), texel(30, 0)) << "source column left + 10 at screen x 0";
    // Screen x 21 is the tile's column 31, which is sheet column 20 + 31 = 51, the last one of the
    // image. The sheet goes on to column 63, so a tile drawn too wide would show up at x 22.
    EXPECT_EQ(at(21, 115), texel(51, 15));
    EXPECT_EQ(at(22, 100), kBlack);
    EXPECT_EQ(covered(), (Rectangle{0, 100, 22, 116}));
}

TEST_F(DrawingTest, BlankImageAndInvisibleObjectsAreNeverDrawn) {
    graphics.levelTexture = solid(16, 16, 0xFFFF0000);
    // Even a blank image that names a real picture is skipped.
    graphics.levelImages = {Image(0, 0, 16, 16, &graphics.levelTexture),
                            Image(0, 0, 16, 16, &graphics.levelTexture)};
    // Entry 0 of levelImages is the blank one by its place in the list, not by its content: both
    // entries here describe the same red square.
    Tile blank(100, 100, &graphics.levelImages[0]);
    Tile hidden(200, 100, &graphics.levelImages[1]);
    hidden.visible = false;
    const Tile noImage(300, 100, nullptr);
    start();
    // Covers a tile cut by the left edge (-8), two fully on screen, and one cut by the right edge
    // (630 + 16 is past 640), so that clipping cannot bring the blank image back.
    for (int x : {-8, 100, 320, 630}) {
        blank.setPosition(static_cast<float>(x), 100.0f);
        graphics.renderer().drawTile(blank, 0, 0);
    }
    graphics.renderer().drawTile(hidden, 0, 0);
    graphics.renderer().drawTile(noImage, 0, 0);
    finish();
    EXPECT_EQ(covered(), Rectangle{});

    // The counterpart to the empty frame above: the same image in a visible tile does draw, so the
    // emptiness came from the skipping and not from a broken texture.
    Tile shown(100, 100, &graphics.levelImages[1]);
    start();
    graphics.renderer().drawTile(shown, 0, 0);
    finish();
    EXPECT_EQ(covered(), (Rectangle{100, 100, 116, 116}));
}

TEST_F(DrawingTest, MirroredSpriteCoversTheSameRectangleReversed) {
    graphics.spritesTexture = coded(32, 48);
    SpriteDefinition definition = oneFrame(&graphics.spritesTexture, 0, 0, 31, 48);
    // The half pixel is deliberate: 250.5 - 50 = 200.5, and the picture is expected to start at
    // pixel 201. Mirroring must keep that rounding and not shift the sprite by one.
    _SPRITE::Sprite sprite(definition, _PHYSICS::PhysicalObject(Vector3(250.5f, 120.0f, 0.0f)));
    start();
    graphics.renderer().drawSprite(sprite, 50, 20);
    finish();
    const Rectangle plain = covered();
    EXPECT_EQ(plain, (Rectangle{201, 100, 232, 148}));
    EXPECT_EQ(at(201, 100), texel(0, 0));

    sprite.mirror();
    start();
    graphics.renderer().drawSprite(sprite, 50, 20);
    finish();
    EXPECT_EQ(covered(), plain);
    // With 31 columns the picture's last column, 30, now comes first, and column 0 lands at 201 +
    // 30 = 231. Row 47 is still at the bottom, so the flip is horizontal alone.
    EXPECT_EQ(at(201, 100), texel(30, 0));
    EXPECT_EQ(at(231, 147), texel(0, 47));
}

TEST_F(DrawingTest, MirroredSpriteAcrossTheLeftEdgeStaysWhole) {
    graphics.spritesTexture = coded(64, 16);
    // The picture is columns 20 to 51 of a 64 wide sheet, with other texels on both sides, so a
    // flip that reads outside the rectangle gives a wrong colour instead of passing unnoticed.
    SpriteDefinition definition = oneFrame(&graphics.spritesTexture, 20, 0, 32, 16);
    _SPRITE::Sprite sprite(definition, _PHYSICS::PhysicalObject(Vector3(-10.0f, 50.0f, 0.0f)));
    sprite.mirror();
    start();
    graphics.renderer().drawSprite(sprite, 0, 0);
    finish();
    // Mirrored, screen x 0 shows column 31 - 10 of the picture; nothing beyond its right edge.
    EXPECT_EQ(at(0, 50), texel(20 + 21, 0));
    // Screen x 21 is 31 columns into the mirrored picture, which is its own column 0 and so sheet
    // column 20.
    EXPECT_EQ(at(21, 50), texel(20, 0));
    EXPECT_EQ(covered(), (Rectangle{0, 50, 22, 66}));
}

TEST_F(DrawingTest, WeaponTurnsAboutItsDrawCentre) {
    graphics.spritesTexture = coded(20, 14);
    SpriteDefinition definition = oneFrame(&graphics.spritesTexture, 0, 0, 20, 14);
    // A weapon turns about a fixed point of its picture instead of the picture's centre.
    _PLAYER::Weapon weapon(definition, Vector3(300.0f, 200.0f, 0.0f), 100.0f, 0.0f, 0);
    // The middle of a 20 by 14 picture would be (10, 7). The pivot's x of 8 differs from it, which
    // lets the pixel checks below tell a turn about the draw centre from one about the middle.
    ASSERT_EQ(*weapon.getDrawCenter(), Vector3(8.0f, 7.0f, 0.0f));
    weapon.setDirection(Vector3(0.0f, 1.0f, 0.0f)); // a quarter turn
    start();
    graphics.renderer().drawSprite(weapon, 0, 0);
    finish();
    // The draw centre stays at world (308, 207); a picture point (u, v) lands at
    // (308 + (v - 7), 207 - (u - 8)). Check at pixel centres, away from the edges.
    int checked = 0;
    for (int y = 180; y < 230; ++y) {
        for (int x = 290; x < 330; ++x) {
            const float cx = static_cast<float>(x) + 0.5f - 308.0f;
            const float cy = static_cast<float>(y) + 0.5f - 207.0f;
            // The mapping above solved for the picture point: pixel (308, 207) has cx = cy = 0.5,
            // giving u = 7.5 and v = 7.5, hence texel (7, 7).
            const float u = 8.0f - cy, v = 7.0f + cx;
            // Pixels within half a texel of the picture's border match neither branch and are left
            // unchecked, because rounding may decide them either way.
            if (u > 0.5f && u < 19.5f && v > 0.5f && v < 13.5f) {
                ASSERT_EQ(at(x, y),
                          texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))))
                    << x << "," << y;
                ++checked;
            } else if (u < -0.5f || u > 20.5f || v < -0.5f || v > 14.5f) {
                ASSERT_EQ(at(x, y), kBlack) << x << "," << y;
            }
        }
    }
    // The inner branch should accept 12 columns by 18 rows, 216 pixels. The bound makes the test
    // fail if the scan window misses the weapon and nothing gets compared.
    EXPECT_GT(checked, 150);
}

TEST_F(DrawingTest, LoadingIntoASlotReplacesThePictureForEveryImageAndNamesMissingFilesOnce) {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which is deleted at the end.
    const std::string dir =
        ::testing::TempDir() + "drawing_load_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir);
    const std::vector<std::uint32_t> red(4 * 4, 0xFFFF0000), blue(4 * 4, 0xFF0000FF);
    ASSERT_TRUE(Platform::savePng(dir + "red.png", 4, 4, red.data()));
    ASSERT_TRUE(Platform::savePng(dir + "blue.png", 4, 4, blue.data()));
    Renderer& r = graphics.renderer();
    // The image holds the address of the slot, not of a texture, so it can be made before anything
    // is loaded and follows each later load into that slot.
    const Image image(0, 0, 8, 8, &graphics.spareTexture);
    const Tile tile(10, 10, &image);
    auto draw = [&] {
        start();
        r.drawTile(tile, 0, 0);
        finish();
    };

    // A 4 by 4 file is asked for at 8 by 8. The tile covers pixels 10 to 17, so (17, 17) is filled
    // only if the picture was really enlarged.
    EXPECT_EQ(r.loadTexture(graphics.spareTexture, dir + "red.png", 8, 8), 0);
    draw();
    EXPECT_EQ(at(17, 17), 0xFFFF0000) << "scaled to the requested size";
    EXPECT_EQ(r.loadTexture(graphics.spareTexture, dir + "blue.png", 8, 0), 0);
    draw();
    EXPECT_EQ(at(10, 10), 0xFF0000FF);

    ::testing::internal::CaptureStderr();
    // The same missing file is requested twice, and the captured text must name it once: the
    // failure is reported by return value each time but in words the first time only.
    EXPECT_LT(r.loadTexture(graphics.spareTexture, dir + "none.png", 8, 8), 0);
    EXPECT_LT(r.loadTexture(graphics.spareTexture, dir + "none.png", 8, 8), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // A failed load empties the slot; the blue picture from the previous load must not stay
    // behind.
    EXPECT_EQ(graphics.spareTexture, nullptr);
    const auto first = said.find("none.png");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("none.png", first + 1), std::string::npos) << said;
    draw();
    EXPECT_EQ(covered(), Rectangle{}) << "images of an empty slot draw nothing";
    std::filesystem::remove_all(dir);
}

// The HUD sheet: frame (1), cursor (3), health fill (4) and boss fill (7) in distinct colours.
class HudTest : public GraphicsFixture {
protected:
    static constexpr std::uint32_t kFrame = 0xFF808080, kHealth = 0xFF00FF00, kBoss = 0xFFFF00FF;

    HudTest() {
        // Pixels outside the three bands stay 0, fully transparent. The bands are 10, 8 and 8 rows
        // high, and the Image rectangles below must match them.
        std::vector<std::uint32_t> sheet(200 * 40, 0);
        auto fill = [&](int top, int h, int w, std::uint32_t c) {
            for (int y = top; y < top + h; ++y) {
                for (int x = 0; x < w; ++x) {
                    sheet[static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)] = c;
                }
            }
        };
        fill(0, 10, 200, kFrame);
        fill(10, 8, 162, kHealth);
        fill(20, 8, 162, kBoss);
        graphics.hudTexture = device().createTexture(200, 40, sheet.data());
        graphics.getHudImage(1) = Image(0, 0, 200, 10, &graphics.hudTexture);
        graphics.getHudImage(4) = Image(0, 10, 162, 18, &graphics.hudTexture);
        graphics.getHudImage(7) = Image(0, 20, 162, 28, &graphics.hudTexture);
        // Comes after entry 1 has been given its rectangle, since that entry is what is handed
        // over as the frame.
        graphics.setHudFrameImage(graphics.getHudImage(1));
        game.mPlayer = &player;
    }
    void drawGame() {
        graphics.drawGame();
        // Reading the frame back right after drawing is what makes at() and runLength() see this
        // picture and not the one before.
        frame = device().readFrame();
    }

    // Must stay declared before player: members are built in order of declaration, and the
    // player's constructor is given this definition.
    SpriteDefinition playerDefinition;
    _PLAYER::Player player{Vector3(300, 250, 0), playerDefinition};
};

TEST_F(HudTest, HealthFillShowsThePlayersHealth) {
    struct Case {
        float change; // hundredths of full health
        int width;
    };
    // The changes below add up from one case to the next, so the run has to begin at full health.
    player.restoreHealth();
    // Health goes 1.0, 0.5, 0.25, 0. A quarter of 162 is 40.5 and the expected width is 40, so the
    // fill's width is cut down to whole pixels.
    for (const Case c : {Case{0.0f, 162}, Case{-50.0f, 81}, Case{-25.0f, 40}, Case{-25.0f, 0}}) {
        player.changeHealth(c.change);
        drawGame();
        EXPECT_EQ(runLength(23, 23, kHealth), c.width) << player.getHealth();
        EXPECT_EQ(runLength(23, 30, kHealth), c.width) << "its last row";
        EXPECT_EQ(runLength(23, 31, kHealth), 0);
        EXPECT_EQ(at(22, 23), kBlack);
        EXPECT_EQ(at(5, 5), kFrame) << "the frame at (0, 0)";
    }
}

TEST_F(HudTest, BossBarShowsExactlyWhileFlaggedAtItsScreenPlace) {
    // Narrows the fill to 40 pixels through the returned reference. There is no boss here to set
    // the width, so that 40 should appear unchanged.
    graphics.getHudImage(7).right = 40;
    // Wherever the camera is, the bar sits at the same place on screen.
    graphics.mainLayer.scrollX = 1234;
    graphics.lockCamera(-700);
    // Off, on and off again, so the last pass also shows that nothing of the bar is left once the
    // flag is cleared.
    for (bool shown : {false, true, false}) {
        graphics.showBossBar = shown;
        drawGame();
        EXPECT_EQ(at(240, 430) == kFrame, shown);
        EXPECT_EQ(at(239, 430), kBlack);
        // The fill starts 23 pixels right of and below the frame's corner at (240, 430), the same
        // inset as the player's bar has from (0, 0).
        EXPECT_EQ(runLength(263, 453, kBoss), shown ? 40 : 0);
    }
}

// A boss that only stands there.
class StandingBoss : public _AI::Boss {
public:
    using Boss::Boss;
    // The behaviour is empty so that health, bar and camera change through the test's own calls
    // and the boss's construction and destruction, not through a fight.
    void think() override {}
    void attack() override {}
    void track() override {}
    void act() override {}
    const char* logName() const override { return "standing"; }
};

// The boss base raises the bar and locks the camera when it appears, keeps the fill at its
// health, and takes both away when it goes.
TEST_F(HudTest, BossBarLivesExactlyAsLongAsTheBoss) {
    graphics.mainLayer.scrollX = 500;
    // Set before the boss is built, because its constructor locks the camera and the arena
    // expected below is the one for this level.
    game.mLevel = 2;
    SpriteDefinition bossDefinition = oneFrame(nullptr, 0, 0, 64, 64);
    drawGame();
    EXPECT_NE(at(240, 430), kFrame);
    auto boss = std::make_unique<StandingBoss>(
        bossDefinition, _PHYSICS::PhysicalObject(Vector3(900, 1900, 0)), 200.0f, 100);
    EXPECT_TRUE(testsupport::arenaLocked(graphics, 1728)) << "level 2's arena";
    // From a health of 200 this leaves half, and half of the 162 pixel fill is 81.
    boss->adjustHealth(-100.0f);
    drawGame();
    EXPECT_EQ(at(240, 430), kFrame);
    EXPECT_EQ(runLength(263, 453, kBoss), 81) << "half the boss's health";
    // Destroying the boss is the only step between the two checks, so its destructor has to free
    // the camera and lower the bar.
    boss.reset();
    EXPECT_TRUE(testsupport::arenaFreed(graphics));
    drawGame();
    EXPECT_NE(at(240, 430), kFrame);
    EXPECT_EQ(runLength(263, 453, kBoss), 0);
}

// The score, and under it a gun's rounds, in the pixel face, right-aligned inside the picture;
// the fists and the katana show no count.
TEST_F(HudTest, ScoreAndAGunsRoundsAreRightAlignedInsideThePicture) {
    ASSERT_TRUE(graphics.renderer().loadPixelFont(SKARNVEIL_GAME_FOLDER "/Graphics/font.png",
                                                  SKARNVEIL_GAME_FOLDER "/Graphics/font.txt"));
    // The cast is unchecked: it relies on the PISTOL slot holding a ranged weapon, which is needed
    // to reach ammoCount directly.
    auto* pistol = static_cast<_PLAYER::RangedWeapon*>(player.getWeapon(_PLAYER::Player::PISTOL));
    ASSERT_NE(pistol, nullptr);
    player.equipKatana();
    // Yellow pixels of rows top..bottom, right half of the picture: their bounds.
    auto yellowIn = [&](int top, int bottom) {
        // Starts inside out, so the first yellow pixel replaces all four bounds. If there is none,
        // right stays 0, which the cases without a count test for.
        Rectangle text{640, 480, 0, 0};
        for (int y = top; y < bottom; ++y) {
            for (int x = 320; x < 640; ++x) {
                const std::uint32_t p = at(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r > 200 && g > 200 && b == 0) {
                    text = {std::min(text.left, x), std::min(text.top, y),
                            std::max(text.right, x + 1), std::max(text.bottom, y + 1)};
                }
            }
        }
        return text;
    };
    const struct {
        int slot;
        int ammo;
        int digits; // 0: no count shown
    } cases[] = {{_PLAYER::Player::PUNCH, 1, 0},    {_PLAYER::Player::KATANA, 1, 0},
                 {_PLAYER::Player::PISTOL, 0, 1},   {_PLAYER::Player::PISTOL, 7, 1},
                 {_PLAYER::Player::PISTOL, 151, 3}, {_PLAYER::Player::PISTOL, 88888, 5}};
    player.addScore(1234);
    for (const auto& c : cases) {
        player.currentWeapon = c.slot;
        // Set for the fists and the katana too, so their missing count is due to the selected slot
        // and not to a pistol with no rounds.
        pistol->ammoCount = c.ammo;
        drawGame();
        const Rectangle score = yellowIn(8, 28);
        EXPECT_LE(score.right, 632) << "the score inside the picture";
        EXPECT_GE(score.right, 626) << "right-aligned";
        EXPECT_GT(score.width(), 80) << "SCORE 1234";
        const Rectangle rounds = yellowIn(30, 50);
        if (c.digits == 0) {
            EXPECT_EQ(rounds.right, 0) << "no count for slot " << c.slot;
            continue;
        }
        EXPECT_LE(rounds.right, 632) << c.ammo;
        EXPECT_GE(rounds.right, 626) << c.ammo;
        EXPECT_GE(rounds.top, 32) << c.ammo;
        EXPECT_LE(rounds.bottom, 32 + 14) << c.ammo;
        // Allows 8 to 12 pixels a digit: 151 must be 24 to 36 wide and 88888 must be 40 to 60,
        // which catches dropped or overlapping digits.
        EXPECT_GE(rounds.width(), 8 * c.digits) << c.ammo;
        EXPECT_LE(rounds.width(), 12 * c.digits) << c.ammo;
    }
}

TEST_F(HudTest, LayersSpritesAndItemsStackInTheirOrder) {
    std::vector<std::uint32_t> sheet(4 * 16 * 16);
    const std::uint32_t colours[4] = {0xFF0000FF, 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF};
    for (int i = 0; i < 4; ++i) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                sheet[static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(i * 16 + x)] =
                    colours[i];
            }
        }
    }
    graphics.levelTexture = device().createTexture(64, 16, sheet.data());
    graphics.levelImages.clear();
    // Fills entry 0, the blank image that is skipped when drawing, so colour i belongs to entry i
    // + 1.
    graphics.levelImages.emplace_back();
    for (int i = 0; i < 4; ++i) {
        graphics.levelImages.emplace_back(i * 16, 0, i * 16 + 16, 16, &graphics.levelTexture);
    }
    // Background, main layer and foreground tiles over one spot; the foreground's half-way
    // across the spot only.
    graphics.background.tiles.emplace_back(400, 300, &graphics.levelImages[1]);
    graphics.mainLayer.tiles.emplace_back(400, 300, &graphics.levelImages[2]);
    // Covers x 408 to 423, leaving 400 to 407 free: at x 402 the player can be seen over the main
    // layer, at x 409 the foreground hides him.
    graphics.foreground.tiles.emplace_back(408, 300, &graphics.levelImages[3]);
    for (auto* layer : {&graphics.background, &graphics.mainLayer, &graphics.foreground}) {
        layer->reset(320);
    }
    // The player, half transparent, over the spot, and an item on the foreground.
    const std::vector<std::uint32_t> ghost(16 * 16, 0x80FFFFFF);
    graphics.spritesTexture = device().createTexture(16, 16, ghost.data());
    playerDefinition = oneFrame(&graphics.spritesTexture, 0, 0, 16, 16);
    // The player was built from an empty definition, so the animation is started again now that
    // there is a frame to show.
    player.resetAnimation();
    player.position = Vector3(400, 300, 0);
    game.mSprites.push_back(&player);
    _ITEM::Item item(_PHYSICS::BoundingBox(10u, 412, 304, 4, 4),
                     Tile(412, 304, &graphics.levelImages[4]));
    game.mItemManager->getItems().push_back(&item);

    drawGame();
    // Both lists hold plain pointers to objects owned by this test, so they are emptied before
    // item goes out of scope.
    game.mItemManager->getItems().clear();
    game.mSprites.clear();
    const std::uint32_t mainColour = colours[1];
    const std::uint32_t underPlayer = at(402, 302);
    // Half-white once over the main layer's red; twice would be nearly white.
    EXPECT_NEAR(static_cast<int>((underPlayer >> 16) & 0xFF), 255, 3);
    // Half white over pure red lifts green from 0 to about 128; a second pass would bring it to
    // about 192. Red is 255 either way and cannot show a double draw.
    EXPECT_NEAR(static_cast<int>((underPlayer >> 8) & 0xFF), 128, 3) << std::hex << underPlayer;
    EXPECT_NE(underPlayer, mainColour);
    EXPECT_EQ(at(409, 302), colours[2]) << "the foreground covers the player";
    EXPECT_EQ(at(413, 305), colours[3]) << "the item lies over the foreground";
}

TEST_F(GraphicsFixture, MenuAndGameOverPicturesComeFromA639By479Source) {
    std::vector<std::uint32_t> picture(640 * 480, 0xFF00FF00);
    for (int y = 0; y < 480; ++y) {
        // The picture's last column, and below its last row, are red on green. Any red on screen,
        // or a covered area beyond 639 by 479, means the source rectangle was too large.
        picture[static_cast<std::size_t>(y) * 640 + 639] = 0xFFFF0000;
    }
    for (int x = 0; x < 640; ++x) {
        picture[479 * 640 + static_cast<std::size_t>(x)] = 0xFFFF0000;
    }
    graphics.menuTexture = device().createTexture(640, 480, picture.data());
    graphics.gameOverTexture = device().createTexture(640, 480, picture.data());
    for (int screen = 0; screen < 2; ++screen) {
        screen == 0 ? graphics.drawMenu() : graphics.drawGameOver();
        frame = device().readFrame();
        EXPECT_EQ(covered(), (Rectangle{0, 0, 639, 479})) << screen;
        // The last covered pixel is still pure green, so the picture was cut off and not squeezed,
        // which would have pulled the red edge in.
        EXPECT_EQ(at(638, 478), 0xFF00FF00) << screen;
    }
}

} // namespace
} // namespace drawingtest

namespace drawingtest {
namespace {

// The start-up pictures are read from the working directory at their fixed sizes; a missing one
// leaves its variable empty and start-up goes on.
TEST(RendererStartUpTest, LoadsTheStartUpPicturesAtTheirSizes) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path dir =
        ::testing::TempDir() + "drawing_startup_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir / "Graphics");
    const std::vector<std::uint32_t> pixels(4 * 4, 0xFF336699);
    // gameOver.png is left out on purpose, to be the missing picture.
    for (const char* name : {"HUD.png", "menu2.png", "sprites.png"}) {
        ASSERT_TRUE(Platform::savePng((dir / "Graphics" / name).string(), 4, 4, pixels.data()));
    }
    std::filesystem::current_path(dir);
    {
        // The inner scope destroys Graphics and then the window before the working directory is
        // restored and the folder removed.
        Platform::Window window{{true, Platform::DisplayMode::Windowed}};
        std::list<_SPRITE::Sprite*> sprites;
        ::testing::internal::CaptureStderr();
        // The pictures load inside this constructor, so the working directory and the capture of
        // error output must both be in place before it.
        Graphics graphics(window, sprites);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(graphics.renderer().status(), 0);
        EXPECT_TRUE(window.shown());
        ASSERT_NE(graphics.hudTexture, nullptr);
        // The files are 4 by 4, so these sizes come from the loader's request and not from the
        // picture.
        EXPECT_EQ(graphics.hudTexture->width(), 715);
        EXPECT_EQ(graphics.hudTexture->height(), 715);
        ASSERT_NE(graphics.menuTexture, nullptr);
        EXPECT_EQ(graphics.menuTexture->width(), 640);
        EXPECT_EQ(graphics.menuTexture->height(), 480);
        ASSERT_NE(graphics.spritesTexture, nullptr);
        EXPECT_EQ(graphics.spritesTexture->width(), 1600);
        EXPECT_EQ(graphics.gameOverTexture, nullptr);
        EXPECT_NE(said.find("gameOver.png"), std::string::npos) << said;
        EXPECT_EQ(said.find("menu2.png"), std::string::npos) << said;
        // Camera and dead zone values as they stand before any level has been loaded.
        EXPECT_EQ(graphics.cameraLeft(), 0);
        EXPECT_EQ(graphics.deadTop, 120);
        EXPECT_EQ(graphics.deadBottom, 360);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace drawingtest
