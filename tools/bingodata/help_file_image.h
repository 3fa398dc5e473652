#pragma once
// Help pages as whole images, and the help file they make: N, the page table, then one
// packed page per topic in topic order. A topic without a page of its own points at
// topic 0's page, which is what the viewer shows for it anyway.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/help_page.h"

namespace bingo::bingodata {

struct HelpPageImage {
  std::int32_t topic = 0;
  tui::HelpPageHeader header;  // line_count and the stream lengths follow from the cells
  std::string characters;      // line_count x width cells, line by line
  std::string attributes;
};

// The page's header and packed streams. False when the page overruns the viewer's buffers.
bool encode_page(const HelpPageImage& page, std::string& bytes, std::string& error);
// Pages in any order, topics 0 to 32767, topic 0 required, each topic once.
bool write_help_file(const std::vector<HelpPageImage>& pages, std::string& bytes, std::string& error);
// The pages of a help file, topic 0 and every topic with a page of its own. False with a
// message naming the topic for a damaged file.
bool read_help_file(std::string_view bytes, std::vector<HelpPageImage>& pages, std::string& error);
// One page at offset 0 (a per-topic file) or at `at`.
bool read_page(std::string_view bytes, std::uint32_t at, HelpPageImage& page, std::string& error);

}  // namespace bingo::bingodata
