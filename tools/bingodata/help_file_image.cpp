/*
 * Turns help pages held as cell images into the bytes of a help file, and back again. Writing
 * sorts the pages by topic, packs each with encode_page and builds the page table beside the body.
 * Reading checks the table first, then hands each offset to read_page, which unpacks one page into
 * separate character and attribute strings. Failures are reported as false with a message in
 * `error`.
 */
#include "tools/bingodata/help_file_image.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "dossvc/video.h"
#include "tools/bingodata/screen_packer.h"

namespace bingo::bingodata {

namespace {

// The low byte goes first and bits above 16 are dropped. A 32-bit offset therefore takes two
// calls: 0x12345 is put as 0x2345 and then 1, giving the bytes 45 23 01 00.
void put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Reads from the highest byte down, so the first byte ends up lowest. There is no range check
// here; callers must have checked the length.
std::uint32_t get(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + k]);
  return value;
}

}  // namespace

// The line count and stream lengths are worked out from the cells, whatever the caller's header
// says. `bytes` changes only on success.
bool encode_page(const HelpPageImage& page, std::string& bytes, std::string& error) {
  const std::size_t width = page.header.width;
  // The zero test has to come first, because the width divides in the later ones. The limit of 255
  // keeps the line count within its single byte.
  if (width == 0 || page.characters.size() != page.attributes.size() || page.characters.size() % width != 0 ||
      page.characters.size() / width > 255) {
    error = "topic " + std::to_string(page.topic) + ": the image is not whole lines of its width (at most 255)";
    return false;
  }
  const std::string attributes = pack_half(page.attributes, kAttributeRunMarker);
  const std::string characters = pack_half(page.characters, kCharacterRunMarker);
  tui::HelpPageHeader header = page.header;
  header.line_count = static_cast<std::uint8_t>(page.characters.size() / width);
  // Without the cap a stream of 65540 bytes would be cast to 4 and could pass for a small one in
  // the checks below.
  header.attribute_length = static_cast<std::uint16_t>(std::min<std::size_t>(attributes.size(), 0xFFFF));
  header.character_length = static_cast<std::uint16_t>(std::min<std::size_t>(characters.size(), 0xFFFF));
  if (attributes.size() + characters.size() > tui::kMaxPackedBytes || !tui::page_fits_buffers(header)) {
    error = "topic " + std::to_string(page.topic) + ": the page does not fit the viewer's buffers (" +
            std::to_string(attributes.size() + characters.size()) + " packed bytes of 9004, " +
            std::to_string(page.characters.size()) + " cells of 4502)";
    return false;
  }
  const auto head = tui::encode_page_header(header);
  // Attributes go before characters; read_page depends on this order when it unpacks.
  bytes.assign(head.begin(), head.end());
  bytes += attributes;
  bytes += characters;
  return true;
}

// The pages are only pointed at, not copied, so `pages` may come in any order. `bytes` is left
// alone until everything has succeeded.
bool write_help_file(const std::vector<HelpPageImage>& pages, std::string& bytes, std::string& error) {
  std::vector<const HelpPageImage*> by_topic;
  for (const HelpPageImage& page : pages) {
    if (page.topic < 0 || page.topic > 32767) {
      error = "topic " + std::to_string(page.topic) + " is outside 0 to 32767";
      return false;
    }
    if (static_cast<std::size_t>(page.topic) >= by_topic.size()) by_topic.resize(page.topic + 1, nullptr);
    if (by_topic[page.topic] != nullptr) {
      error = "topic " + std::to_string(page.topic) + " has two pages";
      return false;
    }
    by_topic[page.topic] = &page;
  }
  if (by_topic.empty() || by_topic[0] == nullptr) {
    error = "topic 0, the page for every topic without one, is missing";
    return false;
  }
  // N is the highest topic, not the number of pages. With pages for topics 0 and 3, N is 3 and the
  // table has four entries, where 1 and 2 repeat the offset of topic 0.
  const std::size_t highest = by_topic.size() - 1;
  std::string table;
  put16(table, static_cast<std::uint32_t>(highest));
  std::string body;
  // The offset of the entry after the last one is the end of the table, which is where the first
  // page begins.
  const std::uint32_t first = static_cast<std::uint32_t>(tui::page_table_entry_offset(static_cast<std::uint32_t>(highest) + 1));
  // Topic 0 must exist and is packed first, so its offset is known before the loop starts.
  std::uint32_t topic0_at = first;
  for (std::size_t topic = 0; topic <= highest; ++topic) {
    std::uint32_t at = topic0_at;
    if (by_topic[topic] != nullptr) {
      std::string page;
      if (!encode_page(*by_topic[topic], page, error)) return false;
      // Taken before the page is appended, while the body's size is still the page's start.
      at = first + static_cast<std::uint32_t>(body.size());
      body += page;
    }
    put16(table, at & 0xFFFF);
    put16(table, at >> 16);
  }
  bytes = table + body;
  return true;
}

