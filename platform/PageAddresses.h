#pragma once

#include <QUrl>

// Which addresses the program loads for whom. A load the program starts itself is not
// bound by the engine's rules for what a page may open, so an address a page can name (a
// hovered link's status text, a pop-up's target) is checked here first; and the engine's
// own debug pages (chrome://crash, chrome://inducebrowsercrashforrealz, chrome://hang, ...)
// end, hang or exhaust the whole program, so nobody loads them.
namespace PageAddresses {

// The engine's internal and debug pages: the "chrome" family of schemes, "devtools", and
// "about:" pages other than about:blank and about:srcdoc; also as the inner address of
// "view-source:". Never loaded, however they come (typed, the command line, a bookmark,
// a kept session, another start).
bool isEngineInternal(const QUrl &url);

// An http or https address with a host.
bool isWebAddress(const QUrl &url);

} // namespace PageAddresses
