/*
 * Turns a line-based text description into sprites that own animations, which in turn own boxes.
 * The order of lines carries the nesting: an anim line joins the latest sprite, and box and dying
 * lines change the latest animation of that sprite. There is no state beyond the list being built,
 * so specs.back() is the current parent throughout. The first line that breaks a rule ends the
 * load with an exception, and no partial list is returned.
 */
#include "SpriteSpec.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::vector<SpriteSpec> loadSpriteSpecs(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot open the sprite descriptions");
    }
    std::vector<SpriteSpec> specs;
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the value number has at the moment of the
    // call. Counting starts at 1 and includes blank and comment lines.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string keyword;
        if (!(fields >> keyword)) {
            continue;
        }
        if (keyword == "sprite") {
            SpriteSpec described;
            if (!(fields >> described.slot >> described.name >> described.width >>
                  described.height) ||
                described.slot < 0 || described.slot > 15 || described.width <= 0 ||
                described.height <= 0) {
                fail("expected \"sprite SLOT NAME WIDTH HEIGHT\"");
            }
            specs.push_back(described);
        } else if (keyword == "anim") {
            if (specs.empty()) {
                fail("an animation before any sprite");
            }
            AnimSpec anim;
            int frames = 0;
            if (!(fields >> anim.name >> frames) || frames <= 0) {
                fail("expected \"anim NAME FRAMES DELAY...\"");
            }
            // An animation takes the sprite's size unless a size clause follows, which may stand
            // before, between or after the delays.
            anim.width = specs.back().width;
            anim.height = specs.back().height;
            std::string word;
            std::vector<float> delays;
            while (fields >> word) {
                if (word == "size") {
                    if (!(fields >> anim.width >> anim.height) || anim.width <= 0 ||
                        anim.height <= 0) {
                        fail("expected \"size W H\"");
                    }
                } else {
                    delays.push_back(std::stof(word));
                }
            }
            // One delay stands for the whole animation: 4 frames with the single delay 0.1 become
            // four entries of 0.1.
            if (delays.size() == 1) {
                delays.assign(static_cast<std::size_t>(frames), delays[0]);
            }
            if (delays.size() != static_cast<std::size_t>(frames)) {
                fail("give one delay, or one per frame");
            }
            for (float d : delays) {
                // Written as a negated test so that NaN, which fails the comparison, is refused as
                // well.
                if (!(d > 0.0f)) {
                    fail("a frame delay must be above 0");
                }
            }
            anim.delays = delays;
            specs.back().anims.push_back(anim);
        } else if (keyword == "box") {
            if (specs.empty() || specs.back().anims.empty()) {
                fail("a box before any animation");
            }
            BoxSpec box;
            if (!(fields >> box.type >> box.x >> box.y >> box.w >> box.h) || box.w <= 0 ||
                box.h <= 0) {
                fail("expected \"box TYPE X Y W H [frames A-B]\"");
            }
            std::string word;
            // Without a frames clause the box keeps the BoxSpec defaults, frame 0 up to 1 << 30.
            // With "frames 2-5", word holds first the keyword and then 2-5, which is read as 2, a
            // dash and 5.
            if (fields >> word) {
                char dash = 0;
                std::istringstream range;
                if (word != "frames" || !(fields >> word)) {
                    fail("expected \"frames A-B\"");
                }
                range.str(word);
                if (!(range >> box.firstFrame >> dash >> box.lastFrame) || dash != '-') {
                    fail("expected \"frames A-B\"");
                }
            }
            specs.back().anims.back().boxes.push_back(box);
        } else if (keyword == "dying") {
            if (specs.empty() || specs.back().anims.empty()) {
                fail("\"dying\" before any animation");
            }
            specs.back().anims.back().dying = true;
        } else {
            fail("unknown keyword \"" + keyword + "\"");
        }
    }
    return specs;
}

} // namespace content
