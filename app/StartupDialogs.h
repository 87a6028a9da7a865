#pragma once

#include <QObject>

#include <memory>

class TChromium;
class TForm1;
class TOKHelpBottomDlg;
class TPasswordDlg;
class TProgressDlg;
class TTreeForm1;

// The dialogs that live, hidden, for the rest of the run: the authentication dialog, the
// download progress dialog, the bookmark editor and the download-complete dialog, made in
// this order. Nothing shows them (downloads and the editing command make their own), so
// they are made once the start page has loaded, failed or been given some seconds: made
// before, their first text layout and font look-up held up the first page by 30-60 ms.
// Outlives no main window: make it after the window and let it go before.
class StartupDialogs : public QObject
{
    Q_OBJECT
public:
    // startView: the view whose first page they wait for.
    StartupDialogs(TForm1 *mainWindow, TChromium *startView);
    ~StartupDialogs() override;

    bool created() const { return m_passwordDlg != nullptr; }
    // Makes them now, if not yet made.
    void create();

private:
    TForm1 *m_mainWindow;
    std::unique_ptr<TPasswordDlg> m_passwordDlg;
    std::unique_ptr<TProgressDlg> m_progressDlg;
    std::unique_ptr<TTreeForm1> m_treeForm1;
    std::unique_ptr<TOKHelpBottomDlg> m_okHelpBottomDlg;
};
