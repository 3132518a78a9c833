#pragma once

#include <cstdint>

namespace Platform {

// The resident memory of this process in KiB, or -1 when the system does not tell.
std::int64_t residentMemoryKb();

} // namespace Platform
