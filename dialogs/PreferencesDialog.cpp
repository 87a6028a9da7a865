/*
 * Builds the settings dialog in code and carries its values in and out through plain setters and
 * getters. The search engine has two controls, a list and an address field, but the field alone
 * holds the value; the list fills it. OK runs problem() over the values and closes the dialog only
 * when it returns an empty text. Import, export and clearing the history are passed on as signals,
 * and the receiver reports a transfer back through showTransferRunning and showTransferResult.
 */
#include "dialogs/PreferencesDialog.h"

#include "browsing/SearchEngines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the control with its own type, so that creating, naming and assigning fit in one
// expression.
template<typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PreferencesDialog1"));
    setWindowTitle(tr("設定"));
    auto *column = new QVBoxLayout(this);

    auto *pages = new QGroupBox(tr("ページ"), this);
    auto *pageForm = new QFormLayout(pages);
    m_homePage = named(new QLineEdit(pages), "HomePageEdit1");
    m_homePage->setPlaceholderText(tr("（なし: 検索エンジンのトップページ）"));
    pageForm->addRow(tr("ホームページ(&H):"), m_homePage);
    m_engines = named(new QComboBox(pages), "SearchEngineBox1");
    for (const SearchEngine &engine : SearchEngines::wellKnown())
        m_engines->addItem(engine.name, engine.address);
    // This entry has no address and is recognised by being last, here and in setSearchEngine, so
    // new engines must be added before it.
    m_engines->addItem(tr("アドレスを指定"));
    pageForm->addRow(tr("検索エンジン(&S):"), m_engines);
    m_ownEngine = named(new QLineEdit(pages), "SearchEngineEdit1");
    m_ownEngine->setPlaceholderText(QStringLiteral("https://example.com/search?q=%s"));
    m_ownEngine->setToolTip(tr("検索語が入るところに %s と書きます。"));
    pageForm->addRow(QString(), m_ownEngine);
    // Connected after the list is filled, so the index change caused by the first addItem does not
    // reach the address field. setSearchEngine at the end of the constructor brings the two in
    // line.
    connect(m_engines, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool own = index == m_engines->count() - 1;
        m_ownEngine->setEnabled(own);
        if (!own) {
            // searchEngine() reads this field, so choosing a listed engine has to write its
            // address here. Choosing the last entry leaves the text as a starting point for
            // editing.
            m_ownEngine->setText(m_engines->itemData(index).toString());
            // Shows the start of a long address instead of its end.
            m_ownEngine->setCursorPosition(0);
        }
    });
    column->addWidget(pages);

    auto *start = new QGroupBox(tr("起動時"), this);
    auto *startColumn = new QVBoxLayout(start);
    m_startHome = named(new QRadioButton(tr("ホームページを開く(&O)"), start), "StartHomePage1");
    m_startLastTabs = named(new QRadioButton(tr("前回開いていたタブを開く(&L)"), start), "StartLastTabs1");
    startColumn->addWidget(m_startHome);
    startColumn->addWidget(m_startLastTabs);
    column->addWidget(start);

    auto *downloads = new QGroupBox(tr("ダウンロード"), this);
    auto *downloadForm = new QFormLayout(downloads);
    auto *folderRow = new QHBoxLayout;
    m_downloadFolder = named(new QLineEdit(downloads), "DownloadFolderEdit1");
    m_downloadFolder->setPlaceholderText(tr("（なし: ダウンロードフォルダー）"));
    auto *browse = named(new QPushButton(tr("参照(&B)..."), downloads), "DownloadFolderButton1");
    folderRow->addWidget(m_downloadFolder, 1);
    folderRow->addWidget(browse);
    // A row of a layout gets no label with a buddy of its own: the mnemonic needs one.
    auto *folderLabel = new QLabel(tr("保存先(&F):"), downloads);
    folderLabel->setBuddy(m_downloadFolder);
    downloadForm->addRow(folderLabel, folderRow);
    m_askWhere = named(new QCheckBox(tr("ファイルごとに保存先を確認する(&A)"), downloads), "AskWhereToSave1");
    downloadForm->addRow(m_askWhere);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString from = m_downloadFolder->text().isEmpty() ? QDir::homePath() : m_downloadFolder->text();
        const QString folder = QFileDialog::getExistingDirectory(this, tr("ダウンロードの保存先"), from);
        // A cancelled dialog returns an empty string and must not wipe the folder already entered.
        // Qt returns paths with "/", which the field shows in the platform's form.
        if (!folder.isEmpty())
            m_downloadFolder->setText(QDir::toNativeSeparators(folder));
    });
    column->addWidget(downloads);

    auto *bookmarks = new QGroupBox(tr("ブックマーク"), this);
    auto *bookmarkColumn = new QVBoxLayout(bookmarks);
    auto *bookmarkRow = new QHBoxLayout;
    m_import = named(new QPushButton(tr("HTML ファイルからインポート(&I)..."), bookmarks), "ImportBookmarks1");
    m_export = named(new QPushButton(tr("HTML ファイルへエクスポート(&E)..."), bookmarks), "ExportBookmarks1");
    bookmarkRow->addWidget(m_import);
    bookmarkRow->addWidget(m_export);
    bookmarkRow->addStretch(1);
    bookmarkColumn->addLayout(bookmarkRow);
    m_transfer = named(new QLabel(bookmarks), "BookmarkTransferText1");
    m_transfer->setWordWrap(true);
    m_transfer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for what an import says, kept from the start: a dialog that grows under the
    // pointer moves its buttons, and a top-level layout does not grow for a wrapped label.
    m_transfer->ensurePolished(); // the style sheet's font
    // Three text lines in the label's final font, which is why the style is applied first.
    m_transfer->setMinimumHeight(m_transfer->fontMetrics().lineSpacing() * 3);
    bookmarkColumn->addWidget(m_transfer);
    // The dialog does not open the file itself; it emits the path, and a cancelled choice emits
    // nothing.
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (const QString path = chosenFile(false); !path.isEmpty())
            emit importRequested(path);
    });
    connect(m_export, &QPushButton::clicked, this, [this] {
        if (const QString path = chosenFile(true); !path.isEmpty())
            emit exportRequested(path);
    });
    column->addWidget(bookmarks);

    auto *history = new QGroupBox(tr("閲覧履歴"), this);
    auto *historyRow = new QHBoxLayout(history);
    auto *clear = named(new QPushButton(tr("閲覧履歴を消去(&C)..."), history), "ClearHistory1");
    historyRow->addWidget(clear);
    historyRow->addStretch(1);
    connect(clear, &QPushButton::clicked, this, &PreferencesDialog::clearHistoryRequested);
    column->addWidget(history);

    m_problem = named(new QLabel(this), "PreferencesProblem1");
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Takes no space until accept() has something to say.
    m_problem->hide();
    column->addWidget(m_problem);
    auto *buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                          "PreferencesButtons1");
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    column->addWidget(buttons);
    // Goes to the override below, so OK is checked before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Starting values, set last because the setters need their controls to exist. An owner's later
    // calls replace them.
    setSearchEngine(SearchEngines::defaultEngine());
    setStartWithLastTabs(false);
    setAskWhereToSave(true);
    setMinimumWidth(480);
}

