#pragma once

// Strict JSON reading with the reader's own error texts: "<what> at line L column C".
// One value with optional white space around it, nothing after it, at most 127
// levels of nesting. Shared by config.json and the stored documents.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "result.hpp"
#include "text/text.hpp"

namespace fickel::json {

// Levels of nesting the reader takes.
inline constexpr int max_depth = 127;

// What a value is called in an "invalid type: ..., expected ..." message.
std::string describe_unexpected(const Json& value);

// Base of the SAX handlers: knows how far the parser has read and turns failures
// into the reader's texts. A handler returns fail_at(...) to stop the parse.
//
// Positions are byte offsets into the text: the parser's iterator (CountingIterator)
// stores how many bytes it has consumed, so at an event the count stands just behind
// the token the parser last read (one byte further after a number, which the parser
// only ends by reading past it). fail_at turns an offset into "line L column C": lines
// count from 1 (one more per '\n' before the offset); the column is the number of
// the line's bytes before the offset.
class JsonHandlerBase {
public:
    explicit JsonHandlerBase(std::string_view text) : m_text(text) {}

    bool parse_error(std::size_t position, const std::string& last_token, const Json::exception& error);
    bool binary(Json::binary_t&) { return true; }

    const std::string& error() const { return m_error; }
    std::size_t* read_counter() { return &m_read; }

protected:
    bool fail_at(const std::string& message, std::size_t offset);
    // After a key: the parser stops right behind its closing quote.
    std::size_t after_white_space() const;
    // After a number the parser has read one character ahead; this is the number's end.
    std::size_t after_number() const;
    std::size_t bytes_read() const { return m_read; }
    // Counts a level of nesting; false (with the error set) past the limit.
    bool enter();
    void leave() { --m_depth; }
    int depth() const { return m_depth; }

private:
    std::string_view m_text;
    std::size_t m_read = 0;
    int m_depth = 0;
    std::string m_error;
};

// Runs the parser over the text, feeding the handler's read counter; the error is
// the handler's text.
template <class Handler>
Result<void> run_json_parser(std::string_view text, Handler& handler);

// The whole value.
Result<Json> parse_json(std::string_view text);

// True when parse_json would read the text and its root is an object whose key (the
// last one, when it is given twice) holds this non-negative integer. Decided by a
// validating pass that builds no tree. False also when that pass cannot tell: it
// refuses a few texts that the reader takes (integers beyond 64 bits), so callers read
// the text in full whenever this is false.
bool has_root_integer(std::string_view text, std::string_view key, std::uint64_t value);

namespace detail {

class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char* begin, std::size_t* read) : m_at(at), m_begin(begin), m_read(read) {}
    const char& operator*() const { return *m_at; }
    CountingIterator& operator++() {
        ++m_at;
        *m_read = static_cast<std::size_t>(m_at - m_begin);
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return m_at == other.m_at; }

private:
    const char* m_at;
    const char* m_begin;
    std::size_t* m_read;
};

bool starts_with_byte_order_mark(std::string_view text);

// " at line L column C" of the offset, as every reader message ends.
std::string position_text(std::string_view text, std::size_t offset);

}  // namespace detail

template <class Handler>
Result<void> run_json_parser(std::string_view text, Handler& handler) {
    // A byte-order mark is no JSON white space; the parser would skip it silently.
    if (detail::starts_with_byte_order_mark(text)) return fail("expected value at line 1 column 1");
    const char* begin = text.data();
    detail::CountingIterator first(begin, begin, handler.read_counter());
    detail::CountingIterator last(begin + text.size(), begin, handler.read_counter());
    if (!Json::sax_parse(first, last, &handler)) return fail(handler.error());
    // The parser takes a NUL outside a string for the end of the text (one inside a string
    // it refuses), so a value it read whole may still be followed by more.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return fail("unexpected NUL byte; expected end of input" + detail::position_text(text, nul + 1));
    }
    return {};
}

}  // namespace fickel::json
