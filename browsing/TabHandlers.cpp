// The tab model: one view in TabControlList and one record on the tab item per position.
#include "app/MainUnit.h"

#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "resources/ImageList.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QTabBar>
#include <QWebEngineHistory>

// Inserts the view only; the caller adds the tab item at the same position, as
// openTabRightOfSelected() does, or views and records no longer match. An index out of range is
// clamped: with 3 views, 7 becomes 3.
int TForm1::CreateChromium(int Index)
{
    auto *view = new TChromium(m_profile, m_viewArea);
    const int position = qBound(0, Index, int(TabControlList.size()));
    TabControlList.insert(position, view);
    // The views share one grid cell, so TabSet1Change() picks the visible page by showing one and
    // hiding the rest.
    static_cast<QGridLayout *>(m_viewArea->layout())->addWidget(view, 0, 0);
    view->show();

    // FreeChromium() cuts these connections in one call, by sender and receiver, so a signal added
    // here needs no line there.
    connect(view, &TChromium::OnLoadError, this, &TForm1::Chromium1LoadError);
    connect(view, &TChromium::OnLoadEnd, this, &TForm1::Chromium1LoadEnd);
    connect(view, &TChromium::OnLoadStart, this, &TForm1::Chromium1LoadStart);
    connect(view, &TChromium::OnTitleChange, this, &TForm1::Chromium1TitleChange);
    connect(view, &TChromium::OnStatusMessage, this, &TForm1::Chromium1StatusMessage);
    connect(view, &TChromium::OnAddressChange, this, &TForm1::Chromium1AddressChange);
    connect(view, &TChromium::OnBeforeBrowse, this, &TForm1::Chromium1BeforeBrowse);
    connect(view, &TChromium::OnBeforePopup, this, &TForm1::Chromium1BeforePopup);
    connect(view, &TChromium::OnAuthCredentials, this, &TForm1::Chromium1AuthCredentials);
    connect(view, &TChromium::OnGetDownloadHandler, this, &TForm1::Chromium1GetDownloadHandler);
    return position;
}

// Takes the view out of the list at once, while the object itself lives on until the event loop
// deletes it. The record and the tab item are left to the caller.
void TForm1::FreeChromium(int Index)
{
    if (Index < 0 || Index >= TabControlList.size())
        return;
    if (TChromium *view = TabControlList.at(Index)) {
        // The view may be the sender of the event being handled: it goes once that is over,
        // and reports nothing more.
        disconnect(view, nullptr, this, nullptr);
        view->hide();
        view->deleteLater();
    }
    TabControlList.removeAt(Index);
}

TChromium *TForm1::GetChromium(int cnt) const
{
    return cnt >= 0 && cnt < TabControlList.size() ? TabControlList.at(cnt) : nullptr;
}

// The tab holds a plain pointer, and TabCloseAction1Execute() deletes the record. Null for a
// position outside the strip or a tab without a record.
TTabObject *TForm1::tabObject(int position) const
{
    if (position < 0 || position >= TabSet1->count())
        return nullptr;
    return TabSet1->tabData(position).value<TTabObject *>();
}

QString TForm1::tabCaption(int position) const
{
    // "&" is doubled on the tab so that it shows rather than marking an access key.
    return TabSet1->tabText(position).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// tabCaption() undoes this: "A & B" is stored as "A && B" and read back as "A & B".
void TForm1::setTabCaption(int position, const QString &caption)
{
    TabSet1->setTabText(position, QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// -1 for a view not in the list, such as one FreeChromium() took out; GetChromium() and
// tabObject() answer null for that position.
int TForm1::tabPositionOf(const TChromium *view) const
{
    return TabControlList.indexOf(view);
}

void TForm1::refreshTabIcons()
{
    // A tab shows the picture at its own position: tabs after the last picture show none.
    for (int i = 0; i < TabSet1->count(); ++i)
        TabSet1->setTabIcon(i, i < ImageList3->count() ? QIcon(ImageList3->picture(i)) : QIcon());
}

void TForm1::insertTabItem(int position, const QString &caption, TTabObject *record)
{
    // QTabBar may emit currentChanged from within insertTab(), before the record is attached; the
    // flag marks that stretch.
    m_tabStripBusy = true;
    TabSet1->insertTab(position, QString());
    setTabCaption(position, caption);
    TabSet1->setTabData(position, QVariant::fromValue(record));
    m_tabStripBusy = false;
    refreshTabIcons();
}

void TForm1::refreshBackForward(QWebEnginePage *browser)
{
    BackAction1->setEnabled(browser && browser->history()->canGoBack());
    ForwardAction1->setEnabled(browser && browser->history()->canGoForward());
}

void TForm1::setAddressBarText(const QString &text)
{
    Edit1->setEditText(text);
}

void TForm1::AddTabAction1Execute(QObject *)
{
    // No stored home page and an empty one both lead to the default address.
    QString home = readStoredHomePage().value_or(QString());
    if (home.isEmpty())
        home = FixedAddresses::DefaultStartURL;
    openTabRightOfSelected(home, nullptr);
}

void TForm1::openTabRightOfSelected(const QString &address, QWebEngineNewWindowRequest *popup)
{
    // With nothing selected, currentIndex() is -1 and the new tab goes to position 0.
    const int p = TabSet1->currentIndex() + 1;
    const int q = CreateChromium(p);
    TChromium *view = GetChromium(q);
    auto *record = new TTabObject;
    insertTabItem(p, QStringLiteral("New Page"), record);
    TabSet1->setCurrentIndex(q);
    record->URL = address;
    if (popup)
        view->openPopup(popup, address);
    else
        view->Load(address);
    TabCloseAction1->setEnabled(true);
}

void TForm1::TabCloseAction1Execute(QObject *)
{
    const int i = TabSet1->currentIndex();
    if (TabSet1->count() <= 1 || i < 0)
        return; // the last tab is never closed
    // View and record are looked up by position, so both go before removeTab() moves the later
    // tabs down by one.
    FreeChromium(i);
    delete tabObject(i);
    m_tabStripBusy = true;
    TabSet1->removeTab(i);
    m_tabStripBusy = false;
    refreshTabIcons();
    // After the removal, currentIndex() names the tab QTabBar chose in place of the closed one.
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->show();
    if (TabSet1->count() == 1)
        TabCloseAction1->setEnabled(false);
}

void TForm1::TabSet1Change(QObject *, int NewTab, bool &AllowChange)
{
    // The loop visits every view, so a NewTab without a view hides them all.
    for (int i = 0; i < TabControlList.size(); ++i) {
        TChromium *view = TabControlList.at(i);
        if (i == NewTab) {
            view->show();
            const TTabObject *record = tabObject(i);
            setAddressBarText(record ? record->URL : QString());
            refreshBackForward(view->Browser());
        } else {
            view->hide();
        }
    }
    AllowChange = true;
}