QString PreferencesDialog::homePage() const
{
    return m_homePage->text().trimmed();
}

void PreferencesDialog::setHomePage(const QString &address)
{
    m_homePage->setText(address);
}

QString PreferencesDialog::searchEngine() const
{
    // Right for listed and own engines alike, since the field carries the address in both cases.
    // Blanks around a pasted address are dropped.
    return m_ownEngine->text().trimmed();
}

// An address found in the list selects its entry; any other, say with five engines listed, selects
// index 5, the last. The field and its enabled state are set here as well because
// currentIndexChanged stays silent when the index does not change, as when one own address
// replaces another.
void PreferencesDialog::setSearchEngine(const QString &engine)
{
    const int known = m_engines->findData(engine);
    m_engines->setCurrentIndex(known >= 0 ? known : m_engines->count() - 1);
    m_ownEngine->setText(engine);
    m_ownEngine->setCursorPosition(0);
    m_ownEngine->setEnabled(known < 0);
}

bool PreferencesDialog::startWithLastTabs() const
{
    return m_startLastTabs->isChecked();
}

// The two radio buttons exclude each other through their common parent. Checking one clears the
// other, whereas unchecking the checked one would have no effect, so the button to check is
// chosen.
void PreferencesDialog::setStartWithLastTabs(bool lastTabs)
{
    (lastTabs ? m_startLastTabs : m_startHome)->setChecked(true);
}

