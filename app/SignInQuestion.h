#pragma once

#include "browsing/SignInRequest.h"

class QWidget;

// Shows the sign-in dialog (TPasswordDlg) for a site's or a proxy's request, in front of
// the window, and waits for the answer: true with what was typed (OK or Return), false
// (Cancel, Escape, the window closing) to go on without credentials.
bool askSignIn(QWidget *window, const SignInRequest &request, QString &username, QString &password);
