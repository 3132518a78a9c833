#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/ScriptedRun.h"
#include "support/StateLog.h"

namespace fs = std::filesystem;

namespace {

// One state-log line: its single fields by key, and its e= fields (one per live enemy) in order.
struct Line {
    std::map<std::string, std::string> fields;
    std::vector<std::string> enemies;

    double num(const std::string& key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? -1e9 : std::stod(it->second);
    }
    // KIND,STATE,HEALTH,X,Y of the first live enemy of that kind, or empty.
    std::vector<std::string> enemy(const std::string& kind) const {
        for (const std::string& e : enemies) {
            std::vector<std::string> parts;
            std::stringstream s(e);
            for (std::string p; std::getline(s, p, ',');) {
                parts.push_back(p);
            }
            if (!parts.empty() && parts[0] == kind) {
                return parts;
            }
        }
        return {};
    }
};

std::vector<Line> parseSteps(const fs::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        Line line;
        state_log::forEachField(text, [&](const std::string& key, std::string value) {
            if (key == "e") {
                line.enemies.push_back(std::move(value));
            } else {
                line.fields[key] = std::move(value);
            }
        });
        if (line.num("stepped") == 1) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Plays tests/data/enemies/e2e: a floor, a pistol pickup at the start, a wall turret to the
// left, a cyborg coming from the right and a drone passing overhead. The player stands still
// and fires right at the cyborg, up at the drone, then left at the turret.
class EnemiesRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other builds may run this test at the same time: the directory is this process's own.
        dir = fs::temp_directory_path() /
              ("skarnveil-e2e-enemies-run-" + std::to_string(static_cast<long>(getpid())));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SKARNVEIL_TEST_DATA "/enemies/e2e", dir / "game", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    int drive(const std::string& script) {
        std::ofstream(dir / "run.txt") << script;
        return scripted_run::Driver{.game = dir / "game",
                                    .log = dir / "state.log",
                                    .script = dir / "run.txt",
                                    .errors = dir / "stderr.txt"}
            .run();
    }

    fs::path dir;
};

struct Kind {
    const char* name;
    int score;
    double health;
};

} // namespace

TEST_F(EnemiesRunTest, PlayerIsAttackedAndKillsEachEnemyWithThePistol) {
    ASSERT_EQ(drive("pass 2 mouse -200 20\n" // the cursor onto Start
                    "pass 500 button down 0\n"
                    "pass 501 button up 0\n"
                    "step 25 wheel 1\n"       // fists -> pistol (the pickup added 50 rounds)
                    "step 30 mouse 480 92\n"  // aim right, level with the player
                    "step 31 button down 0\n" // fire at the cyborg
                    "step 100 button up 0\n"
                    "step 220 mouse -300 -252\n" // aim straight up
                    "step 221 button down 0\n"   // fire at the drone passing overhead
                    "step 400 button up 0\n"
                    "step 420 mouse -250 252\n" // aim left
                    "step 421 button down 0\n"  // fire at the wall turret
                    "step 720 button up 0\n"
                    "step 800 quit\n"),
              0)
        << std::ifstream(dir / "stderr.txt").rdbuf();
    const std::vector<Line> log = parseSteps(dir / "state.log");
    ASSERT_GE(log.size(), 790u);

    // Attacked while waiting: the turret's shots cost health before anything is killed.
    int firstHurt = -1;
    for (std::size_t i = 0; i < log.size() && firstHurt < 0; ++i) {
        if (log[i].num("health") < 1.0) {
            firstHurt = static_cast<int>(i);
            EXPECT_EQ(log[i].num("score"), 0);
        }
    }
    ASSERT_GE(firstHurt, 0);

    double scoreSoFar = 0;
    int lastRemoval = -1;
    for (const Kind kind :
         {Kind{"cyborg", 2, 2.0}, Kind{"drone", 3, 1.0}, Kind{"wallturret", 20, 20.0}}) {
        int appeared = -1, dying = -1, removed = -1;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const auto e = log[i].enemy(kind.name);
            const int at = static_cast<int>(i);
            if (appeared < 0 && !e.empty()) {
                appeared = at;
                EXPECT_NE(e[1], "2") << kind.name << " appears alive";
                EXPECT_EQ(std::stod(e[2]), kind.health) << kind.name;
            }
            if (appeared >= 0 && dying < 0 && !e.empty() && e[1] == "2") {
                dying = at;
                EXPECT_LE(std::stod(e[2]), 0.0) << kind.name;
                EXPECT_EQ(log[i].num("score") - log[i - 1].num("score"), kind.score)
                    << kind.name << " gives its score when it starts dying";
                scoreSoFar += kind.score;
                EXPECT_EQ(log[i].num("score"), scoreSoFar);
            }
            if (dying >= 0 && removed < 0 && e.empty()) {
                removed = at;
            }
        }
        ASSERT_GE(appeared, 0) << kind.name;
        ASSERT_GT(dying, appeared) << kind.name;
        ASSERT_GT(removed, dying) << kind.name;
        // Three death frames of 100 ms at 20 ms a step: it stays until they have played.
        EXPECT_GE(removed - dying, 15) << kind.name;
        EXPECT_LE(removed - dying, 25) << kind.name;
        EXPECT_GT(dying, firstHurt);
        EXPECT_GT(dying, lastRemoval) << "killed in the order they were fired at";
        lastRemoval = removed;
    }
    const Line& last = log.back();
    EXPECT_EQ(last.num("enemies"), 0);
    EXPECT_EQ(last.num("score"), 25);
    EXPECT_EQ(last.num("state"), 1);
    EXPECT_LT(last.num("health"), 0.95) << "the turret and the drone hit the player";
    EXPECT_GT(last.num("health"), 0.0);
}
