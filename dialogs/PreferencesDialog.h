#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "設定": the home page, the search engine (a well-known one or an address of one's own
// with "%s"), what a start opens, where downloads go, the bookmarks' import and export,
// and the way to the clearing of the history. It only shows and checks the values: who
// opens it stores them once it is accepted, and does what its buttons ask.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget *owner);

    QString homePage() const;
    void setHomePage(const QString &address);
    // SearchEngines: "%s" where the words go.
    QString searchEngine() const;
    void setSearchEngine(const QString &engine);
    bool startWithLastTabs() const;
    void setStartWithLastTabs(bool lastTabs);
    // Empty: the user's download folder.
    QString downloadFolder() const;
    void setDownloadFolder(const QString &folder);
    bool askWhereToSave() const;
    void setAskWhereToSave(bool ask);

    // An import or export is under way (its buttons wait), or has ended with this message.
    void showTransferRunning();
    void showTransferResult(bool ok, const QString &message);

    // Answers instead of the file dialogs (tests): the file to import (save false) or to
    // export to (save true), empty for a cancel. An empty function brings the dialogs back.
    using FileChooser = std::function<QString(bool save)>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    void accept() override;

signals:
    void importRequested(const QString &path);
    void exportRequested(const QString &path);
    void clearHistoryRequested();

private:
    QString chosenFile(bool save);
    // Why the values cannot be taken, for the dialog to say; empty when they can.
    QString problem() const;

    QLineEdit *m_homePage;
    QComboBox *m_engines;
    QLineEdit *m_ownEngine;
    QRadioButton *m_startHome;
    QRadioButton *m_startLastTabs;
    QLineEdit *m_downloadFolder;
    QCheckBox *m_askWhere;
    QPushButton *m_import;
    QPushButton *m_export;
    QLabel *m_transfer;
    QLabel *m_problem;
    FileChooser m_fileChooser;
};
