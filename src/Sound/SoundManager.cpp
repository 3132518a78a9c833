#include "Sound/SoundManager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/File.h"
#include "Platform/SoundBuffer.h"
#include "Sound/FileByteStream.h"
#include "Sound/WaveLoader.h"

namespace {

// Threads that read the catalogue at start-up, this one included.
constexpr unsigned kLoadThreads = 8;

// Inside a catch: whether what was thrown is the lack of memory.
bool outOfMemory() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::int64_t systemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

SoundManager::SoundManager(Platform::Window& /*window*/, Output output) : calendar_(systemSeconds) {
    audio_ = output == Output::Manual   ? Platform::Audio::openManual()
             : output == Output::Queued ? Platform::Audio::openQueued()
                                        : Platform::Audio::open();
    if (output != Output::Manual && !audio_->deviceOpen()) {
        std::fprintf(stderr, "Skarnveil: no sound device could be opened; playing silent\n");
        // Queued sounds are loaded all the same: what plays must not depend on the device.
        if (output != Output::Queued) {
            return;
        }
    }
    loadCatalogue();
}

SoundManager::SoundManager(std::unique_ptr<Platform::Audio> audio, std::string root)
    : audio_(std::move(audio)), root_(std::move(root)), calendar_(systemSeconds) {
    if (audio_) {
        loadCatalogue();
    }
}

SoundManager::~SoundManager() {
    for (SoundEntry& e : entries_) {
        e.buffer.reset();
    }
}

// The files are read and converted on a few threads at once: converting the music to the
// device format is a large part of the game's start-up. Each entry is written by one thread
// only, and the mix does not depend on the order in which the buffers were made. Nothing a load
// throws (no memory left) leaves its thread: that sound is skipped with a message.
void SoundManager::loadCatalogue() {
    std::array<bool, kSoundCount> absent{};
    std::atomic<int> next{0};
    _SOUND::SoundBudget budget;
    const auto work = [&]() noexcept {
        for (int id = next++; id < kSoundCount; id = next++) {
            const _SOUND::CatalogueEntry& c = _SOUND::CATALOGUE[id];
            try {
                const std::string path = root_.empty() ? c.path : root_ + "/" + c.path;
                bool missing = false;
                entries_[id] = loadEntry(path, c.volume, missing, &budget);
                absent[static_cast<std::size_t>(id)] = missing;
            } catch (...) {
                entries_[id].buffer.reset();
                entries_[id].volume = c.volume;
                std::fprintf(stderr, "Skarnveil: sound \"%s\": %s; skipped\n", c.path,
                             outOfMemory() ? "not enough memory to load it"
                                           : "it could not be loaded");
            }
        }
    };
    const unsigned helpers =
        std::clamp(std::thread::hardware_concurrency(), 1u, kLoadThreads) - 1; // 0: unknown
    std::vector<std::thread> threads;
    try {
        threads.reserve(helpers);
        for (unsigned i = 0; i < helpers && i + 1 < static_cast<unsigned>(kSoundCount); ++i) {
            threads.emplace_back(work);
        }
    } catch (const std::exception&) {
        // No more threads (or memory for them) to be had: the others and this one do the rest.
    }
    work();
    for (std::thread& t : threads) {
        t.join();
    }
    int missing = 0;
    const char* firstMissing = nullptr;
    for (int id = 0; id < kSoundCount; ++id) {
        if (absent[static_cast<std::size_t>(id)]) {
            ++missing;
            firstMissing = firstMissing != nullptr ? firstMissing : _SOUND::CATALOGUE[id].path;
        }
    }
    if (missing > 0) {
        std::fprintf(stderr, "Skarnveil: %d of %d sound files missing (the first: \"%s\")\n",
                     missing, kSoundCount, firstMissing);
    }
}

SoundEntry SoundManager::loadSound(const std::string& path, int volume) {
    bool absent = false;
    return loadEntry(path, volume, absent, nullptr);
}

SoundEntry SoundManager::loadEntry(const std::string& path, int volume, bool& absent,
                                   _SOUND::SoundBudget* budget) {
    SoundEntry result;
    result.volume = volume;
    if (!audio_) {
        return result;
    }
    // Only files that exist: a missing sound must not leave an empty file behind.
    Platform::File file = Platform::File::openExistingShared(path);
    if (!file.isOpen()) {
        // Only a file that is not there counts as missing; any other failure (no permission,
        // no file descriptors left, a FIFO in its place) is told as it is.
        if (file.openError() == ENOENT) {
            absent = true;
        } else {
            std::fprintf(stderr, "Skarnveil: sound \"%s\" cannot be read: %s\n", path.c_str(),
                         Platform::openErrorText(file.openError()).c_str());
        }
        return result;
    }
    _SOUND::CFileByteStream byteStream(file);
    _SOUND::WaveLoad load = _SOUND::loadWave(byteStream, *audio_, budget);
    if (!load.problem.empty()) {
        std::fprintf(stderr, "Skarnveil: sound \"%s\": %s\n", path.c_str(), load.problem.c_str());
    }
    result.buffer = std::move(load.buffer);
    return result;
}

const SoundEntry* SoundManager::entry(int id) const {
    return id >= 0 && id < kSoundCount ? &entries_[id] : nullptr;
}

bool SoundManager::hasBuffer(int id) const {
    const SoundEntry* e = entry(id);
    return e != nullptr && e->buffer != nullptr;
}

const Platform::SoundBuffer* SoundManager::buffer(int id) const {
    return hasBuffer(id) ? entries_[id].buffer.get() : nullptr;
}

void SoundManager::play(int id, bool loop, bool restart) {
    if (!hasBuffer(id)) {
        return;
    }
    Platform::SoundBuffer& buffer = *entries_[id].buffer;
    if (restart && !loop && buffer.isPlaying()) {
        stop(id);
    }
    // The buffers carry no volume control: every sound plays at its file's level, the bullet
    // impacts (-5000) included. Their volume stays recorded in the entry.
    buffer.play(loop);
}

void SoundManager::playRandom(int first, int count, bool loop, bool restart) {
    play(pickRandom(first, count), loop, restart);
}

int SoundManager::pickRandom(int first, int count) const {
    // The calendar second as a signed 32-bit value; its remainder is taken non-negative so that
    // a date past 2038 cannot pick below first.
    const auto seconds = static_cast<std::int32_t>(calendar_ ? calendar_() : systemSeconds());
    int offset = 0;
    if (count > 0) {
        offset = seconds % count;
        if (offset < 0) {
            offset += count;
        }
    }
    const int id = first + offset;
    return id > kSoundCount - 1 ? kSoundCount - 1 : id;
}

void SoundManager::stop(int id) {
    if (!hasBuffer(id)) {
        return;
    }
    entries_[id].buffer->stop();
    entries_[id].buffer->setPosition(0);
}

bool SoundManager::isPlaying(int id) const {
    return hasBuffer(id) ? entries_[id].buffer->isPlaying() : true;
}

void SoundManager::advance(double milliseconds) {
    if (audio_) {
        audio_->advance(milliseconds);
    }
}
