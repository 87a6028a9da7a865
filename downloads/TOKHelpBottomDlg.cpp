#include "downloads/TOKHelpBottomDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *createLabel(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel *createWarning(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    QLabel *label = createLabel(name, text, at, parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

} // namespace

TOKHelpBottomDlg::TOKHelpBottomDlg(QWidget *owner) : TOKBottomDlg(owner)
{
    setObjectName(QStringLiteral("OKHelpBottomDlg"));
    setFixedSize(315, 161);
    Bevel1->setGeometry(8, 8, 299, 114);

    Label1 = createLabel("Label1",
                         QStringLiteral("ダウンロードが完了しました。ファイルを開きますか？"),
                         {24, 24}, this);
    Label4 = createWarning("Label4",
                           QStringLiteral("インターネットからダウンロードされるファイルは、時には"),
                           {24, 43}, this);
    Label5 = createWarning("Label5",
                           QStringLiteral("有用なことがありますが、希に危険を伴うおそれがあります。"),
                           {24, 59}, this);
    Label2 = createLabel("Label2", QStringLiteral("ファイル名："), {24, 78}, this);
    FileNameLabel1 = createLabel("FileNameLabel1", QStringLiteral("filename"), {82, 78}, this);
    Label3 = createLabel("Label3", QStringLiteral("サイズ："), {41, 97}, this);
    SizeLabel1 = createLabel("SizeLabel1", QStringLiteral("filesize"), {82, 97}, this);
    // The saved file's name may be long: it keeps to the bevel.
    FileNameLabel1->setFixedWidth(299 + 8 - 82 - 4);
    SizeLabel1->setFixedWidth(299 + 8 - 82 - 4);

    OKBtn->setText(QStringLiteral("ファイルを開く"));
    OKBtn->setGeometry(150, 128, 75, 25);
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn->setText(QStringLiteral("開かない"));
    CancelBtn->setGeometry(231, 128, 75, 25);
    CancelBtn->setDefault(true);
    CancelBtn->setFocus(); // Space, too, answers "開かない" at first
}
