/*
 * Builds each escape sequence as a fresh string from its arguments alone. Nothing is written or
 * remembered here, so the caller has to pass in the cursor position and pen the terminal has at
 * that moment. Colours arrive as PC attribute bytes; small helpers split them into foreground,
 * background and blink, and turn each part into SGR parameters. These are joined either as a
 * complete pen after a reset or as just the difference between two pens.
 */
#include "platform/terminal/terminal_sequences.h"

#include <array>

namespace bingo::platform {

namespace {

// The VGA text palette, in PC colour order (6 is brown, not dark yellow).
constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// PC colours count blue, green, red from bit 0; ANSI counts red, green, blue.
constexpr int ansi_of(int pc_colour) {
  // Swaps bits 0 and 2 and keeps bit 1: PC 1 (blue) gives 4, PC 6 gives 3, and 7 stays 7.
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

int foreground(std::uint8_t attr) { return attr & 0x0F; }
// Bit 7 means blink, which leaves three bits for the background: 0x9F is background 1 with blink,
// not background 9.
int background(std::uint8_t attr) { return (attr >> 4) & 0x07; }
bool bright(std::uint8_t attr) { return (attr & 0x08) != 0; }
bool blinking(std::uint8_t attr) { return (attr & 0x80) != 0; }

void add_parameter(std::string& params, const std::string& p) {
  if (!params.empty()) params += ';';
  params += p;
}

std::string rgb(std::uint32_t colour) {
  return std::to_string((colour >> 16) & 0xFF) + ';' + std::to_string((colour >> 8) & 0xFF) + ';' +
         std::to_string(colour & 0xFF);
}

std::string foreground_parameter(std::uint8_t attr, ColourMode mode) {
  int fg = foreground(attr);
  switch (mode) {
    case ColourMode::TrueColour: return "38;2;" + rgb(kVgaPalette[fg]);
    // Brightness is dropped here; the callers add it as SGR 1.
    case ColourMode::LinuxConsole: return std::to_string(30 + ansi_of(fg & 7));
    case ColourMode::Ansi16: break;
  }
  // Reached by Ansi16 alone. Attribute 0x0E has foreground 14, so 90 + ansi_of(6) = 93.
  return std::to_string((fg & 8 ? 90 : 30) + ansi_of(fg & 7));
}

std::string background_parameter(std::uint8_t attr, ColourMode mode) {
  int bg = background(attr);
  if (mode == ColourMode::TrueColour) return "48;2;" + rgb(kVgaPalette[bg]);
  return std::to_string(40 + ansi_of(bg));
}

// The leading 0 clears whatever pen was set, so the result holds even when the old one is unknown,
// and bold and blink need naming only when wanted. Attribute 0x1F on the Linux console gives
// 0;1;37;44.
std::string full_attribute(std::uint8_t to, ColourMode mode) {
  std::string params = "0";
  if (mode == ColourMode::LinuxConsole && bright(to)) add_parameter(params, "1");
  add_parameter(params, foreground_parameter(to, mode));
  add_parameter(params, background_parameter(to, mode));
  if (blinking(to)) add_parameter(params, "5");
  return "\x1b[" + params + "m";
}

// Only start_line decides: 4 and up is shown as an underline, anything less as a full block.
bool underline_shape(CursorShape shape) { return shape.start_line >= 4; }

// CSI n final, with n left out where it is 1 (every such sequence takes 1 for none).
std::string count_sequence(int count, char final_byte) {
  // The std::string must come first, because a literal plus a char would be pointer arithmetic.
  // Pass a count of 1 or more; 0 is sent as it stands.
  return count == 1 ? std::string("\x1b[") + final_byte
                    : "\x1b[" + std::to_string(count) + final_byte;
}

}  // namespace

std::string cursor_position_sequence(int row, int column) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string move_sequence(int from_row, int from_column, int row, int column) {
  if (from_row == row && from_column == column) return {};
  std::string cup = cursor_position_sequence(row, column);
  // CHA keeps the row, so it serves only when the row is unchanged, and a column of 0 (not known)
  // takes the full CUP.
  if (from_row != row || from_column == 0) return cup;
  std::string cha = "\x1b[" + std::to_string(column) + "G";
  // On a tie CHA wins: for row 5, column 1 both take 4 bytes. At row 1, column 1 CUP needs 3 bytes
  // against 4.
  return cup.size() < cha.size() ? cup : cha;
}

std::string cursor_shape_sequence(CursorShape shape, ColourMode mode) {
  // The Linux console does not parse DECSCUSR and would print its final byte; it
  // takes CSI ? n c instead (2 underline, 6 full block).
  if (mode == ColourMode::LinuxConsole) return underline_shape(shape) ? "\x1b[?2c" : "\x1b[?6c";
  return underline_shape(shape) ? "\x1b[4 q" : "\x1b[2 q";
}

std::string default_cursor_shape_sequence(ColourMode mode) {
  return mode == ColourMode::LinuxConsole ? "\x1b[?0c" : "\x1b[0 q";
}

std::string cursor_visibility_sequence(bool visible) { return visible ? "\x1b[?25h" : "\x1b[?25l"; }

std::string attribute_sequence(std::optional<std::uint8_t> from, std::uint8_t to, ColourMode mode) {
  if (from && *from == to) return {};
  // Blink and bold have no "off" that every terminal knows (SGR 25 and 22 are not
  // universal), so losing either resets and sets the colours again.
  if (!from || (blinking(*from) && !blinking(to)) ||
      (mode == ColourMode::LinuxConsole && bright(*from) && !bright(to))) {
    return full_attribute(to, mode);
  }
  // The bytes differ here and neither blink nor console bold is being lost, so at least one
  // parameter is added below. That matters, since an empty list would send a plain SGR, which
  // resets the pen.
  std::string params;
  if (mode == ColourMode::LinuxConsole) {
    if (bright(to) && !bright(*from)) add_parameter(params, "1");
    // Only the low three bits count, as brightness went out as bold above: 0x07 to 0x0F sends just
    // 1, where Ansi16 sends 97.
    if ((foreground(to) & 7) != (foreground(*from) & 7)) {
      add_parameter(params, foreground_parameter(to, mode));
    }
  } else if (foreground(to) != foreground(*from)) {
    add_parameter(params, foreground_parameter(to, mode));
  }
  if (background(to) != background(*from)) add_parameter(params, background_parameter(to, mode));
  if (blinking(to) && !blinking(*from)) add_parameter(params, "5");
  return "\x1b[" + params + "m";
}

std::string attribute_reset_sequence() { return "\x1b[0m"; }

std::string erase_characters_sequence(int count) { return count_sequence(count, 'X'); }

std::string erase_line_sequence() { return "\x1b[K"; }

std::string clear_screen_sequence() { return "\x1b[H\x1b[2J"; }

std::string repeat_sequence(int count) { return count_sequence(count, 'b'); }

// The order matters: setting the margins homes the cursor, so the move to the top row must follow,
// and lines are deleted or inserted from the cursor's row down to the bottom margin. Rows 2 to 24
// up by one send 2;24r, 2H, M and r, each after its CSI.
std::string scroll_rows_sequence(int top, int bottom, int count, bool up) {
  return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r" + cursor_position_sequence(top, 1) +
         count_sequence(count, up ? 'M' : 'L') + "\x1b[r";
}

}  // namespace bingo::platform
