// The floor the browser is measured against: Qt WebEngine with nothing of ours around it.
// One view fills the window and loads the address given on the command line. What a tabbed
// browser must do besides, and nothing more: Ctrl+T opens another view on the same address
// in the first one's place (a new tab); a pop-up opens in a view of its own the same way;
// Ctrl+W deletes the shown view and shows the one before it.
//   bare_engine http://127.0.0.1:PORT/page
#include <QApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

class BareWindow : public QStackedWidget
{
public:
    BareWindow(QWebEngineProfile *profile, const QUrl &address)
        : m_profile(profile), m_address(address)
    {
        resize(847, 574);
        auto *newTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
        connect(newTab, &QShortcut::activated, this, [this] { addView()->load(m_address); });
        auto *closeTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
        connect(closeTab, &QShortcut::activated, this, [this] {
            if (count() > 1)
                delete currentWidget(); // the stack shows the view before it
        });
        addView()->load(m_address);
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
    const QUrl address = QUrl::fromUserInput(QApplication::arguments().value(1));

    // A browser keeps a cache on disk, as the one measured against this does.
    auto *profile = new QWebEngineProfile(QStringLiteral("Bare"));
    profile->setCachePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          + QStringLiteral("/cache"));
    int exitCode = 0;
    {
        BareWindow window(profile, address);
        window.show();
        exitCode = QApplication::exec();
    }
    delete profile;
    return exitCode;
}
