#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// A folder of a test's own under the system's temporary folder, removed with everything in it
// when it goes. Its name ends in characters mkdtemp chose and it is made by mkdtemp, so two runs
// of the suite on one machine (other checkouts, ctest -j, a second user) never share a folder,
// and nothing left by an earlier run is ever found in it. `keep()` leaves it in place, for a
// failed run to be looked at.
class TempFolder {
public:
    // `name` says whose folder it is; characters other than letters and digits become '_'.
    explicit TempFolder(std::string name) {
        for (char& c : name) {
            if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-') {
                c = '_';
            }
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("skarnveil-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                     std::strerror(errno));
        }
        path_ = pattern;
    }
    // Named after the running test, suite and parameter included.
    TempFolder() : TempFolder(currentTestName()) {}
    ~TempFolder() {
        if (!keep_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& inside) const {
        return path_ / inside;
    }
    void keep() { keep_ = true; }

    static std::string currentTestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (info == nullptr) {
            return "test";
        }
        return std::string(info->test_suite_name()) + "-" + info->name();
    }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

} // namespace testsupport
