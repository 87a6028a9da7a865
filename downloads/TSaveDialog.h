#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The save-file dialog of downloads: no filter, no default extension; Qt's own question
// before an existing file is replaced. One object is reused; each Execute shows a dialog
// of its own.
class TSaveDialog : public QObject
{
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget *owner);

    // In: the path proposed to the user; out, after a confirmed Execute: the chosen path.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }

    // Modal; false when the user cancels.
    bool Execute();
    // The folder of the last file chosen in this run; empty before the first.
    QString lastFolder() const { return m_lastFolder; }

    // Answers instead of the dialog (tests): given the proposed path, the chosen path or
    // nothing for a cancel. An empty function brings the dialog back.
    using Chooser = std::function<std::optional<QString>(const QString &proposed)>;
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    std::optional<QString> runDialog(const QString &proposed);

    QWidget *m_owner = nullptr;
    QString m_fileName;
    QString m_lastFolder;
    Chooser m_chooser;
};
