#pragma once

// Whether the program has begun to close (a signal, the window's close): from then on no
// page may ask anything and nothing opens a dialog of its own. A new main window begins
// with it off.
namespace ProgramClosing {

void setClosing(bool closing);
bool isClosing();

} // namespace ProgramClosing
