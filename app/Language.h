#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The language of the program's texts: Japanese, its own, unless the desktop speaks
// English or the command line asks for English.
enum class Language { Japanese, English };

// "--lang=en" or "--lang=ja" (also "--lang en"; the last one counts); else English when the first of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set begins with "en"; else Japanese.
Language chosenLanguage(const QStringList &arguments, const QProcessEnvironment &environment);

// The arguments without the language option, which names no address.
QStringList withoutLanguageOption(const QStringList &arguments);
