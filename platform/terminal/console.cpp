#include "platform/terminal/console.h"

namespace bingo::platform {

Key Console::wait_key() {
  present();
  Key key = next_key();
  if (key.is_scan(scan::Insert)) insert_on_ = !insert_on_;
  return key;
}

}  // namespace bingo::platform
