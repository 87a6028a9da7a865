/*
 * Builds a modal-style choice of four time spans and turns the chosen one into a start time. The
 * constructor lays out one radio button for each span and starts on the shortest. After the dialog
 * is accepted, range() reads the buttons back as a Range, and since() converts that to
 * milliseconds; nothing is deleted here.
 */
#include "history/ClearHistoryDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ClearHistoryDialog::ClearHistoryDialog(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ClearHistoryDialog1"));
    setWindowTitle(tr("閲覧履歴を消去"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("消去する期間:"), this));
    const char *const names[] = {"ClearLastHour1", "ClearLastDay1", "ClearLastWeek1", "ClearEverything1"};
    const QString captions[] = {tr("過去 1 時間"), tr("過去 24 時間"), tr("過去 7 日間"), tr("すべて")};
    // The index is the link to Range: button i stands for Range(i), so names, captions and the
    // enum must keep one order.
    for (int i = 0; i < 4; ++i) {
        m_choices[i] = new QRadioButton(captions[i], this);
        m_choices[i]->setObjectName(QLatin1String(names[i]));
        column->addWidget(m_choices[i]);
    }
    auto *note = new QLabel(tr("「すべて」を選ぶと、アドレスバーに入力したアドレスの履歴も消去します。"), this);
    note->setObjectName(QStringLiteral("ClearNote1"));
    note->setWordWrap(true);
    column->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("消去"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ClearButton1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setRange(Range::LastHour);
}

ClearHistoryDialog::Range ClearHistoryDialog::range() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_choices[i]->isChecked())
            return Range(i);
    }
    // Reached only if no button is checked; it falls to the shortest span, so the least is
    // cleared.
    return Range::LastHour;
}

void ClearHistoryDialog::setRange(Range range)
{
    m_choices[int(range)]->setChecked(true);
}

qint64 ClearHistoryDialog::since(Range range, qint64 now)
{
    constexpr qint64 hour = qint64(3600) * 1000;
    switch (range) {
    case Range::LastHour:
        return now - hour;
    case Range::LastDay:
        return now - 24 * hour;
    case Range::LastWeek:
        // 7 * 24 * 3,600,000 takes 604,800,000 ms off now.
        return now - 7 * 24 * hour;
    case Range::Everything:
        break;
    }
    return 0;
}
