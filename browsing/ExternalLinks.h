#pragma once

class QUrl;
class QWidget;

// A link the user clicked to an address of another program's scheme (mailto:, a
// program's own): the desktop opens it only when the user says so.
namespace ExternalLinks {

// Names the scheme and the desktop's program for it and asks (No is the default); opens
// it with the desktop on Yes. Says so when no program is there. Runs a dialog's loop.
void askAndOpen(QWidget *parent, const QUrl &url);

} // namespace ExternalLinks
