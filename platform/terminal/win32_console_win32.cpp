#include "platform/terminal/win32_console.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/wide_text.h"

namespace bingo::platform {

namespace {

// The console a control handler restores. Windows calls the handler on a thread of its
// own and hands it nothing but the event, so the console it serves is process-wide
// state, set and cleared by the console's constructor and destructor (as the POSIX
// signal bridge keeps its one pointer).
std::atomic<Win32Console*> g_console_to_restore{nullptr};

// Ctrl+C, Ctrl+Break, the window closed, the user logging off or the machine shutting
// down: the console comes back as it was, and the next handler (Windows' own, which ends
// the process) does the rest.
BOOL WINAPI restore_on_control_event(DWORD /*event*/) {
  if (Win32Console* console = g_console_to_restore.load()) console->restore();
  return FALSE;
}

HANDLE handle(void* h) { return static_cast<HANDLE>(h); }

}  // namespace

Win32Console::Win32Console(void* input, void* output, MouseReports mouse)
    : input_(input), output_(output), mouse_(mouse) {
  DWORD mode = 0;
  saved_ = ::GetConsoleMode(handle(input_), &mode) != 0;
  saved_input_mode_ = mode;
  // Keys as records, Ctrl+C as the control event that ends the program (as ISIG keeps it
  // on Linux), resizes, and clicks when asked; no line editing, no echo, and no quick
  // edit, which would take the mouse for selecting text.
  DWORD input_mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  if (mouse_ == MouseReports::On) input_mode |= ENABLE_MOUSE_INPUT;
  ::SetConsoleMode(handle(input_), input_mode);
  screen_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE) screen_ = nullptr;
  if (screen_ != nullptr) ::SetConsoleActiveScreenBuffer(handle(screen_));
  g_console_to_restore.store(this);
  ::SetConsoleCtrlHandler(restore_on_control_event, TRUE);
}

Win32Console::~Win32Console() {
  restore();
  ::SetConsoleCtrlHandler(restore_on_control_event, FALSE);
  g_console_to_restore.store(nullptr);
  if (screen_ != nullptr) ::CloseHandle(handle(screen_));
}

void Win32Console::restore() noexcept {
  if (::InterlockedExchange(&restored_, 1) != 0) return;
  if (saved_) ::SetConsoleMode(handle(input_), saved_input_mode_);
  // The buffer the program was started from was never written: switching back shows it
  // as it was, with its own cursor.
  if (screen_ != nullptr) ::SetConsoleActiveScreenBuffer(handle(output_));
}

void Win32Console::present() {
  HANDLE screen = handle(screen_ != nullptr ? screen_ : output_);
  const VideoMemory& video = this->video();
  if (!shown_valid_ || video.cells() != shown_.cells()) {
    std::array<CHAR_INFO, kScreenCells> cells{};
    for (int i = 0; i < kScreenCells; ++i) {
      const ConsoleCell cell = console_cell(video.cells()[i]);
      cells[i].Char.UnicodeChar = static_cast<WCHAR>(cell.glyph);
      cells[i].Attributes = cell.attributes;
    }
    SMALL_RECT area{0, 0, kScreenColumns - 1, kScreenRows - 1};
    ::WriteConsoleOutputW(screen, cells.data(), COORD{kScreenColumns, kScreenRows}, COORD{0, 0}, &area);
  }
  if (!shown_valid_ || video.cursor_shape() != shown_.cursor_shape() ||
      video.cursor_visible() != shown_.cursor_visible()) {
    CONSOLE_CURSOR_INFO cursor{static_cast<DWORD>(console_cursor_percent(video.cursor_shape())),
                               video.cursor_visible() ? TRUE : FALSE};
    ::SetConsoleCursorInfo(screen, &cursor);
  }
  if (!shown_valid_ || video.cursor_row() != shown_.cursor_row() || video.cursor_column() != shown_.cursor_column()) {
    ::SetConsoleCursorPosition(screen, COORD{static_cast<SHORT>(video.cursor_column() - 1),
                                             static_cast<SHORT>(video.cursor_row() - 1)});
  }
  shown_ = video;
  shown_valid_ = true;
}

void Win32Console::read_records(bool wait) {
  std::array<INPUT_RECORD, 64> records{};
  DWORD count = 0;
  if (!wait) {
    if (!::GetNumberOfConsoleInputEvents(handle(input_), &count) || count == 0) return;
  }
  if (!::ReadConsoleInputW(handle(input_), records.data(), static_cast<DWORD>(records.size()), &count)) return;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const auto pc_key = pc_key_from_console(
          {key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
      if (!pc_key) continue;
      for (WORD n = 0; n < (key.wRepeatCount == 0 ? 1 : key.wRepeatCount); ++n) pending_.push_back(*pc_key);
    } else if (record.EventType == MOUSE_EVENT && mouse_ == MouseReports::On) {
      const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
      const auto event = pc_mouse_from_console(
          {mouse.dwMousePosition.X, mouse.dwMousePosition.Y, mouse.dwButtonState, mouse.dwEventFlags},
          held_buttons_);
      if (event) pending_.push_back(*event);
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      // The console may have redrawn or cut the buffer: the next present shows it whole.
      shown_valid_ = false;
    }
  }
}

bool Win32Console::key_waiting() {
  read_records(false);
  if (!shown_valid_) present();
  for (const Input& input : pending_) {
    if (is_key_or_click(input)) return true;
  }
  return false;
}

Input Win32Console::next_input() {
  present();
  while (pending_.empty()) {
    read_records(true);
    if (!shown_valid_) present();
  }
  Input input = pending_.front();
  pending_.pop_front();
  return input;
}

bool Win32Console::pause(std::chrono::milliseconds duration) {
  present();
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(duration.count() > 0 ? duration.count() : 0);
  while (!key_waiting()) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= end) return false;
    // The input handle is signalled while records wait; one that is no key is read and
    // dropped by key_waiting, and the wait goes on.
    ::WaitForSingleObject(handle(input_), static_cast<DWORD>(end - now));
  }
  return true;
}

void Win32Console::delay(std::chrono::milliseconds duration) {
  if (duration.count() > 0) ::Sleep(static_cast<DWORD>(duration.count()));
}

void Win32Console::sound(Sound sound) {
  // The PC speaker's beep; the clicks and sweeps stay silent, as on a terminal.
  if (sound == Sound::Beep) ::MessageBeep(0xFFFFFFFF);
}

void Win32Console::stop_program(std::string_view message) {
  present();
  restore();
  const std::wstring line = wide_text(std::string(message) + "\r\n");
  DWORD written = 0;
  HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (!::WriteConsoleW(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) {
    const std::string bytes = std::string(message) + "\r\n";
    ::WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  std::exit(EXIT_FAILURE);
}

}  // namespace bingo::platform
