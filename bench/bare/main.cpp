// The floor the browser is measured against: Qt WebEngine with nothing of ours around it.
// One view fills the window and loads the address given on the command line. What a tabbed
// browser must do besides, and nothing more: Ctrl+T opens another view on the same address
// in the first one's place (a new tab); a pop-up opens in a view of its own the same way;
// Ctrl+W deletes the shown view and shows the one before it.
//   bare_engine [--size WxH] [--all N | --one-by-one N] http://127.0.0.1:PORT/page?run=ID
// --size: the window's size (a browser's window at the same size is measured against it).
// --all N: N views at once, the k-th loading the address with "&n=k", the first shown.
// --one-by-one N: the first of them shown; as each page loads, the next opens in front of
// it, as a user opens pages one after another.
#include <QApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QUrl numbered(const QUrl &address, int n)
{
    QUrl url = address;
    url.setQuery(url.query() + QStringLiteral("&n=") + QString::number(n));
    return url;
}

class BareWindow : public QStackedWidget
{
public:
    BareWindow(QWebEngineProfile *profile, const QUrl &address, const QSize &size)
        : m_profile(profile), m_address(address)
    {
        resize(size);
        auto *newTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
        connect(newTab, &QShortcut::activated, this, [this] { addView()->load(m_address); });
        auto *closeTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
        connect(closeTab, &QShortcut::activated, this, [this] {
            if (count() > 1)
                delete currentWidget(); // the stack shows the view before it
        });
    }

    void loadOne() { addView()->load(m_address); }

    void loadAll(int pages)
    {
        for (int n = 1; n <= pages; ++n)
            addView()->load(numbered(m_address, n));
        setCurrentIndex(0);
    }

    void loadOneByOne(int pages)
    {
        QWebEngineView *view = addView();
        const int n = count();
        if (n < pages)
            connect(view, &QWebEngineView::loadFinished, this, [this, pages] { loadOneByOne(pages); },
                    Qt::SingleShotConnection);
        view->load(numbered(m_address, n));
    }

    ~BareWindow() override
    {
        // Pages go before their profile.
        while (count() > 0)
            delete widget(0);
    }

private:
    QWebEngineView *addView()
    {
        auto *view = new QWebEngineView(this);
        auto *page = new QWebEnginePage(m_profile, view);
        view->setPage(page);
        connect(page, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest &request) {
                    request.openIn(addView()->page());
                });
        setCurrentIndex(addWidget(view));
        return view;
    }

    QWebEngineProfile *m_profile;
    QUrl m_address;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bare_engine"));
    QStringList arguments = QApplication::arguments().mid(1);
    const auto option = [&arguments](const QString &name) {
        const qsizetype at = arguments.indexOf(name);
        if (at < 0 || at + 1 >= arguments.size())
            return QString();
        const QString value = arguments.at(at + 1);
        arguments.remove(at, 2);
        return value;
    };
    const QStringList size = option(QStringLiteral("--size")).split(QLatin1Char('x'));
    const int all = option(QStringLiteral("--all")).toInt();
    const int oneByOne = option(QStringLiteral("--one-by-one")).toInt();
    const QUrl address = QUrl::fromUserInput(arguments.value(0));

    // A browser keeps a cache on disk, as the one measured against this does.
    auto *profile = new QWebEngineProfile(QStringLiteral("Bare"));
    profile->setCachePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          + QStringLiteral("/cache"));
    int exitCode = 0;
    {
        BareWindow window(profile, address,
                          size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(847, 574));
        if (all > 0)
            window.loadAll(all);
        else if (oneByOne > 0)
            window.loadOneByOne(oneByOne);
        else
            window.loadOne();
        window.show();
        exitCode = QApplication::exec();
    }
    delete profile;
    return exitCode;
}
