/*
 * Pictures are numbered from 1 in the order they are added, and names lead to those numbers.
 * Adding also files a numbered name under its base, so lookups can fall back to, or pick among,
 * the variants.
 */
#include "TileSet.h"

#include <stdexcept>

namespace content {

void TileSet::add(const std::string& name, Canvas picture) {
    // Checked before anything is stored, so a duplicate leaves the set unchanged.
    if (index_.count(name) != 0) {
        throw std::runtime_error("tile \"" + name + "\" drawn twice");
    }
    names_.push_back(name);
    pictures_.push_back(std::move(picture));
    const int tn = static_cast<int>(pictures_.size());
    index_[name] = tn;
    const auto dot = name.rfind('.');
    // "rock.12" joins the variants of "rock"; "rock." and "rock.a" stay plain names.
    if (dot != std::string::npos && dot + 1 < name.size() &&
        name.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
        variants_[name.substr(0, dot)].push_back(tn);
    }
}

int TileSet::tn(const std::string& name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) {
        // A bare base name gives the variant added first, whatever its suffix.
        const auto variants = variants_.find(name);
        if (variants != variants_.end()) {
            return variants->second.front();
        }
        throw std::runtime_error("no tile named \"" + name + "\"");
    }
    return found->second;
}

int TileSet::variant(const std::string& base, int x, int y, int seed) const {
    const auto variants = variants_.find(base);
    if (variants == variants_.end()) {
        return tn(base);
    }
    const auto& list = variants->second;
    // A list is created only by pushing into it, so its size is never zero here.
    return list[hash3(x, y, seed) % list.size()];
}

} // namespace content
