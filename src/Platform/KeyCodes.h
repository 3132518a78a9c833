#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Key codes of the 256-entry key table: the keyboard's set-1 scan codes, which is how the game
// names its keys (A is 0x1E, Escape 0x01, Space 0x39, ...).
namespace Key {
constexpr std::uint8_t Escape = 0x01;
constexpr std::uint8_t Num1 = 0x02;
constexpr std::uint8_t Num0 = 0x0B;
constexpr std::uint8_t Minus = 0x0C;
constexpr std::uint8_t Equals = 0x0D;
constexpr std::uint8_t Backspace = 0x0E;
constexpr std::uint8_t Tab = 0x0F;
constexpr std::uint8_t Q = 0x10;
constexpr std::uint8_t W = 0x11;
constexpr std::uint8_t E = 0x12;
constexpr std::uint8_t R = 0x13;
constexpr std::uint8_t T = 0x14;
constexpr std::uint8_t Y = 0x15;
constexpr std::uint8_t U = 0x16;
constexpr std::uint8_t I = 0x17;
constexpr std::uint8_t O = 0x18;
constexpr std::uint8_t P = 0x19;
constexpr std::uint8_t LeftBracket = 0x1A;
constexpr std::uint8_t RightBracket = 0x1B;
constexpr std::uint8_t Return = 0x1C;
constexpr std::uint8_t LeftControl = 0x1D;
constexpr std::uint8_t A = 0x1E;
constexpr std::uint8_t S = 0x1F;
constexpr std::uint8_t D = 0x20;
constexpr std::uint8_t F = 0x21;
constexpr std::uint8_t G = 0x22;
constexpr std::uint8_t H = 0x23;
constexpr std::uint8_t J = 0x24;
constexpr std::uint8_t K = 0x25;
constexpr std::uint8_t L = 0x26;
constexpr std::uint8_t Semicolon = 0x27;
constexpr std::uint8_t Apostrophe = 0x28;
constexpr std::uint8_t Grave = 0x29;
constexpr std::uint8_t LeftShift = 0x2A;
constexpr std::uint8_t Backslash = 0x2B;
constexpr std::uint8_t Z = 0x2C;
constexpr std::uint8_t X = 0x2D;
constexpr std::uint8_t C = 0x2E;
constexpr std::uint8_t V = 0x2F;
constexpr std::uint8_t B = 0x30;
constexpr std::uint8_t N = 0x31;
constexpr std::uint8_t M = 0x32;
constexpr std::uint8_t Comma = 0x33;
constexpr std::uint8_t Period = 0x34;
constexpr std::uint8_t Slash = 0x35;
constexpr std::uint8_t RightShift = 0x36;
constexpr std::uint8_t LeftAlt = 0x38;
constexpr std::uint8_t Space = 0x39;
constexpr std::uint8_t CapsLock = 0x3A;
constexpr std::uint8_t F1 = 0x3B;
constexpr std::uint8_t F10 = 0x44;
constexpr std::uint8_t F11 = 0x57;
constexpr std::uint8_t F12 = 0x58;
constexpr std::uint8_t RightControl = 0x9D;
constexpr std::uint8_t RightAlt = 0xB8;
constexpr std::uint8_t Home = 0xC7;
constexpr std::uint8_t Up = 0xC8;
constexpr std::uint8_t PageUp = 0xC9;
constexpr std::uint8_t Left = 0xCB;
constexpr std::uint8_t Right = 0xCD;
constexpr std::uint8_t End = 0xCF;
constexpr std::uint8_t Down = 0xD0;
constexpr std::uint8_t PageDown = 0xD1;
constexpr std::uint8_t Insert = 0xD2;
constexpr std::uint8_t Delete = 0xD3;
} // namespace Key

// Key names as scripts write them ("A", "Space", "Escape", "Left", ...); case-insensitive. A key
// without a name is written as its code in hexadecimal ("0x56").
std::optional<std::uint8_t> keyCodeFromName(std::string_view name);
// The name keyCodeFromName reads back as that code.
std::string keyNameFromCode(std::uint8_t code);

} // namespace Platform
