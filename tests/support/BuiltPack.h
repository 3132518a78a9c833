#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PackBuilder.h"

namespace testsupport {

// One pack's pictures and data built for the whole suite under `Prefix` in the temporary folder;
// each case damages a copy of its own.
template <const char* Prefix>
class BuiltPackTest : public ::testing::Test {
public:
    static std::filesystem::path tempPath(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               (std::string(Prefix) + name + "-" + std::to_string(::getpid()));
    }

protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(good());
        content::buildGraphics(content::defaultContentDir(), good());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(good()); }
    static std::filesystem::path good() { return tempPath("good"); }

    std::filesystem::path copy(const std::string& name) {
        const std::filesystem::path dir = tempPath(name);
        std::filesystem::remove_all(dir);
        std::filesystem::copy(good(), dir, std::filesystem::copy_options::recursive);
        copies_.push_back(dir);
        return dir;
    }
    void TearDown() override {
        for (const auto& d : copies_) {
            std::filesystem::remove_all(d);
        }
    }

private:
    std::vector<std::filesystem::path> copies_;
};

} // namespace testsupport
