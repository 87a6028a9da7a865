#include "app/StartupDialogs.h"

#include "app/AfterStartPage.h"
#include "app/MainUnit.h"
#include "bookmarks/TreeEditForm.h"
#include "dialogs/TPasswordDlg.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"

namespace {
// A start page that never ends its load (a server that does not answer) does not keep
// them back for longer.
constexpr int LatestMs = 5000;
} // namespace

StartupDialogs::StartupDialogs(TForm1 *mainWindow, TChromium *startView) : m_mainWindow(mainWindow)
{
    whenStartPageIsIn(startView, this, LatestMs, [this] { create(); });
}

StartupDialogs::~StartupDialogs()
{
    // The reverse of their making, as they were before; the editor before its owner.
    m_okHelpBottomDlg.reset();
    m_treeForm1.reset();
    m_progressDlg.reset();
    m_passwordDlg.reset();
}

void StartupDialogs::create()
{
    if (created())
        return;
    m_passwordDlg = std::make_unique<TPasswordDlg>();
    m_progressDlg = std::make_unique<TProgressDlg>();
    m_treeForm1 = std::make_unique<TTreeForm1>(m_mainWindow); // the editing command opens a fresh one
    m_okHelpBottomDlg = std::make_unique<TOKHelpBottomDlg>();
}