// Set page.topic before the call: it is used here only to name the page in messages.
bool read_page(std::string_view bytes, std::uint32_t at, HelpPageImage& page, std::string& error) {
  const std::string where = "topic " + std::to_string(page.topic) + ": ";
  // The first test protects the second, since the unsigned subtraction would wrap for an offset
  // past the end.
  if (at > bytes.size() || bytes.size() - at < tui::kHelpHeaderSize) {
    error = where + "the page lies past the end of the file";
    return false;
  }
  std::array<std::uint8_t, tui::kHelpHeaderSize> head{};
  std::copy_n(bytes.begin() + at, head.size(), head.begin());
  page.header = tui::decode_page_header(head);
  // Checked before the image is allocated, so a damaged header cannot ask for more cells than the
  // viewer can hold.
  if (!tui::page_fits_buffers(page.header)) {
    error = where + "the page overruns the viewer's buffers or has no rows";
    return false;
  }
  const std::size_t packed = std::size_t{page.header.attribute_length} + page.header.character_length;
  if (bytes.size() - at - tui::kHelpHeaderSize < packed) {
    error = where + "the packed image runs past the end of the file";
    return false;
  }
  const std::size_t cells = std::size_t{page.header.line_count} * page.header.width;
  // The unpacker works on character and attribute pairs, as in text-mode video memory. Prefilling
  // means that a cell the streams leave unwritten stays a blank in the page's colour.
  std::vector<std::uint8_t> image(cells * 2);
  for (std::size_t k = 0; k < cells; ++k) {
    image[2 * k] = ' ';
    image[2 * k + 1] = page.header.colour;
  }
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at + tui::kHelpHeaderSize;
  if (!dossvc::unpack_screen(std::span(first, packed), 0, image, 0, page.header.attribute_length,
                             page.header.character_length)) {
    error = where + "a run record is broken, has a count of 0 or runs past the image";
    return false;
  }
  page.characters.resize(cells);
  page.attributes.resize(cells);
  for (std::size_t k = 0; k < cells; ++k) {
    page.characters[k] = static_cast<char>(image[2 * k]);
    page.attributes[k] = static_cast<char>(image[2 * k + 1]);
  }
  return true;
}

// When a page fails, the ones read before it stay in `pages`.
bool read_help_file(std::string_view bytes, std::vector<HelpPageImage>& pages, std::string& error) {
  pages.clear();
  if (bytes.size() < 2) {
    error = "the file is too short for its highest topic number";
    return false;
  }
  const std::uint32_t highest = get(bytes, 0, 2);
  // One check covers the whole table, so the entry reads below need none of their own.
  if (bytes.size() < tui::page_table_entry_offset(highest + 1)) {
    error = "the page table runs past the end of the file";
    return false;
  }
  const std::uint32_t topic0_at = get(bytes, tui::page_table_entry_offset(0), 4);
  for (std::uint32_t topic = 0; topic <= highest; ++topic) {
    const std::uint32_t at = get(bytes, tui::page_table_entry_offset(topic), 4);
    // Undoes the sharing done by write_help_file: an entry equal to topic 0's offset adds no page.
    if (topic > 0 && at == topic0_at) continue;  // no page of its own
    HelpPageImage page;
    page.topic = static_cast<std::int32_t>(topic);
    if (!read_page(bytes, at, page, error)) return false;
    pages.push_back(std::move(page));
  }
  return true;
}

}  // namespace bingo::bingodata
