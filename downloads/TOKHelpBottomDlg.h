#pragma once

#include "downloads/TOKBottomDlg.h"

class QLabel;

// The download-complete dialog: names the saved file and its size, and asks whether to
// open it. "開かない" is the default and the Escape answer.
class TOKHelpBottomDlg : public TOKBottomDlg
{
    Q_OBJECT
public:
    explicit TOKHelpBottomDlg(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *FileNameLabel1 = nullptr;
    QLabel *SizeLabel1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sizes the texts to the font that draws them, when the dialog first shows rather than
    // when it is made: the instance made at start-up may never show, and measuring its
    // Japanese texts loads glyph outlines (and the font file's pages) for nothing.
    void fitTexts();
    bool m_textsFitted = false;
};
