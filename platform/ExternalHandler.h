#pragma once

#include <QString>

// The desktop's program for addresses of a scheme the browser does not load itself
// (mailto:, another program's own scheme), as the desktop names it.
namespace ExternalHandler {

// The program's name from its desktop entry (xdg-mime's default for
// x-scheme-handler/<scheme>); empty when the desktop names none.
QString programFor(const QString &scheme);

} // namespace ExternalHandler
