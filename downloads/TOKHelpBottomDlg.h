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

    // Shown this many steps down and right of the centre of its owner: for dialogs open at
    // the same time.
    void setCascadeStep(int step) { m_cascadeStep = step; }

    void setVisible(bool visible) override;

private:
    // Lays the texts out with the font that draws them, when the dialog first shows rather
    // than when it is made: the instance made at start-up may never show, and measuring its
    // Japanese texts loads glyph outlines (and the font file's pages) for nothing. The
    // dialog keeps its designed size unless its texts need more.
    void layOut();
    bool m_laidOut = false;
    int m_cascadeStep = 0;
};
