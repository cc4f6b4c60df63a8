/*
 * Encodes and decodes standard base64 with the +/ alphabet, with padding either written and
 * demanded, or left out and refused. A table built at compile time maps each byte to its six-bit
 * value or -1. The encoder packs three bytes into 24 bits and emits four symbols. The decoder
 * shifts six bits at a time into an accumulator and emits a byte whenever eight are ready.
 */
#include <array>
#include <cstdint>

#include "crypto/crypto.hpp"

namespace fickel::crypto {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> make_values() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}

constexpr auto symbol_values = make_values();

int value_of(char symbol) { return symbol_values[static_cast<unsigned char>(symbol)]; }

std::string symbol_error(std::string_view what, std::string_view text, std::size_t offset) {
    return std::string(what) + " " + std::to_string(static_cast<unsigned char>(text[offset])) + ", offset " +
           std::to_string(offset) + ".";
}

}  // namespace

std::string encode_base64(std::string_view bytes, Padding padding) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) text += alphabet[group >> shift & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // For example, one leftover byte 0xFF gives group 0xFF0000, whose top two six-bit values
        // 63 and 48 are written "/w", then "==" when padding is required.
        const std::uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        if (rest == 2) text += alphabet[group >> 6 & 63];
        if (padding == Padding::Required) text.append(3 - rest, '=');
    }
    return text;
}

Result<std::string> decode_base64(std::string_view text, Padding padding) {
    std::size_t symbols = text.find('=');
    if (symbols == std::string_view::npos) symbols = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An '=' passes this scan only when padding is not None; where it sits is checked below.
        if (value_of(text[i]) < 0 && (text[i] != '=' || padding == Padding::None)) {
            return fail(symbol_error("Invalid symbol", text, i));
        }
    }
    // One symbol in the last group carries only six bits, less than a byte, so no encoder output
    // has such a length.
    if (symbols % 4 == 1) return fail("Invalid input length: " + std::to_string(text.size()));
    const std::size_t pad = text.size() - symbols;
    // Padding must bring the last group to exactly four symbols, for example two '=' after six
    // symbols. Nothing but '=' may follow the first '='.
    if (padding == Padding::Required &&
        (pad != (4 - symbols % 4) % 4 || text.find_first_not_of('=', symbols) != std::string_view::npos)) {
        return fail(std::string("Invalid padding"));
    }

    std::string bytes;
    bytes.reserve(symbols / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bit_count = 0;
    for (std::size_t i = 0; i < symbols; ++i) {
        bits = bits << 6 | static_cast<std::uint32_t>(value_of(text[i]));
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            bytes += static_cast<char>(bits >> bit_count & 0xFF);
        }
    }
    // Leftover bits must be zero, or two texts would decode to the same bytes.
    if (bit_count > 0 && (bits & ((1u << bit_count) - 1)) != 0) {
        return fail(symbol_error("Invalid last symbol", text, symbols - 1));
    }
    return bytes;
}

}  // namespace fickel::crypto
