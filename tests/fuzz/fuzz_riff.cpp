// The RIFF chunk stream driven by a program of operations taken from the input's tail, over a
// file made of the rest.
#include "FuzzInput.h"
#include "Sound/MemoryByteStream.h"
#include "Sound/RiffStream.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

// Takes the operation count from the input's end and nine bytes per operation from its front; what
// remains becomes the file. Each operation finds a chunk, ascends, reads or seeks on one stream,
// so state carries over from one to the next. Depth and position are checked against their values
// before the call, and their bounds after every operation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::size_t operations = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
    std::vector<std::uint8_t> program = provider.ConsumeBytes<std::uint8_t>(operations * 9);
    const std::vector<std::uint8_t> file = provider.ConsumeRemainingBytes<std::uint8_t>();

    _SOUND::CMemoryByteStream source(file);
    _SOUND::CRiffStream riff(source);
    constexpr std::uint32_t IDS[] = {_SOUND::FOURCC_FMT, _SOUND::FOURCC_DATA,
                                     _SOUND::makeFourcc("LIST"), _SOUND::FOURCC_RIFF};
    std::uint8_t buffer[512];
    // A short input yields fewer bytes than asked for; the zero padding keeps all nine bytes of
    // each operation readable.
    program.resize(operations * 9);
    for (std::size_t op = 0; op < operations; ++op) {
        const std::uint8_t* p = &program[op * 9];
        std::int64_t offset = 0;
        for (int i = 1; i < 9; ++i) {
            // Big-endian, shifted as unsigned because bits may reach the sign: eight 0xFF bytes
            // give -1, so seeks can go backwards.
            offset = static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) << 8 | p[i]);
        }
        const std::uint32_t depthBefore = riff.depth();
        switch (p[0] % 4) {
        case 0: {
            const _SOUND::Result r = riff.findChunk(IDS[p[1] % 4]);
            FUZZ_CHECK(_SOUND::failed(r) ? riff.depth() == depthBefore
                                         : riff.depth() == depthBefore + 1);
            break;
        }
        case 1:
            riff.ascend();
            break;
        case 2: {
            // The low nine bits give 0 to 511, which always fits the buffer.
            const std::uint32_t count = static_cast<std::uint32_t>(offset & 0x1FF);
            std::uint32_t received = 0;
            const std::uint64_t posBefore = riff.current().pos;
            const _SOUND::Result r = riff.read(buffer, count, &received);
            if (!_SOUND::failed(r)) {
                FUZZ_CHECK(received <= count);
                FUZZ_CHECK(riff.current().pos == posBefore + received);
            } else {
                FUZZ_CHECK(riff.current().pos == posBefore);
            }
            break;
        }
        case 3: {
            std::uint64_t pos = 0;
            const std::uint64_t posBefore = riff.current().pos;
            // The origin comes from the bits above the operation's two: p[0] = 7 is a seek with
            // origin 1. A failed seek must not move the position.
            if (_SOUND::failed(riff.seek(offset, p[0] / 4 % 4, &pos))) {
                FUZZ_CHECK(riff.current().pos == posBefore);
            } else {
                FUZZ_CHECK(pos == riff.current().pos);
            }
            break;
        }
        }
        FUZZ_CHECK(riff.depth() <= _SOUND::CRiffStream::MAX_DEPTH);
        FUZZ_CHECK(riff.current().pos <= riff.current().size);
    }
    return 0;
}
