#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Graphics/GraphicsFixture.h"
#include "Time/TimerTask.h"

namespace drawingtest {
namespace {

// Counts its runs; due 100 ms after it is scheduled, then every 100 ms.
class CountingTask : public _TIME::TimerTask {
public:
    explicit CountingTask(int& runs) : TimerTask(100.0f, true), runs(runs) {}
    void run() override { ++runs; }
    TimerTask* clone() const override { return new CountingTask(*this); }
    int& runs;
};

class ScreensTest : public GraphicsFixture {
protected:
    double sinceMs(std::int64_t start) const {
        return static_cast<double>(clock.counter() - start) / 1e6;
    }
};

TEST_F(ScreensTest, WaitsLastTheirFullTimeFromAFreshSampleWithoutRunningTasks) {
    struct Case {
        const char* name;
        bool splash;
        double ms;
    };
    for (const Case c : {Case{"splash", true, 3000.0}, Case{"credits", false, 10000.0}}) {
        int runs = 0;
        timer.update();
        timer.addTask(CountingTask(runs));
        // Time passes without a sample, as in the menu or during start-up.
        clock.advanceMs(20000.0);
        const std::int64_t start = clock.counter();
        if (c.splash) {
            EXPECT_TRUE(graphics.showSplash()) << c.name;
        } else {
            graphics.showCredits();
        }
        EXPECT_DOUBLE_EQ(sinceMs(start), c.ms) << c.name;
        EXPECT_EQ(runs, 0) << c.name << ": the level's tasks do not run on these screens";
        timer.update();
        EXPECT_EQ(runs, 1) << c.name << ": they run again in play";
        timer.removeAllTasks();
    }
}

TEST_F(ScreensTest, CloseEndsAWaitAtItsNextSliceAndEscapeOnlyTheSplash) {
    struct Case {
        const char* name;
        bool splash;
        Platform::InjectedEvent event;
        bool quits;
        double ms;
    };
    using Kind = Platform::InjectedEvent::Kind;
    const Case cases[] = {
        // Any key ends the credits at the slice it comes in, Escape too, without quitting.
        {"Escape during the credits", false, {Kind::KeyDown, 0x01, 0}, false, 50.0},
        {"Return during the credits", false, {Kind::KeyDown, 0x1C, 0}, false, 50.0},
        {"a click during the credits", false, {Kind::ButtonDown, 0, 0}, false, 50.0},
        {"close during the credits", false, {Kind::Close}, true, 50.0},
    };
    for (const Case& c : cases) {
        window.inject(c.event);
        const std::int64_t start = clock.counter();
        graphics.showCredits();
        EXPECT_EQ(window.quitRemoved(), c.quits) << c.name;
        EXPECT_DOUBLE_EQ(sinceMs(start), c.ms) << c.name;
        window.inject({Kind::KeyUp, 0x01, 0});
        window.inject({Kind::KeyUp, 0x1C, 0});
        window.inject({Kind::ButtonUp, 0, 0});
        window.drain();
    }
}

// The splash's Escape, like a close, quits: in a window of its own, as a quit cannot be undone.
TEST(SplashQuitTest, EscapeOrCloseDuringTheSplashAsksToQuit) {
    using Kind = Platform::InjectedEvent::Kind;
    // A tap that comes and goes within one slice is seen too (the key down and up both come in
    // one drain).
    for (const bool tap : {false, true}) {
        for (const Platform::InjectedEvent event : {Platform::InjectedEvent{Kind::KeyDown, 0x01, 0},
                                                    Platform::InjectedEvent{Kind::Close}}) {
            Platform::Window window{{true, Platform::DisplayMode::Windowed}};
            Platform::ManualClock clock;
            TickTimer timer{clock};
            Game game;
            game.mTickTimer = &timer;
            Graphics graphics{window, game.mSprites};
            int slices = 0;
            graphics.setWaitHook([&] {
                if (++slices == 3) {
                    window.inject(event);
                    if (tap && event.kind == Kind::KeyDown) {
                        window.inject({Kind::KeyUp, 0x01, 0});
                    }
                }
            });
            EXPECT_FALSE(graphics.showSplash());
            EXPECT_EQ(slices, 3);
            EXPECT_TRUE(window.quitRemoved());
            EXPECT_EQ(window.quitCode(), event.kind == Kind::Close ? 111 : 666);
        }
    }
}

// Level loads rebuild the image lists: what tiles, items, the HUD frame and the cursor point at
// must stay where it is.
TEST_F(GraphicsFixture, ImagesKeepTheirPlacesAcrossAppendsAndLevelLoads) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SKARNVEIL_TEST_DATA "/drawing");
    std::stringstream level("1.0\n1\n5\n6\n_\n_\n_\n_\n");
    graphics.readLevelSection(level, 1);
    ASSERT_EQ(graphics.foreground.size(), 1u);
    const _GRAPHICS::Image* tileImage = graphics.foreground[0].getImage();
    for (int i = 0; i < 5000; ++i) {
        graphics.addLevelImage(i, 0, i + 1, 1); // the item loader appends after the tiles
    }
    EXPECT_EQ(tileImage, &graphics.levelImages[1]);
    EXPECT_EQ(tileImage->width, 64);

    graphics.setHudFrameImage(graphics.getHudImage(1));
    const _GRAPHICS::Image* cursor = &graphics.getHudImage(3);
    const _GRAPHICS::Image* frameImage = graphics.hudFrame.getImage();
    graphics.getHudImage(4).right = 81; // the health bar at half
    std::stringstream again("1.0\n_\n_\n_\n_\n");
    graphics.readLevelSection(again, 1);
    EXPECT_EQ(graphics.hudFrame.getImage(), frameImage);
    EXPECT_EQ(&graphics.getHudImage(1), frameImage);
    EXPECT_EQ(&graphics.getHudImage(3), cursor);
    EXPECT_EQ(frameImage->width, 208) << "refreshed from the HUD sheet";
    EXPECT_EQ(cursor->textureSlot, &graphics.hudTexture);
    EXPECT_EQ(graphics.getHudImage(4).right, 162);
    EXPECT_EQ(graphics.getHudImage(12).width, 0) << "one the sheet lacks is blank";
    EXPECT_EQ(graphics.deadTop, 48);
    EXPECT_EQ(graphics.cameraLeft(), 0);
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace drawingtest
