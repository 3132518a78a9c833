/*
 * Loads content files whole into memory and reports what is wrong with them. A reader gets its
 * stream from readContentFile, takes its records, then hands the same stream to
 * reportContentLeftover, which looks at what was not consumed. Messages go through tellOnce, which
 * drops repeats.
 */
#include "Content/ContentReport.h"

#include "Platform/File.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

namespace {

// The message text is part of the key, so two different problems of one file are both told.
void tellOnce(const std::string& fileName, const std::string& problem) {
    static std::set<std::pair<std::string, std::string>> told;
    if (told.insert({fileName, problem}).second) {
        std::fprintf(stderr, "Skarnveil: %s %s\n", fileName.c_str(), problem.c_str());
    }
}

} // namespace

std::istringstream readContentFile(const std::string& fileName) {
    // Content files are text of at most a few megabytes; anything far larger is not one.
    constexpr std::size_t kMaxBytes = static_cast<std::size_t>(64) << 20;
    std::string text;
    const int error = Platform::readWholeFile(fileName, kMaxBytes, text);
    std::istringstream in(std::move(text));
    if (error != 0) {
        tellOnce(fileName, "cannot be read (" + Platform::openErrorText(error) + ")");
        // The text alone could not tell an unreadable file from an empty one; the failed state
        // does.
        in.setstate(std::ios::failbit);
    }
    return in;
}

bool contentFileOpened(const std::istream& in, const std::string& fileName) {
    if (!in) {
        tellOnce(fileName, "cannot be read");
        return false;
    }
    return true;
}

void reportContentLeftover(std::istream& in, const std::string& fileName, std::size_t recordsRead,
                           const char* recordName) {
    // Readers often stop with fail or eof set; tellg would then return -1 and get would read
    // nothing.
    in.clear();
    const std::istream::pos_type stoppedAt = in.tellg();
    if (stoppedAt == std::istream::pos_type(0) || recordsRead == 0) {
        // Only a length of zero counts as empty; a file of nothing but white space gets no
        // message.
        in.seekg(0, std::ios::end);
        if (in.tellg() == std::istream::pos_type(0)) {
            tellOnce(fileName, "is empty");
            return;
        }
        in.clear();
        in.seekg(stoppedAt);
    }
    for (std::istream::int_type c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            tellOnce(fileName, recordName == nullptr
                                   ? std::string("is damaged; the rest of it is ignored")
                                   : "is damaged: it cannot be read past " +
                                         std::to_string(recordsRead) + " " + recordName +
                                         "; the rest is ignored");
            return;
        }
    }
}
