#include "SoundPackHook.h"

namespace content {

// TODO: call content::sound::writeSoundPack / checkSoundPack once the synthesiser is merged.
void writeSoundPackIfAvailable(const std::filesystem::path&) {}

std::vector<std::string> checkSoundPackIfAvailable(const std::filesystem::path&) {
    return {};
}

} // namespace content
