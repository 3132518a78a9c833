/*
 * Checks how the camera follows a rectangle through a dead zone, how the four tile layers scroll
 * along, and what stops them. followRect moves the camera by the distance the rectangle sticks out
 * of the dead zone, whose edges are world coordinates and move with it. The main layer's ends stop
 * the horizontal way, and the visible main and middle tiles limit the vertical one. The tests add
 * tiles to the layers directly and call reset afterwards, before anything scrolls. Two tests take
 * long pseudo-random walks from fixed seeds, so a failure comes back in the next run.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Graphics/GraphicsFixture.h"
#include "Graphics/ZList.h"
#include "Physics/PhysicalObject.h"
#include "Player/Player.h"

namespace drawingtest {
namespace {

using _GRAPHICS::Image;
using _GRAPHICS::ZList;

class CameraTest : public GraphicsFixture {
protected:
    CameraTest() {
        // Index 0 belongs to the blank image, which is not drawn; the pictures made by image()
        // come after it.
        graphics.levelImages.emplace_back();
        // A zone of 213 to 426 by 48 to 432 inside a view of 640 x 480.
        graphics.deadLeft = 213;
        graphics.deadTop = 48;
        graphics.deadRight = 426;
        graphics.deadBottom = 432;
    }
    const Image* image(int w, int h) {
        graphics.levelImages.emplace_back(0, 0, w, h, nullptr);
        return &graphics.levelImages.back();
    }
    // A row of tiles every `step` px from x 0 to `endX` (included) at height y.
    static void row(ZList& layer, int endX, int y, const Image* img, int step = 32) {
        // Tiles are added with x ascending. An end of 3200 with the step of 32 gives 101 tiles, as
        // the end is included.
        for (int x = 0; x <= endX; x += step) {
            layer.tiles.emplace_back(x, y, img);
        }
    }
    void resetLayers() {
        graphics.foreground.reset(320);
        graphics.mainLayer.reset(320);
        graphics.middleLayer.reset(640);
        graphics.background.reset(640);
    }
    // Four layers of 32 x 480 tiles across a level 3200 px long.
    void wideLevel() {
        const Image* tall = image(32, 480);
        for (ZList* layer : {&graphics.foreground, &graphics.mainLayer, &graphics.middleLayer,
                             &graphics.background}) {
            row(*layer, 3200, 0, tall);
        }
        resetLayers();
    }
    // Asks for a move to the right: x is the rectangle's right edge, so deadRight + 8 asks for 8
    // px. Its height, 250 to 290, lies within the dead zone's 48 to 432 at the start, so the
    // camera's top stays.
    void scrollTo(int x) { graphics.followRect({x - 100, 250, x, 290}); }
};

TEST_F(CameraTest, DeadZoneAndParallaxOfOneMove) {
    struct Case {
        const char* name;
        Rectangle player;
        int camera, background, middle, foreground;
    };
    // Touching the edge is still inside. The layers scroll by whole pixels at rates of their own:
    // for 1 px the background stays at 0 and the foreground goes 1, while for 8 px they go 3 and
    // 11.
    const Case cases[] = {
        {"inside the dead zone", {300, 250, 332, 298}, 0, 0, 0, 0},
        {"touching its right edge", {394, 250, 426, 298}, 0, 0, 0, 0},
        {"one pixel past it", {395, 250, 427, 298}, 1, 0, 1, 1},
        {"eight pixels past it", {402, 250, 434, 298}, 8, 3, 8, 11},
        {"past its left edge at the level's start", {200, 250, 232, 298}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        wideLevel();
        // followRect moved these edges along with the camera, and the next case would start with a
        // shifted zone.
        graphics.deadLeft = 213;
        graphics.deadRight = 426;
        graphics.followRect(c.player);
        EXPECT_EQ(graphics.cameraLeft(), c.camera) << c.name;
        EXPECT_EQ(graphics.mainLayer.getScroll(), c.camera) << c.name;
        EXPECT_EQ(graphics.background.getScroll(), c.background) << c.name;
        EXPECT_EQ(graphics.middleLayer.getScroll(), c.middle) << c.name;
        EXPECT_EQ(graphics.foreground.getScroll(), c.foreground) << c.name;
        EXPECT_EQ(graphics.deadLeft, 213 + c.camera) << c.name;
        EXPECT_EQ(graphics.deadRight, 426 + c.camera) << c.name;
        EXPECT_EQ(graphics.cameraTop(), 0) << c.name;
    }
}

TEST_F(CameraTest, FollowsThePlayersRectangle) {
    wideLevel();
    SpriteDefinition definition;
    definition.animations = {{{100.0f, Image(0, 0, 32, 48, nullptr)}}};
    definition.boxes = {{{}}};
    _PLAYER::Player player(Vector3(500.9f, 250.0f, 0.0f), definition);
    game.mPlayer = &player;
    graphics.update();
    // The player's x of 500.9 counts as 500. With its width of 32 the right edge is 532, which is
    // 106 past the dead zone.
    EXPECT_EQ(graphics.cameraLeft(), 500 + 32 - 426);
    // The player is a local of this test, so the game must not point to it once the test ends.
    game.mPlayer = nullptr;
}

TEST_F(CameraTest, StopsWhenTheMainLayersLastTileComesIntoView) {
    wideLevel();
    graphics.mainLayer.clear();
    row(graphics.mainLayer, 1248, 0, image(32, 480));
    resetLayers();
    // 71 steps of 8 px take the camera to 568 and the view's right edge to 1208. The remaining
    // steps are refused, and the dead zone has to stay in place with the camera.
    for (int i = 0; i < 200; ++i) {
        scrollTo(graphics.deadRight + 8);
        ASSERT_LT(graphics.cameraRight(), 1248) << "the last tile's x never enters the view";
    }
    // Blocked once the trial step's visible window would end on the last tile (x 1248): a view
    // reaching x 1216 already walks onto it.
    EXPECT_EQ(graphics.cameraLeft(), 568);
    EXPECT_EQ(graphics.deadRight, 426 + 568);
    // Going back left works again, down to where the first tile would start the view.
    for (int i = 0; i < 200; ++i) {
        graphics.followRect({graphics.deadLeft - 8, 250, graphics.deadLeft + 24, 290});
        ASSERT_GE(graphics.cameraLeft(), 0);
    }
    // 66 steps of 8 px back from 568; one more would put the view's left edge at 32.
    EXPECT_EQ(graphics.cameraLeft(), 40);
}

TEST_F(CameraTest, LockedCameraNeverMoves) {
    wideLevel();
    scrollTo(graphics.deadRight + 100);
    // The argument becomes the camera's top for as long as it is locked, and the left stays where
    // it was.
    graphics.lockCamera(37);
    const int left = graphics.cameraLeft();
    for (const Rectangle r : {Rectangle{-500, -500, -400, -400}, Rectangle{2000, 2000, 2100, 2100},
                              Rectangle{left + 700, 10, left + 750, 60}}) {
        graphics.followRect(r);
        EXPECT_EQ(graphics.cameraLeft(), left);
        EXPECT_EQ(graphics.cameraTop(), 37);
    }
    graphics.unlockCamera();
    EXPECT_FALSE(graphics.isCameraLocked());
    graphics.followRect({left + 700, 250, left + 732, 298});
    EXPECT_GT(graphics.cameraLeft(), left);
}

TEST_F(CameraTest, VerticalScrollStaysWithinTheVisibleMainAndMiddleTiles) {
    const Image* strip = image(32, 40);
    // Main layer: a ceiling row at y -200 and a floor row ending at y 640. The middle layer
    // reaches higher (-300) only within the first screen, and much higher far to the right.
    for (int x = 0; x <= 3200; x += 32) {
        graphics.mainLayer.tiles.emplace_back(x, -200, strip);
        graphics.mainLayer.tiles.emplace_back(x, 600, strip);
    }
    graphics.middleLayer.tiles.emplace_back(100, -300, strip);
    graphics.middleLayer.tiles.emplace_back(300, 0, strip);
    graphics.middleLayer.tiles.emplace_back(3000, -5000, strip);
    resetLayers();
    int highest = 0, lowest = 0;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Gives -60 to 60. A negative value puts the rectangle's top that far above the dead zone,
        // the others put its bottom at or below the zone's lower edge. Its x, 300 to 332, stays
        // inside the zone, so the camera moves up and down only.
        const int dy = static_cast<int>((seed >> 16) % 121) - 60;
        const int y = dy < 0 ? graphics.deadTop + dy : graphics.deadBottom + dy - 40;
        graphics.followRect({300, y, 332, y + 40});
        ASSERT_GE(graphics.cameraTop(), -300) << i;
        ASSERT_LE(graphics.cameraBottom(), 640) << i;
        highest = std::min(highest, graphics.cameraTop());
        lowest = std::max(lowest, graphics.cameraBottom());
    }
    EXPECT_EQ(highest, -300) << "the camera reaches the highest visible tile";
    EXPECT_EQ(lowest, 640) << "and the lowest bottom";
}

TEST_F(CameraTest, EmptyLayersNeitherMoveNorDrawNorBoundTheView) {
    ZList empty;
    empty.reset(320);
    // Without tiles there is no last index to step to, and the unsigned indexes must stay at 0
    // instead of wrapping below it.
    for (int d : {100, -50, 3000, -7000}) {
        empty.scroll(d);
        EXPECT_EQ(empty.first, 0u);
        EXPECT_EQ(empty.last, 0u);
        EXPECT_EQ(empty.viewFirst, 0u);
        EXPECT_EQ(empty.viewLast, 0u);
    }
    start();
    graphics.renderer().drawZList(empty);
    EXPECT_EQ(graphics.renderer().quadsThisFrame(), 0);
    finish();

    // A level without main and middle tiles: the camera simply follows.
    resetLayers();
    // The rectangle sticks out by 106 to the right and 116 below, and the camera takes both in
    // full.
    graphics.followRect({500, 500, 532, 548});
    EXPECT_EQ(graphics.cameraLeft(), 532 - 426);
    EXPECT_EQ(graphics.cameraTop(), 548 - 432);
}

TEST_F(CameraTest, OutcodeTellsWhichScreenEdgesARectangleCrosses) {
    wideLevel();
    scrollTo(graphics.deadRight + 100); // camera at x 100
    graphics.lockCamera(-50);           // and top -50
    ASSERT_EQ(graphics.cameraLeft(), 100);
    struct Case {
        Rectangle r;
        int code;
    };
    // Left counts 1, right 2, top 4 and bottom 8, and the sum is returned. The view is 100 to 740
    // by -50 to 430: a rectangle lying exactly on all four edges gives 0, one pixel beyond an edge
    // sets its value, and crossing all four gives 15.
    for (const Case c : {Case{{100, -50, 740, 430}, 0}, Case{{99, 0, 200, 100}, 1},
                         Case{{600, 0, 741, 100}, 2}, Case{{200, -51, 300, 100}, 4},
                         Case{{200, 0, 300, 431}, 8}, Case{{0, -100, 800, 500}, 15}}) {
        EXPECT_EQ(graphics.outcode(c.r.left, c.r.top, c.r.right, c.r.bottom), c.code)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    }
}

// Whatever the walk, every tile whose x lies strictly inside a window's span is inside that
// window.
TEST_F(CameraTest, LayerWindowsHoldEveryTileOfTheirSpan) {
    ZList layer;
    const Image* img = image(16, 16);
    std::uint32_t seed = 99;
    int x = -400;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Steps of 0 to 39 px.
        x += static_cast<int>((seed >> 16) % 40); // ascending, with equal x now and then
        layer.tiles.emplace_back(x, 0, img);
    }
    layer.reset(320);
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        layer.scroll(static_cast<int>((seed >> 16) % 301) - 150);
        for (std::size_t t = 0; t < layer.size(); ++t) {
            const int tx = layer[t].getIntX();
            // Strictly inside, since a tile exactly on the edge may be in the window or out of it.
            // The indexes first and last both belong to the window.
            if (tx > layer.windowLeft() && tx < layer.windowRight()) {
                ASSERT_TRUE(t >= layer.first && t <= layer.last) << i << " tile " << t;
            }
            if (tx > layer.viewLeft() && tx < layer.viewRight()) {
                ASSERT_TRUE(t >= layer.viewFirst && t <= layer.viewLast) << i << " tile " << t;
            }
        }
        // The view's window must lie within the wider one.
        ASSERT_LE(layer.first, layer.viewFirst);
        ASSERT_LE(layer.viewLast, layer.last);
    }
}

} // namespace
} // namespace drawingtest
