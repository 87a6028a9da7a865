#pragma once

class QString;
class QWidget;

// Tells the user that the file at path could not be downloaded, and why (modal).
void showDownloadFailure(QWidget *owner, const QString &path, const QString &reason);

// Opens a downloaded file with the desktop's program for it; says so (modal) when the file
// is gone or no program opens it.
void openDownloadedFile(QWidget *owner, const QString &path);
