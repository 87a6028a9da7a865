#pragma once

// Chromium's pop-up blocker, which Qt WebEngine leaves to the application: the first pop-up
// of a page the user opened goes ahead whatever asked for it; after that only those the
// user asked for (a click, a key) do. A script that calls window.open in a loop gets one;
// a page opened that way gets none, so that pages cannot open each other in a chain.
class PopupBlocker
{
public:
    // Whether a pop-up may open; one that may counts as the page's pop-up.
    bool allows(bool userInitiated)
    {
        const bool allowed = userInitiated || !m_opened;
        m_opened = m_opened || allowed;
        return allowed;
    }

    // Whether a pop-up the user did not ask for would open now.
    bool mayOpenUnasked() const { return !m_opened; }

    // The user opened a page in the view (typed, chosen from the bookmarks, a command).
    void pageOpenedByUser() { m_opened = false; }
    // The view shows a pop-up that its opener opened without the user.
    void pageOpenedUnasked() { m_opened = true; }

private:
    bool m_opened = false;
};
