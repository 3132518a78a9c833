/*
 * Prints the content readers' over-limit warning, remembering under a lock which ones were already
 * told.
 */
#include "Content/ContentLimits.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace ContentLimits {

void reportOverLimit(const std::string& where, const char* what, std::size_t limit) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> told;
    std::lock_guard lock(mutex);
    // The limit is not in the key: file and kind alone decide what is a repeat.
    if (told.insert({where, what}).second) {
        std::fprintf(stderr, "Skarnveil: %s holds more than %zu %s; the rest are ignored\n",
                     where.c_str(), limit, what);
    }
}

} // namespace ContentLimits
