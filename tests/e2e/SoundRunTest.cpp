#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Sound/WavFixture.h"
#include "Sound/SoundCatalogue.h"
#include "support/ScriptedRun.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Line {
    int pass = -1, step = -1, stepped = 0, state = -1;
    std::vector<int> sounds;
    bool plays(int id) const { return std::find(sounds.begin(), sounds.end(), id) != sounds.end(); }
};

std::vector<Line> parseLog(const fs::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        Line line;
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            const auto eq = word.find('=');
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "pass") {
                line.pass = std::stoi(value);
            } else if (key == "step") {
                line.step = std::stoi(value);
            } else if (key == "stepped") {
                line.stepped = std::stoi(value);
            } else if (key == "state") {
                line.state = std::stoi(value);
            } else if (key == "sounds" && value != "-") {
                std::istringstream ids(value);
                std::string id;
                while (std::getline(ids, id, ',')) {
                    line.sounds.push_back(std::stoi(id));
                }
            }
        }
        lines.push_back(line);
    }
    return lines;
}

const Line& atStep(const std::vector<Line>& log, int step) {
    for (const Line& line : log) {
        if (line.stepped == 1 && line.step >= step) {
            return line;
        }
    }
    static const Line none;
    ADD_FAILURE() << "no step " << step;
    return none;
}

// Headless runs mix sound by hand on the run's clock: sounds start from the menu and the weapons
// and end after their length, as they would on a device.
TEST(SoundRunTest, MenuStartsTheLevelMusicAndEffectsEndOnTheRunsClock) {
    const testsupport::TempFolder folder;
    const fs::path& dir = folder.path();
    const fs::path game = dir / "game";
    fs::create_directories(game);
    wav::write(game / _SOUND::CATALOGUE[1].path, wav::pcmMs({}, 500));  // level 1 music
    wav::write(game / _SOUND::CATALOGUE[3].path, wav::pcmMs({}, 500));  // level 2 music
    wav::write(game / _SOUND::CATALOGUE[13].path, wav::pcmMs({}, 200)); // swoosh

    std::ofstream(dir / "run.txt") << "pass 2 mouse -200 20\n" // the cursor onto Start
                                      "pass 100 button down 0\n"
                                      "pass 101 button up 0\n"
                                      "step 10 button down 0\n" // a punch
                                      "step 11 button up 0\n"
                                      "step 40 key down K\n" // the next level
                                      "step 41 key up K\n"
                                      "step 60 quit\n";
    const int status = scripted_run::Driver{.game = game,
                                            .log = dir / "state.log",
                                            .script = dir / "run.txt",
                                            .errors = dir / "stderr.txt"}
                           .run();
    ASSERT_EQ(status, 0) << std::ifstream(dir / "stderr.txt").rdbuf();
    const std::vector<Line> log = parseLog(dir / "state.log");
    ASSERT_GT(log.size(), 100u);

    EXPECT_TRUE(log[99].sounds.empty()) << "nothing plays in the menu";
    EXPECT_EQ(log[99].state, 0);
    const Line& playing = atStep(log, 5);
    EXPECT_TRUE(playing.plays(1));
    EXPECT_FALSE(playing.plays(13));
    EXPECT_TRUE(atStep(log, 12).plays(13));
    // 200 ms later the swoosh has ended; the 500 ms music goes round.
    const Line& later = atStep(log, 38);
    EXPECT_FALSE(later.plays(13));
    EXPECT_TRUE(later.plays(1));
    // Loading level 2 stops level 1's music and starts its own.
    const Line& level2 = atStep(log, 45);
    EXPECT_FALSE(level2.plays(1));
    EXPECT_TRUE(level2.plays(3));
    fs::remove_all(dir);
}

} // namespace
