/*
 * Picks the language from the arguments first, the environment second and a fixed default last,
 * and strips the same option from the arguments.
 */
#include "app/Language.h"

namespace {
const QLatin1String Option("--lang");
const QLatin1String OptionWithValue("--lang=");
}

Language chosenLanguage(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // "--lang=en", or "--lang en" as --help shows it.
    for (qsizetype i = arguments.size() - 1; i >= 0; --i) {
        QString asked;
        if (arguments.at(i).startsWith(OptionWithValue))
            asked = arguments.at(i).mid(OptionWithValue.size());
        else if (arguments.at(i) == Option && i + 1 < arguments.size())
            asked = arguments.at(i + 1);
        else
            continue;
        // Another value, as in "--lang=fr", settles nothing and the search moves on to earlier
        // arguments.
        if (asked == QLatin1String("en"))
            return Language::English;
        if (asked == QLatin1String("ja"))
            return Language::Japanese;
    }
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QLatin1String(name));
        // The first non-empty variable decides alone: LANGUAGE=de with LANG=en_US gives Japanese.
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("en")) ? Language::English : Language::Japanese;
    }
    return Language::Japanese;
}

QStringList withoutLanguageOption(const QStringList &arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // With "--lang" as the last argument the extra step only ends the loop.
        if (arguments.at(i) == Option)
            ++i; // and its value
        else if (!arguments.at(i).startsWith(OptionWithValue))
            rest.append(arguments.at(i));
    }
    return rest;
}
