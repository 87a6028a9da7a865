#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A dialog for a user name and a password, asked when a site or a proxy wants them. What
// is typed goes to that one request and is kept nowhere.
class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *owner = nullptr);

    // Names who asks, above the Part's fields (which move down to make room), and warns
    // when the words would travel unencrypted.
    void setRequest(const QString &site, const QString &realm, bool encrypted);
    QString requestText() const;

    QLabel *Label1 = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtusername = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_request = nullptr;
    int m_shift = 0;
};
