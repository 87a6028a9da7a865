/*
 * Builds a small login prompt whose controls sit at fixed pixel positions instead of in a layout.
 * setRequest puts a text about the asking site at the top and moves the other controls down to
 * make room; m_shift remembers by how much, so it can be called again. On showing, the captions
 * are sized, the user name gets the focus and the window is centred on its screen.
 */
#include "dialogs/TPasswordDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TPasswordDlg::TPasswordDlg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(tr("認証"));
    // A window of its own does not inherit its parent's font, so it is copied.
    if (owner)
        setFont(owner->font());
    setFixedSize(233, 128);

    Label1 = new QLabel(tr("パスワード"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 49);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setGeometry(24, 68, 201, 21);
    edtPassword->setEchoMode(QLineEdit::Password);
    // Every character shows as "*", whatever the style's own mask.
    edtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(62, 95, 75, 25);
    // Enter in either field presses this button.
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(150, 95, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // Escape too
    Label2 = new QLabel(tr("ユーザー名"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 3);
    edtusername = new QLineEdit(this);
    edtusername->setObjectName(QStringLiteral("edtusername"));
    edtusername->setGeometry(24, 22, 201, 21);

    // The controls are created with the password before the user name, and Tab would follow that
    // order without these calls.
    setTabOrder(edtusername, edtPassword);
    setTabOrder(edtPassword, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void TPasswordDlg::setRequest(const QString &site, const QString &realm, bool encrypted)
{
    // Made on the first request and reused later. A child added to a visible window stays hidden,
    // so the first call belongs before showing.
    if (!m_request) {
        m_request = new QLabel(this);
        m_request->setObjectName(QStringLiteral("RequestLabel1"));
        m_request->setWordWrap(true);
        // The realm is the site's own text; as plain text, any markup in it shows literally
        // instead of being rendered.
        m_request->setTextFormat(Qt::PlainText);
    }
    QString text = realm.isEmpty() ? tr("%1 がユーザー名とパスワードを求めています。").arg(site)
                                   : tr("%1 がユーザー名とパスワードを求めています。サイトからのメッセージ: 「%2」")
                                             .arg(site, realm);
    if (!encrypted)
        text += QLatin1Char('\n') + tr("この接続は暗号化されていません。パスワードが盗み見られるおそれがあります。");
    m_request->setText(text);
    const int width = 217;
    const int height = m_request->heightForWidth(width);
    m_request->setGeometry(8, 6, width, height);
    // A text 40 high gives a shift of 50 and moves the password field from 68 to 118. If the next
    // text is 60 high, the shift is 70 and the field goes to 118 - 50 + 70 = 138, that is 68 + 70,
    // so shifts do not add up.
    const int shift = height + 10;
    for (QWidget *field : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(edtPassword),
                           static_cast<QWidget *>(OKBtn), static_cast<QWidget *>(CancelBtn),
                           static_cast<QWidget *>(Label2), static_cast<QWidget *>(edtusername)})
        field->move(field->x(), field->y() - m_shift + shift);
    m_shift = shift;
    setFixedSize(233, 128 + shift);
}

QString TPasswordDlg::requestText() const
{
    return m_request ? m_request->text() : QString();
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    // The captions as wide and high as the font draws them; measured on showing, since
    // the instance made at start-up never shows and measuring loads glyphs for nothing.
    Label1->adjustSize();
    Label2->adjustSize();
    edtusername->setFocus(Qt::OtherFocusReason);
    // Centred on the screen, not on the owner as Qt places dialogs.
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - frameGeometry().center() + pos());
    // Comes after the move: an explicit move marks the window as placed, and QDialog then leaves
    // out its own positioning over the owner.
    QDialog::showEvent(event);
}
