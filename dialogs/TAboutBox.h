#pragma once

#include "platform/Version.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: picture, name, version, copyright, and a link to the maker's site. The
// link does not browse by itself: it asks its owner through siteRequested, while the box
// stays open.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // The program file's version.
    static inline const QString VersionText = QLatin1String(MistpaneVersion);

    explicit TAboutBox(QWidget *owner = nullptr);

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *OKButton = nullptr;

    void Label2Click(QObject *Sender);
    void Label2MouseEnter(QObject *Sender);
    void Label2MouseLeave(QObject *Sender);

signals:
    void siteRequested(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
