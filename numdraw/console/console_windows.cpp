/*
 * Opens a console window from its layout, joining the two colours into the single attribute that
 * the window kit takes.
 */
#include "numdraw/console/console_windows.h"

#include "dossvc/attributes.h"

namespace bingo::numdraw {

void open_console_window(Night& night, const WindowLayout& window) {
  night.kit.open_window(window.top, window.left, window.rows, window.columns,
                        dossvc::make_attribute(window.foreground, window.background), window.frame, window.shadow,
                        window.opening);
}

}  // namespace bingo::numdraw
