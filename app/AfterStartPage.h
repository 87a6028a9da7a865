#pragma once

#include <functional>

class QObject;
class TChromium;

// Runs work once the start page has loaded or failed, or after latestMs if it has done
// neither by then: once, from the event loop, never inside the view's signal, and not at
// all if context has gone. For what the first page need not wait for: the engine sends
// the page's request only once the event loop runs, so any work done on the main thread
// before that holds the page up.
void whenStartPageIsIn(TChromium *startView, QObject *context, int latestMs,
                       std::function<void()> work);
