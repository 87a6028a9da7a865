#pragma once

class QString;
class QWidget;

// Tells the user that the file at path could not be downloaded, and why (modal).
void showDownloadFailure(QWidget *owner, const QString &path, const QString &reason);
