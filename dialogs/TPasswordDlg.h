#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A dialog for a user name and a password. It exists from start-up to the end; nothing
// shows it: credentials requests are answered with none.
class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtusername = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
