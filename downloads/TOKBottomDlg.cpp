/*
 * Places a frame and two buttons at fixed pixel positions without a layout, so a derived dialog
 * that changes the size must move them itself. The buttons end the dialog through accept() and
 * reject().
 */
#include "downloads/TOKBottomDlg.h"

#include <QFrame>
#include <QPushButton>

// CustomizeWindowHint drops the default window hints, leaving just the title and close button
// named here.
TOKBottomDlg::TOKBottomDlg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(tr("ダイアログ"));
    if (owner)
        setFont(owner->font());
    setFixedSize(384, 201);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Leaves 8 pixels on both sides: 8 + 368 + 8 = 384.
    Bevel1->setGeometry(8, 8, 368, 149);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(220, 168, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    CancelBtn = new QPushButton(tr("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(300, 168, 75, 25);
    // QDialog answers Escape with reject(), the Cancel result.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
