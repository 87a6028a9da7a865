// Find in page: the find bar below the tabs follows the selected tab.
#include "app/MainUnit.h"

#include "browsing/FindBar.h"

#include <QTabBar>

void TForm1::FindAction1Execute(QObject *)
{
    if (TChromium *view = GetChromium(TabSet1->currentIndex())) {
        m_findBar->setPage(view->Browser());
        m_findBar->openBar();
    }
}

void TForm1::findAgain(bool backward)
{
    if (TChromium *view = GetChromium(TabSet1->currentIndex())) {
        m_findBar->setPage(view->Browser());
        m_findBar->find(backward);
    }
}