QString PreferencesDialog::downloadFolder() const
{
    return m_downloadFolder->text().trimmed();
}

void PreferencesDialog::setDownloadFolder(const QString &folder)
{
    m_downloadFolder->setText(folder);
}

bool PreferencesDialog::askWhereToSave() const
{
    return m_askWhere->isChecked();
}

void PreferencesDialog::setAskWhereToSave(bool ask)
{
    m_askWhere->setChecked(ask);
}

void PreferencesDialog::showTransferRunning()
{
    m_import->setEnabled(false);
    m_transfer->setText(tr("ブックマークを読み込んでいます..."));
    // Clears the red that an earlier failed transfer may have left.
    m_transfer->setStyleSheet(QString());
}

// Must follow showTransferRunning on failure too, or the import button stays disabled. The minimum
// height only grows: with 48 kept, a message needing 32 leaves 48 and one needing 80 raises it to
// 80, so the buttons below do not jump back up.
void PreferencesDialog::showTransferResult(bool ok, const QString &message)
{
    m_import->setEnabled(true);
    m_transfer->setText(message);
    m_transfer->setStyleSheet(ok ? QString() : QStringLiteral("color: #b00000;"));
    // A longer message than the room kept (a long path) makes the dialog taller.
    m_transfer->setMinimumHeight(std::max(m_transfer->minimumHeight(), m_transfer->heightForWidth(m_transfer->width())));
}

// A chooser that has been set takes the place of both file dialogs. On each path an empty result
// means a cancel, which the callers check.
QString PreferencesDialog::chosenFile(bool save)
{
    if (m_fileChooser)
        return m_fileChooser(save);
    const QString filter = tr("ブックマークの HTML ファイル (*.html *.htm);;すべてのファイル (*)");
    // Suggests a file name in the home folder; Qt's save dialog asks by itself before an existing
    // file is chosen for overwriting.
    if (save)
        return QFileDialog::getSaveFileName(this, tr("ブックマークをエクスポート"),
                                            QDir::homePath() + QStringLiteral("/bookmarks.html"), filter);
    return QFileDialog::getOpenFileName(this, tr("ブックマークをインポート"), QDir::homePath(), filter);
}

// Reports the first problem found, so a wrong engine address hides a wrong folder until it is
// corrected.
QString PreferencesDialog::problem() const
{
    if (!SearchEngines::isUsable(searchEngine()))
        return tr("検索エンジンのアドレスは http:// か https:// で始め、検索語が入るところに %s を書いてください。");
    // An empty folder passes, as it stands for the default one. A path that names a file fails
    // just like a missing one.
    if (!downloadFolder().isEmpty() && !QFileInfo(downloadFolder()).isDir())
        return tr("ダウンロードの保存先のフォルダー %1 がありません。").arg(downloadFolder());
    return QString();
}

// Runs at each press of OK: a problem is shown and the dialog stays open with its values, and a
// message from an earlier try disappears once the values pass.
void PreferencesDialog::accept()
{
    const QString why = problem();
    m_problem->setText(why);
    m_problem->setVisible(!why.isEmpty());
    if (why.isEmpty())
        QDialog::accept();
}
