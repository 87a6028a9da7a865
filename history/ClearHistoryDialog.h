#pragma once

#include <QDialog>

class QRadioButton;

// "閲覧履歴を消去": which visits go — the last hour, the last day, the last 7 days or
// everything; everything also empties the address bar's typed addresses, as it says.
class ClearHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Range { LastHour, LastDay, LastWeek, Everything };
    explicit ClearHistoryDialog(QWidget *owner);

    Range range() const;
    void setRange(Range range);
    // The first moment of the range (milliseconds since the epoch), as of now; 0 for all.
    static qint64 since(Range range, qint64 now);

private:
    QRadioButton *m_choices[4];
};
