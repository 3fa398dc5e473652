#include "platform/terminal/cp437.h"

#include <array>

namespace bingo::platform {

namespace {

// The IBM PC character set: the glyphs of the control range, then the upper half.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0h
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0h
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0h
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0h
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0h
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Every result lies below 10000h, so utf8_of needs no four-byte form.
constexpr char32_t code_point_of(std::uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte >= 0x80) return kUpperHalf[byte - 0x80];
  return byte;
}

// ASCII stand-ins for a terminal without UTF-8: letters without their accents,
// lines as + - |, shades and blocks as #.
constexpr char ascii_stand_in(std::uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
  constexpr std::string_view kControls = " ooo****oOo????*><|!PS_|^v><L-^v";
  if (byte < 0x20) return kControls[byte];
  // Covers 80h to A8h without a gap, so the position is the byte less 80h: 82h picks index 2, 'e'.
  constexpr std::string_view kLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?";
  if (byte >= 0x80 && byte < 0x80 + kLetters.size()) return kLetters[byte - 0x80];
  switch (byte) {
    case 0xB3: case 0xBA: return '|';
    case 0xC4: case 0xCD: return '-';
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
    case 0xFE: return '#';
    case 0xFF: return ' ';
    default: break;
  }
  // The straight lines and the solid block inside or beside this range have returned above, so
  // only joints are left.
  if (byte >= 0xB4 && byte <= 0xDA) return '+';  // corners, tees and crosses
  return '?';
}

// Only the first `length` bytes belong to the glyph.
struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t length = 0;
};

// Byte 82h is U+00E9 and becomes C3 A9; byte C4h is U+2500 and becomes E2 94 80.
constexpr Glyph utf8_of(char32_t cp) {
  Glyph g;
  if (cp < 0x80) {
    g.bytes[0] = static_cast<char>(cp);
    g.length = 1;
  } else if (cp < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    g.length = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    g.length = 3;
  }
  return g;
}

constexpr std::array<Glyph, 256> make_utf8_table() {
  std::array<Glyph, 256> table{};
  // The counter is an int because an 8-bit one would wrap before reaching 256.
  for (int b = 0; b < 256; ++b) table[b] = utf8_of(code_point_of(static_cast<std::uint8_t>(b)));
  return table;
}

constexpr std::array<Glyph, 256> make_ascii_table() {
  std::array<Glyph, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b].bytes[0] = ascii_stand_in(static_cast<std::uint8_t>(b));
    table[b].length = 1;
  }
  return table;
}

constexpr std::array<Glyph, 256> kUtf8Glyphs = make_utf8_table();
constexpr std::array<Glyph, 256> kAsciiGlyphs = make_ascii_table();

}  // namespace

char32_t cp437_code_point(std::uint8_t byte) { return code_point_of(byte); }

// The view points into a static table, so it stays valid for the whole run.
std::string_view cp437_glyph(std::uint8_t byte, Charset charset) {
  const Glyph& g = charset == Charset::Utf8 ? kUtf8Glyphs[byte] : kAsciiGlyphs[byte];
  return {g.bytes.data(), g.length};
}

// Below 80h the code is the byte itself, so the pictures of the control range are not found:
// U+263A gives nothing, although byte 01h shows it.
std::optional<std::uint8_t> cp437_from_code_point(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code_point) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::string text_in_charset(std::string_view utf8_text, Charset charset) {
  if (charset == Charset::Utf8) return std::string(utf8_text);
  std::string ascii;
  ascii.reserve(utf8_text.size());
  for (std::size_t at = 0; at < utf8_text.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8_text[at]);
    // Newlines and other control codes must pass here; the search below knows those bytes only by
    // their pictures and would give '?'.
    if (lead < 0x80) {
      ascii.push_back(static_cast<char>(lead));
      ++at;
      continue;
    }
    // The character's length by its lead byte; a byte that leads nothing stands alone.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Keeps the lead byte's payload bits; for C3 A9 that is 3, and the loop makes it (3 << 6) |
    // 29h = E9h.
    char32_t code_point = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    bool whole = length > 1 && at + length <= utf8_text.size();
    for (std::size_t i = 1; whole && i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(utf8_text[at + i]);
      whole = (next & 0xC0) == 0x80;
      code_point = (code_point << 6) | (next & 0x3Fu);
    }
    char stand_in = '?';
    for (int byte = 0; whole && byte < 256; ++byte) {
      if (code_point_of(static_cast<std::uint8_t>(byte)) == code_point) {
        stand_in = ascii_stand_in(static_cast<std::uint8_t>(byte));
        break;
      }
    }
    ascii.push_back(stand_in);
    // A malformed sequence costs one byte, so what follows is still read: E2h before a final 'A'
    // gives "?A". A well-formed character the code page lacks gives a single '?'.
    at += whole ? length : 1;
  }
  return ascii;
}

}  // namespace bingo::platform
