/*
 * Converts between key names and one-byte key codes by walking a single table from top to bottom,
 * in either direction. Codes that have no entry travel as four-character hexadecimal text, which
 * the name lookup also parses, so whatever text is produced for a code reads back as that code.
 * The table is constant and nothing else is shared, so the two lookups can be called in any order.
 */
#include "Platform/KeyCodes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Platform {

namespace {

struct NamedKey {
    const char* name;
    std::uint8_t code;
};

// Each code and each name, ignoring case, must stay unique here: both searches return the first
// match, so a second entry for a code would be accepted as a name but never written back.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::Escape},
    {"1", 0x02},
    {"2", 0x03},
    {"3", 0x04},
    {"4", 0x05},
    {"5", 0x06},
    {"6", 0x07},
    {"7", 0x08},
    {"8", 0x09},
    {"9", 0x0A},
    {"0", Key::Num0},
    {"Minus", Key::Minus},
    {"Equals", Key::Equals},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Q", Key::Q},
    {"W", Key::W},
    {"E", Key::E},
    {"R", Key::R},
    {"T", Key::T},
    {"Y", Key::Y},
    {"U", Key::U},
    {"I", Key::I},
    {"O", Key::O},
    {"P", Key::P},
    {"LeftBracket", Key::LeftBracket},
    {"RightBracket", Key::RightBracket},
    {"Return", Key::Return},
    {"LeftControl", Key::LeftControl},
    {"A", Key::A},
    {"S", Key::S},
    {"D", Key::D},
    {"F", Key::F},
    {"G", Key::G},
    {"H", Key::H},
    {"J", Key::J},
    {"K", Key::K},
    {"L", Key::L},
    {"Semicolon", Key::Semicolon},
    {"Apostrophe", Key::Apostrophe},
    {"Grave", Key::Grave},
    {"LeftShift", Key::LeftShift},
    {"Backslash", Key::Backslash},
    {"Z", Key::Z},
    {"X", Key::X},
    {"C", Key::C},
    {"V", Key::V},
    {"B", Key::B},
    {"N", Key::N},
    {"M", Key::M},
    {"Comma", Key::Comma},
    {"Period", Key::Period},
    {"Slash", Key::Slash},
    {"RightShift", Key::RightShift},
    {"LeftAlt", Key::LeftAlt},
    {"Space", Key::Space},
    {"CapsLock", Key::CapsLock},
    {"F1", Key::F1},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
    {"RightControl", Key::RightControl},
    {"RightAlt", Key::RightAlt},
    {"Home", Key::Home},
    {"Up", Key::Up},
    {"PageUp", Key::PageUp},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"End", Key::End},
    {"Down", Key::Down},
    {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},
    {"Delete", Key::Delete},
};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep negative char values out of tolower, where they are undefined
               // behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<std::uint8_t> keyCodeFromName(std::string_view name) {
    for (const auto& key : kNamedKeys) {
        if (equalsIgnoreCase(name, key.name)) {
            return key.code;
        }
    }
    // Exactly two digits are required, so "0x5" and "0x056" give nullopt, as does an empty name.
    if (name.size() == 4 && (name.substr(0, 2) == "0x" || name.substr(0, 2) == "0X")) {
        unsigned value = 0;
        for (char c : name.substr(2)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // "0x1E" gives 1, then 1 * 16 + 14 = 30, the code of A.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // Two digits reach at most 255, so the narrowing loses nothing.
        return static_cast<std::uint8_t>(value);
    }
    return std::nullopt;
}

std::string keyNameFromCode(std::uint8_t code) {
    for (const auto& key : kNamedKeys) {
        if (key.code == code) {
            return key.name;
        }
    }
    static const char kHex[] = "0123456789ABCDEF";
    // Both digits are written even for small codes, as the parser needs: 0x56 splits into 5 and 6.
    return std::string("0x") + kHex[code >> 4] + kHex[code & 15];
}

} // namespace Platform
