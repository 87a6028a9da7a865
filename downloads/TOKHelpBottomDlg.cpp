#include "downloads/TOKHelpBottomDlg.h"

#include "resources/DesignFont.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Inside the bevel and around the buttons, as the style's own dialogs keep.
constexpr int Margin = 8;
constexpr int Inset = 14;
constexpr int LineSpacing = 3;
constexpr int ButtonPadding = 12;
constexpr int CascadeStep = 24;

QLabel *createLabel(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    return label;
}

QLabel *createWarning(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    QLabel *label = createLabel(name, text, at, parent);
    label->setFont(designFont());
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

    // The designed places; the first show lays them out again for the font at hand.
    Label1 = createLabel("Label1",
                         tr("ダウンロードが完了しました。ファイルを開きますか？"),
                         {24, 24}, this);
    Label4 = createWarning("Label4",
                           tr("インターネットからダウンロードされるファイルは、時には"),
                           {24, 43}, this);
    Label5 = createWarning("Label5",
                           tr("有用なことがありますが、希に危険を伴うおそれがあります。"),
                           {24, 59}, this);
    Label2 = createLabel("Label2", tr("ファイル名："), {24, 78}, this);
    FileNameLabel1 = createLabel("FileNameLabel1", QStringLiteral("filename"), {82, 78}, this);
    Label3 = createLabel("Label3", tr("サイズ："), {41, 97}, this);
    SizeLabel1 = createLabel("SizeLabel1", QStringLiteral("filesize"), {82, 97}, this);

    OKBtn->setText(tr("ファイルを開く"));
    OKBtn->setGeometry(150, 128, 75, 25);
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn->setText(tr("開かない"));
    CancelBtn->setGeometry(231, 128, 75, 25);
    CancelBtn->setDefault(true);
    CancelBtn->setFocus(); // Space, too, answers "開かない" at first
}

void TOKHelpBottomDlg::setVisible(bool visible)
{
    // Laid out before QDialog centres it on its owner, so that the size it centres is right.
    if (visible && !m_laidOut) {
        m_laidOut = true;
        layOut();
    }
    TOKBottomDlg::setVisible(visible);
    if (visible && m_cascadeStep > 0)
        move(pos() + QPoint(CascadeStep, CascadeStep) * m_cascadeStep);
}

void TOKHelpBottomDlg::layOut()
{
    for (QLabel *label : {Label1, Label4, Label5, Label2, Label3, FileNameLabel1, SizeLabel1})
        label->adjustSize();
    // The values follow the wider of their two captions, right-aligned to it.
    const int captionWidth = std::max(Label2->width(), Label3->width());
    const int textLeft = Margin + Inset;
    const int valueLeft = textLeft + captionWidth + 4;
    const int textWidth = std::max({Label1->width(), Label4->width(), Label5->width(),
                                    captionWidth + 4 + FileNameLabel1->width()});
    const int buttonHeight = std::max(25, OKBtn->sizeHint().height());
    int buttonWidth = 75;
    for (QPushButton *button : {OKBtn, CancelBtn})
        buttonWidth = std::max(buttonWidth,
                               button->fontMetrics().horizontalAdvance(button->text()) + 2 * ButtonPadding);

    int y = Margin + Inset;
    const auto place = [&](QLabel *label) {
        label->move(textLeft, y);
        y += label->height() + LineSpacing;
    };
    place(Label1);
    place(Label4);
    place(Label5);
    y += LineSpacing;
    // A caption and its value on one line, centred on it: the Japanese caption and a Latin
    // file name may come from fonts of different heights.
    const auto row = [&](QLabel *caption, QLabel *value) {
        const int height = std::max(caption->height(), value->height());
        caption->move(valueLeft - 4 - caption->width(), y + (height - caption->height()) / 2);
        value->move(valueLeft, y + (height - value->height()) / 2);
        y += height;
    };
    row(Label2, FileNameLabel1);
    y += LineSpacing;
    row(Label3, SizeLabel1);

    // The designed size, or more where the font draws the texts wider.
    const int bevelWidth = std::max(299, textWidth + 2 * Inset);
    const int bevelHeight = std::max(114, y + Inset - Margin);
    Bevel1->setGeometry(Margin, Margin, bevelWidth, bevelHeight);
    const int width = bevelWidth + 2 * Margin;
    const int buttonsTop = Margin + bevelHeight + 6;
    const int height = std::max(161, buttonsTop + buttonHeight + Margin);
    CancelBtn->setGeometry(width - Margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    OKBtn->setGeometry(CancelBtn->x() - 6 - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    // A long file name keeps to the bevel.
    for (QLabel *value : {FileNameLabel1, SizeLabel1})
        value->setFixedWidth(Margin + bevelWidth - Inset - valueLeft);
    setFixedSize(width, height);
}
