#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The start address after the command line: only the last argument counts. A text that
// begins with "http" is loaded as it stands; otherwise it names an existing ".htm" or
// ".html" file (one pair of enclosing double quotes removed, a relative name taken from
// the current folder, a "file:" address taken as its local file), whose path becomes the
// start address. Anything else leaves the start address as it was.
QString startAddressFromCommandLine(const QStringList &arguments, const QString &startAddress);

// What the program prints instead of starting, for "--help" / "-h" and "--version" / "-v"
// (with the version given) anywhere on the command line (arguments with the program's
// name first); nothing for any other command line, whose options are left to Qt and the
// engine.
// helpEnd: what the help ends with (the key list).
std::optional<QString> commandLineReply(const QStringList &arguments, const QString &version,
                                        const QString &helpEnd = QString());
