/*
 * Keeps a folder of runs by file name alone, beside a small text index that is read afresh on each
 * use; the object itself holds only the folder's path. A free name is picked for a new run, a
 * finished run may then enter the index, and pruning deletes old runs the index does not name. A
 * run must therefore be offered before the pruning to be sure of outliving newer ones. One name
 * test guards both what is believed from the index and what may be deleted.
 */
#include "Run/RunArchive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

RunArchive::RunArchive(std::string folder) : folder_(std::move(folder)) {}

// The length test runs first, which keeps name[8] and the subtraction of 4 in range.
bool RunArchive::isRunName(const std::string& name) {
    // YYYYMMDD-HHMMSS[-N].run
    if (name.size() < 19 || name.compare(name.size() - 4, 4, ".run") != 0 || name[8] != '-') {
        return false;
    }
    const std::string stem = name.substr(0, name.size() - 4);
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(stem[i])) != 0;
        if (i == 8 || (i == 15 && stem.size() > 15)) {
            if (stem[i] != '-') {
                return false;
            }
        } else if (!digit) {
            return false;
        }
    }
    // A suffix has one to four digits: "20270103-121500-12" is 18 long and passes, while a bare
    // trailing dash makes 16 and fails. The cap also keeps std::stoi in prune within an int.
    return stem.size() == 15 || (stem.size() > 16 && stem.size() <= 20);
}

std::string RunArchive::newRunPath(std::time_t start) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The folder's presence decides, whatever create_directories reported.
    if (!fs::is_directory(folder_, ec)) {
        return {};
    }
    std::tm local{};
    localtime_r(&start, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string(stamp) + ".run";
    for (int n = 2; fs::exists(fs::path(folder_) / name, ec) && n < 1000; ++n) {
        name = std::string(stamp) + "-" + std::to_string(n) + ".run";
    }
    return (fs::path(folder_) / name).string();
}

std::vector<RunArchive::Best> RunArchive::bests() const {
    std::vector<Best> result;
    std::ifstream in(fs::path(folder_) / kIndexName);
    std::string line;
    // A missing index fails the first read, so the result is simply empty.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        // The first valid line of a level wins over later ones. As isRunName admits only digits
        // and dashes before ".run", the file cannot point outside the folder.
        Best best;
        // A damaged line names no best; the others stand.
        if (words >> best.level >> best.ms >> best.file && isRunName(best.file) &&
            best.ms >= 0.0 &&
            std::none_of(result.begin(), result.end(),
                         [&](const Best& b) { return b.level == best.level; })) {
            result.push_back(best);
        }
    }
    return result;
}

std::optional<std::string> RunArchive::bestRunPath(int level) const {
    for (const Best& best : bests()) {
        std::error_code ec;
        const fs::path path = fs::path(folder_) / best.file;
        if (best.level == level && fs::is_regular_file(path, ec)) {
            return path.string();
        }
    }
    return std::nullopt;
}

bool RunArchive::offer(int level, double ms, const std::string& file) const {
    std::vector<Best> all = bests();
    const std::string name = fs::path(file).filename().string();
    const auto same = std::find_if(all.begin(), all.end(),
                                   [&](const Best& b) { return b.level == level; });
    std::error_code ec;
    // A tie keeps the older run: with 73250.125 stored, 73250.125 is refused and 73250.124
    // replaces it. If the stored run's file is gone, any time takes its place.
    if (same != all.end() && same->ms <= ms &&
        fs::is_regular_file(fs::path(folder_) / same->file, ec)) {
        return false;
    }
    if (same != all.end()) {
        *same = Best{level, ms, name};
    } else {
        all.push_back(Best{level, ms, name});
    }
    std::sort(all.begin(), all.end(), [](const Best& a, const Best& b) { return a.level < b.level; });
    const fs::path index = fs::path(folder_) / kIndexName;
    const fs::path fresh = fs::path(folder_) / (std::string(kIndexName) + ".new");
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << "# level milliseconds file: the quickest finish of each level\n";
        for (const Best& b : all) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.3f", b.ms);
            out << b.level << ' ' << ms << ' ' << b.file << '\n';
        }
        // Flushed before the test, so that a failed write of buffered text shows here and the old
        // index stays.
        out.flush();
        if (!out) {
            fs::remove(fresh, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now; both names share a folder, so the rename stays
    // on one file system.
    fs::rename(fresh, index, ec);
    return !ec;
}

void RunArchive::prune() const {
    std::set<std::string> keep;
    for (const Best& best : bests()) {
        keep.insert(best.file);
    }
    std::vector<std::string> runs;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (isRunName(name) && it->is_regular_file(typeError)) {
            runs.push_back(name);
        }
    }
    // Named by the time they began: the name's order is theirs (a same-second "-N" after).
    const auto key = [](const std::string& name) {
        const std::string stem = name.substr(0, name.size() - 4);
        // Plain text order would put "-10" before "-2", and "-2" before the unsuffixed name, which
        // counts as 1 here.
        return std::make_pair(stem.substr(0, 15),
                              stem.size() > 16 ? std::stoi(stem.substr(16)) : 1);
    };
    std::sort(runs.begin(), runs.end(),
              [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    // With 23 runs the first 3 are candidates; those the index names survive, so more than
    // kKeptRuns may remain.
    const std::size_t old = runs.size() > static_cast<std::size_t>(kKeptRuns)
                                ? runs.size() - static_cast<std::size_t>(kKeptRuns)
                                : 0;
    for (std::size_t i = 0; i < old; ++i) {
        if (keep.count(runs[i]) == 0) {
            fs::remove(fs::path(folder_) / runs[i], ec);
        }
    }
}
