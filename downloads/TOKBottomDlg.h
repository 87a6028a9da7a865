#pragma once

#include <QDialog>

class QFrame;
class QPushButton;

// The OK/Cancel dialog template: a framed bevel and two buttons at the bottom. OK closes
// with Accepted, Cancel (and Escape) with Rejected. Derived dialogs place their controls.
class TOKBottomDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget *owner = nullptr);

    QFrame *Bevel1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};
