#pragma once

#include "browsing/CertificateErrors.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TChromium;

// What a view shows instead of a site whose certificate the engine refused: what is wrong,
// in words, the host, a way back and, only where the engine allows it, a way on. It covers
// the view until the view starts its next load, and goes with the view.
class CertificateErrorPage : public QWidget
{
    Q_OBJECT
public:
    static CertificateErrorPage *showOver(TChromium *view, const CertificateProblem &problem);
    // The page over the view; null when it shows none.
    static CertificateErrorPage *of(const TChromium *view);
    // The red lock of a connection that is not safe, size pixels square.
    static QPixmap lockPicture(int size);

    QLabel *HeadingLabel1 = nullptr;
    QLabel *TextLabel1 = nullptr;
    QPushButton *BackButton1 = nullptr;
    QPushButton *ProceedButton1 = nullptr; // null when the engine allows no way on

signals:
    // The user chose the way on (told once the refused load has ended).
    void proceedRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CertificateErrorPage(TChromium *view, const CertificateProblem &problem);
    void followView();

    QPointer<TChromium> m_view;
    QWidget *m_column = nullptr; // the text and the buttons, of reading width
    bool m_refusedLoadEnded = false;
    bool m_proceedAsked = false;
};
