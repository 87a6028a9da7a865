#pragma once

#include <QString>

// What the preferences dialog sets, stored beside the window's values in the settings
// store. A value that is missing or not of its type keeps its default, which is how the
// program behaved before it could be chosen.
namespace Preferences {

enum class Start { HomePage = 0, LastTabs = 1 };

struct Values
{
    QString homePage;       // the stored home page (DefaultURL); empty without one
    QString searchEngine;   // SearchEngines: "%s" for the words; always usable
    Start start = Start::HomePage;
    QString downloadFolder; // empty: the user's download folder
    bool askWhereToSave = true;
    bool operator==(const Values &) const = default;
};

Values read();
// Writes what differs from before (so a home page never set stays unset) and waits; false
// with the reason when it could not be stored.
bool write(const Values &before, const Values &values, QString *error);

} // namespace Preferences
