#pragma once

#include "browsing/CertificateErrors.h"

#include <QPointer>
#include <optional>
#include <QWebEngineCertificateError>
#include <QWidget>

class QLabel;
class QPushButton;
class TChromium;

// What a view shows instead of a site whose certificate the engine found wanting: what is
// wrong, in words, the host, a way back and, only where the engine allows it, a way on. It
// covers the view until the view starts its next load; its tab deletes it with the view.
class CertificateErrorPage : public QWidget
{
    Q_OBJECT
public:
    static CertificateErrorPage *showOver(TChromium *view, const CertificateProblem &problem);
    // The page over the view; null when it shows none.
    static CertificateErrorPage *of(const TChromium *view);
    // The red lock of a connection that is not safe, size pixels square.
    static QPixmap lockPicture(int size);
    // A question still held open is refused: the engine keeps it waiting otherwise.
    ~CertificateErrorPage() override;

    // The engine's question, held open (deferred) until the user answers it here: the way
    // on lets the waiting load go on; the way back, or this page's going, refuses it.
    void holdDecision(const QWebEngineCertificateError &error);

    QLabel *headingLabel() const { return m_heading; }
    QLabel *textLabel() const { return m_text; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *proceedButton() const { return m_proceed; } // null: the engine allows no way on

signals:
    // The user chose the way on (before the held load goes on).
    void proceedRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CertificateErrorPage(TChromium *view, const CertificateProblem &problem);
    void followView();

    void goBack();

    QPointer<TChromium> m_view;
    // The same view as a widget: what its events are told by, also while it is being
    // destroyed, when it is a TChromium no more.
    QPointer<QWidget> m_viewWidget;
    QLabel *m_heading = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_proceed = nullptr;
    QWidget *m_column = nullptr; // the text and the buttons, of reading width
    std::optional<QWebEngineCertificateError> m_decision;
    bool m_backAfterRefusal = false;
};
