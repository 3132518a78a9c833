// The whole game played by one script on the real content pack, checked at each milestone of the
// state log: the three levels and their bosses, game over and the name in the high scores. Played
// in invulnerability (G) up to the Doctor's last blow, otherwise for real: see
// tools/fullrun/make_script.py, which writes tests/data/full_run.script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScriptedRun.h"

using scripted_run::find;
using scripted_run::Line;
using scripted_run::startsWith;

TEST(FullRun, FromTheSplashThroughTheLevelsAndTheirBossesToTheHighScores) {
    // A ranked score asks for a name only when the table has an entry to rank against.
    scripted_run::Run run("full-run", "1\nAAA 100\n");
    const std::string failed = run.play("full_run.script");
    ASSERT_TRUE(failed.empty()) << failed;
    const std::vector<Line>& log = run.log();
    std::ifstream table(run.game() / "score.tbl");
    const std::string scores((std::istreambuf_iterator<char>(table)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(log.empty());

    // After the splash: the menu of level 1.
    EXPECT_EQ(log.front().at("state"), "0");
    EXPECT_EQ(log.front().at("level"), "1");
    // Start, then invulnerability.
    const std::size_t play = find(log, 0, [](const Line& l) { return l.at("state") == "1"; });
    ASSERT_LT(play, log.size()) << "Start was never clicked";
    const std::size_t god = find(log, play, [](const Line& l) { return l.at("god") == "1"; });
    ASSERT_LT(god, log.size());

    // Level 1 run to its end, where the Mech locks the camera; it is punched to death.
    const std::size_t mech =
        find(log, god, [](const Line& l) { return startsWith(l.at("boss"), "mech,"); });
    ASSERT_LT(mech, log.size()) << "the Mech never came";
    EXPECT_EQ(log[mech].at("level"), "1");
    EXPECT_GT(std::stof(log[mech].at("px")), 9000.0f);
    const std::size_t locked = find(log, mech, [](const Line& l) { return l.at("locked") == "1"; });
    ASSERT_LT(locked, log.size());
    const std::size_t mechDown =
        find(log, locked, [](const Line& l) { return l.at("boss") == "-"; });
    ASSERT_LT(mechDown, log.size()) << "the Mech was never beaten";
    EXPECT_EQ(log[mechDown].at("level"), "1");
    EXPECT_GE(std::stoi(log[mechDown].at("score")), 200);

    // Walking past the end of level 1 loads level 2, with the player back at its start.
    const std::size_t level2 =
        find(log, mechDown, [](const Line& l) { return l.at("level") == "2"; });
    ASSERT_LT(level2, log.size()) << "level 2 was never reached";
    EXPECT_LT(std::stof(log[level2].at("px")), 400.0f);
    // Down the shaft, through the cave, to the Dread.
    const std::size_t dread =
        find(log, level2, [](const Line& l) { return startsWith(l.at("boss"), "dread,"); });
    ASSERT_LT(dread, log.size()) << "the Dread never came";
    EXPECT_EQ(log[dread].at("level"), "2");
    const std::size_t arena = find(log, dread, [](const Line& l) { return l.at("locked") == "1"; });
    ASSERT_LT(arena, log.size());
    EXPECT_EQ(log[arena].at("camY"), "1728");
    // The EMP gun, picked up on the way, in hand for the fight (slot 4).
    const std::size_t emp = find(log, arena, [](const Line& l) { return l.at("weapon") == "4"; });
    ASSERT_LT(emp, log.size()) << "the EMP gun was never taken";
    const std::size_t dreadDown = find(log, emp, [](const Line& l) { return l.at("boss") == "-"; });
    ASSERT_LT(dreadDown, log.size()) << "the Dread was never beaten";
    EXPECT_EQ(log[dreadDown].at("level"), "2");
    EXPECT_EQ(log[dreadDown].at("locked"), "0");
    EXPECT_GE(std::stoi(log[dreadDown].at("score")), std::stoi(log[dread].at("score")) + 200);

    // Walking past the end of level 2 loads level 3, the gun still in hand.
    const std::size_t level3 =
        find(log, dreadDown, [](const Line& l) { return l.at("level") == "3"; });
    ASSERT_LT(level3, log.size()) << "level 3 was never reached";
    EXPECT_GT(std::stof(log[level3 - 1].at("px")), 9400.0f);
    EXPECT_LT(std::stof(log[level3].at("px")), 400.0f);
    EXPECT_EQ(log[level3].at("weapon"), "4");

    // Up the tower to the roof, where the Doctor locks the view and hands over the katana.
    const std::size_t doctor =
        find(log, level3, [](const Line& l) { return startsWith(l.at("boss"), "doctor,"); });
    ASSERT_LT(doctor, log.size()) << "the Doctor never came";
    EXPECT_EQ(log[doctor].at("level"), "3");
    EXPECT_LT(std::stof(log[doctor].at("py")), -1400.0f) << "on the roof";
    const std::size_t katana =
        find(log, doctor, [](const Line& l) { return l.at("weapon") == "5"; });
    ASSERT_LT(katana, log.size()) << "the katana was never handed over";
    EXPECT_EQ(log[katana].at("camY"), "-1838");
    EXPECT_EQ(log[katana].at("locked"), "1");
    // Up to here invulnerable, so untouched.
    const std::size_t mortal = find(log, katana, [](const Line& l) { return l.at("god") == "0"; });
    ASSERT_LT(mortal, log.size()) << "invulnerability was never turned off";
    ASSERT_TRUE(startsWith(log[mortal].at("boss"), "doctor,")) << "turned off too late";
    for (std::size_t i = 0; i < mortal; ++i) {
        ASSERT_EQ(log[i].at("health"), "1.00") << "pass " << log[i].at("pass");
    }

    // The Doctor's defeat: its final blow ends the game, with its 3000 points scored.
    const std::size_t over = find(log, mortal, [](const Line& l) { return l.at("state") == "2"; });
    ASSERT_LT(over, log.size()) << "the game never ended";
    EXPECT_EQ(log[over].at("level"), "3");
    EXPECT_LE(std::stof(log[over].at("health")), 0.0f);
    EXPECT_EQ(log[over].at("boss"), "-");
    const int score = std::stoi(log[over].at("score"));
    EXPECT_GE(score, std::stoi(log[katana].at("score")) + 3000);
    EXPECT_EQ(log.back().at("state"), "2");
    EXPECT_EQ(log.back().at("score"), log[over].at("score"));

    // The name typed on the game-over screen is in the table, above the old entry.
    EXPECT_EQ(scores, "2\nRUN " + std::to_string(score) + "\nAAA 100\n");
}
