#pragma once

#include <QString>

// Which local files may be opened by name (the command line, a later start, a typed
// "file:" address): an existing ".htm" or ".html" file, named by its path (one pair of
// enclosing double quotes removed, a relative name taken from the current folder) or by a
// "file:" address. Answers its absolute path, or nothing.
QString localPagePath(const QString &name);

// The text without one pair of enclosing double quotes, a doubled quote inside standing
// for one; unchanged when it is not enclosed in quotes.
QString dequoted(const QString &text);
