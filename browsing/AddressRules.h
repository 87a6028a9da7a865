#pragma once

#include <QByteArray>
#include <QString>

// The fixed addresses of the browser, kept in one place.
namespace FixedAddresses {
// Start page and new tabs when no home page is stored: a web search engine's front page.
inline const QString DefaultStartURL = QStringLiteral("https://www.google.com/");
// The home command's fallback when no home page is stored: the maker's web site.
inline const QString ProductSiteURL = QStringLiteral("http://www.tessaloft.com/");
// The search words, escaped, follow this prefix.
inline const QString SearchURLPrefix = QStringLiteral(
        "https://www.google.com/search?gcx=c&ix=c1&sourceid=chrome&ie=UTF-8&q=");
} // namespace FixedAddresses

// What a text typed into the address bar is taken for.
enum class AddressKind { FullAddress, BareDomain, SearchWords };

// Full address: "http(s)://" and address characters around a dot, or any text that begins
// with "http://" or "https://" and is a valid address with a host (credentials, a host
// without a dot, characters such as "," or "@" that the pattern leaves out): such text is
// never sent to the search engine. Bare domain: address characters only with a dot
// inside, or a local host: "localhost" or an IP literal (IPv4, or IPv6 in brackets), with
// or without a port and a path. Anything else is search words.
AddressKind classifyAddress(const QString &text);
bool isFullAddress(const QString &text);
bool isBareDomain(const QString &text);
bool isLocalHostAddress(const QString &text);

// The UTF-8 bytes of the words with the escaped bytes as "%XX" (upper-case hex).
QByteArray escapeSearchWords(const QString &words);
// The engine's address (SearchEngines: "%s" where the words go) with the escaped words in
// place of each "%s"; the default engine's, SearchURLPrefix followed by them, without one.
QString searchAddress(const QString &words, const QString &engine = QString());

// A full address without the password it holds (the user name stays); any other text as it is.
QString withoutPassword(const QString &text);

// The address that browsing the typed text loads, and the text the address bar then shows.
struct BrowseTarget
{
    QString address;
    QString addressBarText;
};
// Search words go to the engine given (the default without one).
BrowseTarget browseTarget(const QString &text, const QString &engine = QString());

// Where a pop-up goes: to its own address; without one, to the selected tab's last status
// text (the link under the mouse), but only while the address bar holds a full address and
// only when that text is empty or a web address (http, https): a page sets it.
struct PopupTarget
{
    QString address;
    bool open = false;
};
PopupTarget popupTarget(const QString &requested, const QString &status, const QString &addressBar);
