#include "Platform/ProcessMemory.h"

#include <cstdio>
#include <unistd.h>

namespace Platform {

std::int64_t residentMemoryKb() {
    // The second field of statm is the resident size in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return -1;
    }
    long long size = 0, resident = 0;
    const int fields = std::fscanf(statm, "%lld %lld", &size, &resident);
    std::fclose(statm);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (fields != 2 || pageSize <= 0) {
        return -1;
    }
    return resident * (pageSize / 1024);
}

} // namespace Platform
