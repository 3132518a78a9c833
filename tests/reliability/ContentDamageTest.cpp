// Every file of the built content pack in turn is removed, emptied, cut to half its size or
// replaced by random bytes; the game then plays a scripted minute on level 1 (menu, Start,
// running, shooting, the level key; the credits too) and must end normally, with no sanitizer
// report, saying on standard error which file it could not use. Each run writes its line of the
// damage table (what the damage did, for the maintainers) to damage-table/<case>.txt beside the
// headless driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "support/ScriptedRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path DRIVER = SKARNVEIL_HEADLESS_EXE;
const fs::path PACK = DRIVER.parent_path() / "game";

enum class Damage { Removed, Emptied, Halved, RandomBytes };

struct DamageCase {
    std::string file; // relative to the pack
    Damage damage;
};

const char* damageName(Damage d) {
    switch (d) {
    case Damage::Removed:
        return "Removed";
    case Damage::Emptied:
        return "Emptied";
    case Damage::Halved:
        return "Halved";
    case Damage::RandomBytes:
        return "RandomBytes";
    }
    return "?";
}

std::vector<DamageCase> damageCases() {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(PACK, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(fs::relative(it->path(), PACK).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<DamageCase> cases;
    for (const std::string& file : files) {
        // The desktop's icon: the game never opens it, so no damage to it can change a run.
        if (file == "skarnveil.png") {
            continue;
        }
        for (Damage d : {Damage::Removed, Damage::Emptied, Damage::Halved, Damage::RandomBytes}) {
            cases.push_back({file, d});
        }
    }
    return cases;
}

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.file << " " << damageName(c.damage);
}

std::string caseName(const ::testing::TestParamInfo<DamageCase>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name + "_" + damageName(info.param.damage);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void damage(const fs::path& file, Damage d) {
    switch (d) {
    case Damage::Removed:
        fs::remove(file);
        break;
    case Damage::Emptied:
        fs::resize_file(file, 0);
        break;
    case Damage::Halved:
        fs::resize_file(file, fs::file_size(file) / 2);
        break;
    case Damage::RandomBytes: {
        // The same bytes on every run, so that a failure can be replayed.
        const std::uintmax_t size = std::max<std::uintmax_t>(fs::file_size(file), 64);
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(file.filename())));
        std::string bytes(size, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random() & 0xFF);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        break;
    }
    }
}

// The last line of the state log.
std::string lastLine(const std::string& log) {
    const std::size_t end = log.find_last_not_of('\n');
    if (end == std::string::npos) {
        return {};
    }
    const std::size_t start = log.rfind('\n', end);
    return log.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::string field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) {
        return "?";
    }
    const std::size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

// The first line of the game's standard error that names the file.
std::string messageAbout(const std::string& err, const std::string& fileName) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(fileName) != std::string::npos) {
            return line;
        }
    }
    return {};
}

class ContentDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        folder_.emplace("damage-" + caseName({GetParam(), 0}));
        dir_ = folder_->path();
        fs::copy(PACK, dir_ / "game", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (HasFailure()) {
            folder_->keep(); // to be looked at
        }
        folder_.reset();
    }

    std::optional<testsupport::TempFolder> folder_;
    fs::path dir_;
};

constexpr int MINUTE_OF_PASSES = 15000; // a pass is 4 ms of virtual time
// A sound file is read once, at start-up, and heard when it plays: ten seconds of play (the
// music from Start, shots, impacts and grunts) show what its damage does, at a sixth of the cost
// of a minute, for the 140 cases of the sound catalogue.
constexpr int SOUND_CASE_PASSES = 2500;

// A file gone, empty or of random bytes is always noticed. Of a file cut to half its size, the
// pictures and the sounds say how long they are (a PNG's chunks, a WAV's data chunk), so the cut
// is noticed too; the text files of records (level maps, tiles, item types, sprites) and the
// font hold no length, and their first half is records the game uses without a word: there the
// damage must cause no more than a shorter file does, and the run's own checks hold.
bool mustSayWhichFile(const DamageCase& c) {
    if (c.damage != Damage::Halved) {
        return true;
    }
    const bool sound = c.file.rfind("Sound FX/", 0) == 0;
    const bool picture = c.file.size() > 4 && c.file.compare(c.file.size() - 4, 4, ".png") == 0;
    return sound || picture;
}

int passesFor(const std::string& file) {
    return file.rfind("Sound FX/", 0) == 0 ? SOUND_CASE_PASSES : MINUTE_OF_PASSES;
}

TEST_P(ContentDamage, TheGamePlaysOnAndSaysWhichFile) {
    const DamageCase& c = GetParam();
    const fs::path file = dir_ / "game" / c.file;
    damage(file, c.damage);
    const int passes = passesFor(c.file);
    std::ofstream(dir_ / "play.txt") << playScript(passes, 1200, true);
    const int exitCode = scripted_run::Driver{.game = dir_ / "game",
                                              .log = dir_ / "state.log",
                                              .script = dir_ / "play.txt",
                                              .errors = dir_ / "stderr.txt"}
                             .run();
    const std::string err = readAll(dir_ / "stderr.txt");
    const std::string last = lastLine(readAll(dir_ / "state.log"));
    const std::string message = messageAbout(err, file.filename().string());

    // One line of the damage table: file, damage, exit, where the run ended, what was said.
    const fs::path table = DRIVER.parent_path() / "damage-table";
    fs::create_directories(table);
    std::ofstream(table / (caseName({c, 0}) + ".txt"))
        << c.file << '\t' << damageName(c.damage) << "\texit=" << exitCode
        << " pass=" << field(" " + last, "pass") << " state=" << field(last, "state")
        << " level=" << field(last, "level") << '\t' << message << '\n';

    EXPECT_EQ(exitCode, 0) << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    EXPECT_EQ(field(" " + last, "pass"), std::to_string(passes))
        << "the run must last its time";
    if (mustSayWhichFile(c)) {
        EXPECT_FALSE(message.empty()) << "nothing said about " << c.file << ":\n" << err;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ContentDamage, ::testing::ValuesIn(damageCases()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ContentDamage);

} // namespace
