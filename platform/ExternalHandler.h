#pragma once

#include <QString>
#include <optional>

// The desktop's program for addresses of a scheme the browser does not load itself
// (mailto:, another program's own scheme), as the desktop names it.
namespace ExternalHandler {

// The name, from its desktop entry, of the desktop's default program for a MIME type
// (xdg-mime's default); empty when the desktop names none, nothing when it cannot tell
// (no xdg-mime, or not this platform).
std::optional<QString> defaultProgram(const QString &mimeType);

// The program for addresses of the scheme (x-scheme-handler/<scheme>); empty when none.
QString programFor(const QString &scheme);

// Whether some program opens the file, as far as the desktop can tell: false only when
// it names none for the file's type.
bool canOpen(const QString &path);

} // namespace ExternalHandler
