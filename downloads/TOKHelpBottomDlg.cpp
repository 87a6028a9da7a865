#include "downloads/TOKHelpBottomDlg.h"

#include <QFontMetrics>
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
    return label;
}

// Keeps a line inside the bevel: where the font at hand draws the text wider than the one
// the dialog was laid out for, the font gets a pixel or two smaller.
void fitInside(QLabel *label, int right)
{
    QFont font = label->font();
    const int designed = font.pixelSize() > 0 ? font.pixelSize() : 11;
    for (int pixels = designed; pixels >= designed - 2; --pixels) {
        font.setPixelSize(pixels);
        if (label->x() + QFontMetrics(font).horizontalAdvance(label->text()) <= right)
            break;
    }
    label->setFont(font);
    label->adjustSize();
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

    OKBtn->setText(QStringLiteral("ファイルを開く"));
    OKBtn->setGeometry(150, 128, 75, 25);
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn->setText(QStringLiteral("開かない"));
    CancelBtn->setGeometry(231, 128, 75, 25);
    CancelBtn->setDefault(true);
    CancelBtn->setFocus(); // Space, too, answers "開かない" at first
}

void TOKHelpBottomDlg::showEvent(QShowEvent *event)
{
    if (!m_textsFitted) {
        m_textsFitted = true;
        fitTexts();
    }
    TOKBottomDlg::showEvent(event);
}

void TOKHelpBottomDlg::fitTexts()
{
    const int bevelRight = 8 + 299 - 2;
    for (QLabel *label : {Label1, Label4, Label5})
        fitInside(label, bevelRight);
    for (QLabel *label : {Label2, Label3, FileNameLabel1, SizeLabel1})
        label->adjustSize();
    // The values follow their captions however wide the font draws those, and a long file
    // name keeps to the bevel.
    const int valueLeft = std::max({82, Label2->geometry().right() + 4,
                                    Label3->geometry().right() + 4});
    for (QLabel *value : {FileNameLabel1, SizeLabel1}) {
        value->move(valueLeft, value->y());
        value->setFixedWidth(bevelRight - valueLeft);
    }
}
