#pragma once

#include <QString>
#include <QStringList>

// The start address after the command line: only the last argument counts. A text that
// begins with "http" is loaded as it stands; otherwise it names an existing ".htm" or
// ".html" file (one pair of enclosing double quotes removed, a relative name taken from
// the current folder), whose path becomes the start address. Anything else leaves the
// start address as it was.
QString startAddressFromCommandLine(const QStringList &arguments, const QString &startAddress);

// The text without one pair of enclosing double quotes, a doubled quote inside standing
// for one; unchanged when it is not enclosed in quotes.
QString dequoted(const QString &text);
