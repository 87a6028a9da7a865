#pragma once

#include <QObject>

// The window's commands, each named as its action's objectName: first the system's command
// table, then the commands only keys run.
namespace CommandNames {
Q_NAMESPACE

enum class Command {
    // The system's command table (ActionManager1), in its order.
    ActionSukeGuai, ActionSuke1, ActionSuke2, ActionSuke3, About1, BackAction1,
    ForwardAction1, BrowseAction1, ReloadAction1, CancelAction1, setHomePageAction1,
    HomePageAction1, PreferenceAction1, AddTabAction1, TabCloseAction1, Action1,
    AddBookmarkAction1, BookmarkEditAction1, EditCut1, EditCopy1, EditPaste1, EditSelectAll1,
    EditDelete1, InnerPink, InnerWaterBlue, InnerDarkBlueStripe, InnerNone,
    // The commands beside it, which only keys run.
    ReopenTabAction1, SelectAddressAction1, NextTabAction1, PreviousTabAction1, TabAction1,
    TabAction2, TabAction3, TabAction4, TabAction5, TabAction6, TabAction7, TabAction8,
    LastTabAction1, HardReloadAction1, FindAction1, FindNextAction1, FindPreviousAction1,
    ZoomInAction1, ZoomOutAction1, ZoomResetAction1, FullScreenAction1, ExitFullScreenAction1,
    PrintAction1, DownloadsAction1, HistoryAction1, PreferencesDialogAction1,
};
Q_ENUM_NS(Command)

} // namespace CommandNames

using Command = CommandNames::Command;

constexpr int CommandCount = int(Command::PreferencesDialogAction1) + 1;
// The first command that is not of the system's table.
constexpr Command FirstKeyCommand = Command::ReopenTabAction1;

// The command's name, which is its action's objectName.
const char *commandName(Command command);
// The command to select the tab at position n (0 to 7) with Ctrl+1 ... Ctrl+8.
Command tabCommand(int n);
