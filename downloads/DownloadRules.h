#pragma once

#include <QString>
#include <functional>

// Rules of a download that need neither a window nor the engine.

// Sizes are signed 64-bit; every division rounds toward zero, so an unknown size (-1)
// counts as 0. Progress counts in units of 1000 bytes ("Kb"), the final size in 1024 ("KB").
int progressBarMaximum(qint64 contentLength);
int progressPosition(qint64 bytesWritten);
QString progressText(qint64 bytesWritten);
QString completedSizeText(qint64 size);

// A file name of the server's suggestion that is safe to propose in a folder of ours: its
// last path component only, without control characters; "download" when nothing is left.
QString safeDownloadFileName(const QString &suggested);
// The path the save dialog proposes: the safe name in the given folder.
QString proposedSavePath(const QString &suggested, const QString &folder);
// The user's download folder.
QString defaultDownloadFolder();
// Where the save dialog opens: the folder last used in this run while it is there, else
// the folder chosen in the preferences while it is there, else the user's download folder,
// made if it is not there yet (a dialog asked for a missing folder would open in the
// process's working folder).
QString saveFolder(const QString &lastFolder, const QString &chosenFolder = QString());

// Why a file cannot be saved at this path (its folder missing, not a folder, not
// writable; a folder of that name), or an empty text when nothing stands in the way.
QString saveTargetProblem(const QString &path);

// The file Qt WebEngine writes while a download runs; it is renamed to the target at
// completion.
QString partialFilePath(const QString &target);

// The first of "name (1).ext", "name (2).ext", ... beside path that isTaken says is free
// ("archive (1).tar.gz" keeps the double extension); path itself when it is free.
QString freeDownloadPath(const QString &path, const std::function<bool(const QString &)> &isTaken);

// The user's text for a reason the engine gives for interrupting a download
// (QWebEngineDownloadRequest::DownloadInterruptReason, Chromium's reason codes).
QString interruptReasonText(int reason);
