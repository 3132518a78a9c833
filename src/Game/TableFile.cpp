#include "Game/TableFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Platform/File.h"

namespace {

// The game's tables are a few hundred bytes; a stray huge file is not read whole.
constexpr std::size_t kMaxTableBytes = 64 * 1024;

} // namespace

TableFile::TableFile(std::string path, std::string what)
    : mPath(std::move(path)), mWhat(std::move(what)) {}

std::string TableFile::load() {
    Platform::File in = Platform::File::openExistingShared(mPath);
    if (!in.isOpen()) {
        if (in.openError() == ENOENT) {
            return {}; // no table yet: nothing to lose
        }
        mReadWhole = false;
        mSpecialFile = in.openError() == Platform::kNotRegularFile;
        std::fprintf(stderr, "Skarnveil: the %s in \"%s\" cannot be read (%s)%s\n", mWhat.c_str(),
                     mPath.c_str(), Platform::openErrorText(in.openError()).c_str(),
                     mSpecialFile ? "; it is not replaced"
                                  : "; it is kept aside before a new table is written");
        return {};
    }
    mOpened = true;
    std::string text(kMaxTableBytes + 1, '\0');
    std::size_t got = 0;
    std::int32_t result = Platform::kFileOk;
    while (got < text.size()) {
        std::uint32_t received = 0;
        result =
            in.read(text.data() + got, static_cast<std::uint32_t>(text.size() - got), &received);
        if (result != Platform::kFileOk) {
            break;
        }
        got += received;
    }
    text.resize(got);
    mReadWhole = result == Platform::kFileEndOfFile || result == Platform::kFileOk;
    if (got > kMaxTableBytes) {
        // Only whole lines of the first part are read.
        const std::size_t lastLine = text.rfind('\n', kMaxTableBytes);
        text.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
        mReadWhole = false;
    }
    return text;
}

void TableFile::parsed(bool whole, int read) {
    // A file that could not be opened has been told of already.
    if (!mOpened || (mReadWhole && whole)) {
        return;
    }
    mReadWhole = false;
    std::fprintf(stderr,
                 "Skarnveil: the %s in \"%s\" cannot all be read (%d entries read); "
                 "the file is kept aside as \"%s%s\" before a new table is written\n",
                 mWhat.c_str(), mPath.c_str(), read, mPath.c_str(), BAD_SUFFIX);
}

// The old table is replaced only by a complete new one: a failed write keeps it. A table that
// was not read whole is first kept aside, so that what could not be read is not lost.
bool TableFile::save(const std::string& text) {
    const std::string aside = mPath + BAD_SUFFIX;
    if (!mReadWhole && Platform::isSymbolicLink(mPath)) {
        // Written through only when it led to a table: whatever else it leads to is not ours.
        std::fprintf(stderr,
                     "Skarnveil: the %s could not be written to \"%s\": it is a link to "
                     "a file that is not a table of %s; it is left as it is\n",
                     mWhat.c_str(), mPath.c_str(), mWhat.c_str());
        return false;
    }
    std::string problem;
    if (!Platform::canReplaceFile(mPath, &problem)) {
        std::fprintf(stderr,
                     "Skarnveil: the %s could not be written to \"%s\" (%s); the file "
                     "keeps the previous table\n",
                     mWhat.c_str(), mPath.c_str(), problem.c_str());
        return false;
    }
    if (!mReadWhole && !mSpecialFile) {
        const int error = Platform::keepFileAside(mPath, aside);
        if (error == 0) {
            std::fprintf(stderr, "Skarnveil: the old %s are kept as \"%s\"\n", mWhat.c_str(),
                         aside.c_str());
            mReadWhole = true;
        } else if (error == ENOENT) {
            mReadWhole = true; // the file is gone: nothing left to keep
        } else {
            std::fprintf(stderr,
                         "Skarnveil: the %s could not be written to \"%s\": it could "
                         "not be read whole and cannot be kept as \"%s\" (%s); it is left as it "
                         "is\n",
                         mWhat.c_str(), mPath.c_str(), aside.c_str(),
                         error == EEXIST ? "an earlier one is there" : std::strerror(error));
            return false;
        }
    }
    if (!Platform::replaceFile(mPath, text, &problem)) {
        std::fprintf(stderr,
                     "Skarnveil: the %s could not be written to \"%s\" (%s); the file "
                     "keeps the previous table\n",
                     mWhat.c_str(), mPath.c_str(), problem.c_str());
        return false;
    }
    return true;
}

namespace table_text {

std::string_view nextWord(std::string_view line, std::size_t& at) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && !isSpace(line[at])) {
        ++at;
    }
    return line.substr(start, at - start);
}

} // namespace table_text
