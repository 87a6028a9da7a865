/*
 * Holds one process-wide flag that setClosing() writes and isClosing() reads.
 */
#include "platform/ProgramClosing.h"

namespace {
bool s_closing = false;
}

namespace ProgramClosing {

void setClosing(bool closing)
{
    s_closing = closing;
}

bool isClosing()
{
    return s_closing;
}

} // namespace ProgramClosing
