#include "Sound/WaveLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <span>

#include "Platform/Audio.h"
#include "Sound/RiffStream.h"

namespace _SOUND {

namespace {

// The wave format record as stored: 16 bytes of plain PCM, 18 with the extra-size field.
constexpr std::uint32_t kFormatRecordBytes = 18;
constexpr std::uint32_t kPcmRecordBytes = 16;
// The lowest sample rate played; real recordings start at 8000 Hz.
constexpr std::uint32_t kMinSampleRate = 1000;

std::string formatProblem(const Platform::WaveFormat& wfx) {
    if (wfx.formatTag != Platform::WaveFormat::kPcm) {
        return "not plain PCM (format tag " + std::to_string(wfx.formatTag) + ")";
    }
    if (wfx.channels == 0) {
        return "no channels";
    }
    if (wfx.blockAlign == 0) {
        return "zero block alignment";
    }
    if (wfx.samplesPerSecond == 0) {
        return "zero sample rate";
    }
    // Resampling to the device rate multiplies the size by the ratio of the rates: at 1 Hz a
    // 4 KB file would take 700 MB and many seconds to convert.
    if (wfx.samplesPerSecond < kMinSampleRate) {
        return "sample rate " + std::to_string(wfx.samplesPerSecond) + " Hz is too low";
    }
    if (wfx.bitsPerSample != 8 && wfx.bitsPerSample != 16) {
        return std::to_string(wfx.bitsPerSample) + " bits per sample";
    }
    return {};
}

std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// The buffer: the file's own samples and the same time at the device rate in 16-bit stereo.
std::uint64_t memoryOf(const Platform::WaveFormat& wfx, std::uint64_t bytes, int deviceRate) {
    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>(wfx.channels) * (wfx.bitsPerSample / 8u);
    const double frames = static_cast<double>(bytes / frameBytes);
    const double deviceFrames = std::ceil(frames * deviceRate / wfx.samplesPerSecond);
    return bytes + static_cast<std::uint64_t>(deviceFrames) * 4u;
}

} // namespace

bool SoundBudget::take(std::uint64_t bytes) {
    std::uint64_t left = left_.load();
    do {
        if (bytes > left) {
            return false;
        }
    } while (!left_.compare_exchange_weak(left, left - bytes));
    return true;
}

namespace {

// The steps of a load; taken is what it took of the budget.
void readWave(IByteStream& source, Platform::Audio& audio, SoundBudget* budget, WaveLoad& out,
              std::uint64_t& taken) {
    CRiffStream riffStream(source);
    if (failed(riffStream.findChunk(FOURCC_FMT))) {
        out.problem =
            failed(riffStream.constructionResult()) ? "not a RIFF file" : "no \"fmt \" chunk";
        return;
    }
    std::uint8_t record[kFormatRecordBytes] = {};
    std::uint32_t cbRead = 0;
    if (failed(riffStream.read(record, kFormatRecordBytes, &cbRead)) || cbRead < kPcmRecordBytes) {
        out.problem = "format record too short";
        return;
    }
    Platform::WaveFormat wfx = Platform::WaveFormat::fromBytes(std::span(record, cbRead));
    // Plain PCM has no extra format bytes, whatever the field says: none are passed on.
    wfx.extraSize = 0;
    out.problem = formatProblem(wfx);
    if (!out.problem.empty()) {
        return;
    }
    if (failed(riffStream.ascend()) || failed(riffStream.findChunk(FOURCC_DATA))) {
        out.problem = "no \"data\" chunk";
        return;
    }

    std::uint64_t cbDataSize = 0;
    std::uint64_t fileEnd = 0;
    if (failed(riffStream.seek(0, IByteStream::END, &cbDataSize)) ||
        failed(source.seek(0, IByteStream::END, &fileEnd)) ||
        failed(riffStream.seek(0, IByteStream::BEGIN, nullptr))) {
        out.problem = "data chunk cannot be sought";
        return;
    }
    // A cut-off or corrupt file may announce more than it holds (up to 4 GiB): keep what is
    // really there.
    const std::uint64_t dataStart = riffStream.current().dataStart;
    const std::uint64_t available = fileEnd > dataStart ? fileEnd - dataStart : 0;
    std::uint64_t bytes = cbDataSize;
    if (available < cbDataSize) {
        bytes = available;
        out.problem = "data chunk announces " + std::to_string(cbDataSize) +
                      " bytes but the file holds " + std::to_string(available);
    }
    if (bytes > Platform::Audio::kMaxBufferBytes) {
        out.problem = "too long to play (" + std::to_string(bytes) + " bytes)";
        return;
    }
    if (cbDataSize == 0) {
        out.problem = "the data chunk is empty: the sound plays nothing";
    }
    // Capped before a byte is read: the length in playing time, and the memory it would take.
    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>(wfx.channels) * (wfx.bitsPerSample / 8u);
    const std::uint64_t seconds = bytes / frameBytes / wfx.samplesPerSecond;
    if (bytes / frameBytes >
        static_cast<std::uint64_t>(SoundBudget::kMaxSeconds) * wfx.samplesPerSecond) {
        out.problem = "too long: " + std::to_string(seconds) + " s of sound, at most " +
                      std::to_string(SoundBudget::kMaxSeconds) + " s; not loaded";
        return;
    }
    const std::uint64_t memory = memoryOf(wfx, bytes, audio.rate());
    if (budget != nullptr) {
        if (!budget->take(memory)) {
            out.problem = "would take " + megabytes(memory) + " with " + megabytes(budget->left()) +
                          " left of the " + megabytes(SoundBudget::kMaxTotalBytes) +
                          " all sounds may take; not loaded";
            return;
        }
        taken = memory;
    }

    out.buffer = audio.createBuffer(wfx, static_cast<std::uint32_t>(bytes));
    if (!out.buffer) {
        out.problem = "format cannot be played";
        return;
    }
    void* pBuffer = nullptr;
    std::uint32_t cbSize = 0;
    if (!out.buffer->lock(&pBuffer, &cbSize)) {
        out.problem = "buffer cannot be filled";
        return;
    }
    std::uint32_t received = 0;
    if (cbSize > 0 && failed(riffStream.read(pBuffer, cbSize, &received))) {
        out.problem = "samples cannot be read";
    }
    // Bytes not read stay silent; the buffer is kept and plays what it holds.
    if (!out.buffer->unlock(pBuffer, cbSize)) {
        // With the lengths capped, only memory can be short here.
        out.buffer.reset();
        out.problem = "not enough memory to convert the samples; skipped";
    }
}

} // namespace

WaveLoad loadWave(IByteStream& source, Platform::Audio& audio, SoundBudget* budget) {
    WaveLoad out;
    std::uint64_t taken = 0;
    try {
        readWave(source, audio, budget, out, taken);
    } catch (const std::bad_alloc&) {
        out.buffer.reset();
        out.problem.clear();
        try {
            out.problem = "not enough memory to load it; skipped";
        } catch (const std::bad_alloc&) {
        }
    }
    if (!out.buffer && budget != nullptr && taken > 0) {
        budget->giveBack(taken);
    }
    return out;
}

} // namespace _SOUND
