/*
 * Turns the called numbers into text and back. The writer prints the count and then the entries
 * from 1 up; the reader takes the same items in order through one ItemReader, checks each as it
 * comes and returns at the first failure, with the entries accepted so far still in the result.
 */
#include "gamefiles/called_numbers_file.h"

#include <array>

#include "gamefiles/item_reader.h"
#include "gamefiles/text_forms.h"

namespace bingo::gamefiles {

std::string write_called_numbers(const CalledNumbers& called) {
  std::string bytes = printed_integer(called.count) + "\r\n";
  for (int i = 1; i <= called.count && i <= kBingoNumbers; ++i) bytes += printed_integer(called.numbers[i]);
  return bytes;
}

CalledNumbersRead read_called_numbers(std::string_view bytes, CalledReading reading) {
  CalledNumbersRead out;
  ItemReader reader(bytes);
  std::int32_t count = 0;
  out.status = reader.integer_item(count, 0, kBingoNumbers, "the count of called numbers");
  if (!out.status.ok()) return out;
  out.called.count = static_cast<std::int16_t>(count);
  // The status is ok here although the numbers were not read, so only the count holds file data.
  if (count == kBingoNumbers && reading == CalledReading::BeforeDraw) return out;
  // Indexed by the number itself, so slot 0 stays unused; the 1 to 75 check keeps the index
  // inside.
  std::array<bool, kBingoNumbers + 1> seen{};
  for (int i = 1; i <= count; ++i) {
    std::int32_t number = 0;
    out.status = reader.integer_item(number, 1, kBingoNumbers, "called number " + std::to_string(i));
    if (!out.status.ok()) return out;
    if (seen[number]) {
      out.status = read_failure(FileProblem::Repeated, "calls " + std::to_string(number) + " twice");
      return out;
    }
    seen[number] = true;
    out.called.numbers[i] = static_cast<std::int16_t>(number);
  }
  return out;
}

}  // namespace bingo::gamefiles
