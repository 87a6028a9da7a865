#include "browsing/AddressRules.h"

#include "platform/PageAddresses.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Both patterns are used as given: the leftmost match must cover the whole text.
const QRegularExpression &fullAddressPattern()
{
    static const QRegularExpression pattern(
            QStringLiteral(R"(https?:\/\/[a-zA-Z0-9_\.\/\~\%\:\#\?=&\;\-!\+]+\.[a-zA-Z0-9_\.\/\~\%\:\#\?=&\;\-!\+]+)"),
            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &bareDomainPattern()
{
    static const QRegularExpression pattern(
            QStringLiteral(R"([a-zA-Z0-9_\.\/\~\%\:\#\?=&\;\-!\+]+\.[a-zA-Z0-9_\.\/\~\%\:\#\?=&\;\-!\+]+)"),
            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool coversWholeText(const QRegularExpression &pattern, const QString &text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

bool isEscapedByte(unsigned char byte)
{
    return byte <= 0x20 || byte == 0x22 || byte == 0x25 || byte == 0x3C || byte == 0x3E
            || (byte >= 0x5B && byte <= 0x60) || byte >= 0x7B;
}

} // namespace

bool isFullAddress(const QString &text)
{
    if (coversWholeText(fullAddressPattern(), text))
        return true;
    // What the pattern leaves out but is plainly an address: sent as search words, it would
    // hand a password or a local address to a third party.
    if (!text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

bool isBareDomain(const QString &text)
{
    return coversWholeText(bareDomainPattern(), text) || isLocalHostAddress(text);
}

bool isLocalHostAddress(const QString &text)
{
    // Sent as search words, a local address would go to a third party.
    if (text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('@')))
        return false;
    const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // The host as typed: QUrl also reads "1" or "0x7f.1" as IPv4 addresses.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    const QString authority = end < 0 ? text : text.left(end);
    if (authority.startsWith(QLatin1Char('[')))
        return authority.contains(QLatin1Char(']')) && url.host().contains(QLatin1Char(':'));
    const QString host = authority.section(QLatin1Char(':'), 0, 0);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    static const QRegularExpression ipv4(QStringLiteral(R"(^(25[0-5]|2[0-4]\d|1?\d?\d)(\.(25[0-5]|2[0-4]\d|1?\d?\d)){3}$)"));
    return ipv4.match(host).hasMatch();
}

AddressKind classifyAddress(const QString &text)
{
    if (isFullAddress(text))
        return AddressKind::FullAddress;
    if (isBareDomain(text))
        return AddressKind::BareDomain;
    return AddressKind::SearchWords;
}

QByteArray escapeSearchWords(const QString &words)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = words.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (isEscapedByte(byte)) {
            escaped.append('%');
            escaped.append(hex[byte >> 4]);
            escaped.append(hex[byte & 0x0F]);
        } else {
            escaped.append(c);
        }
    }
    return escaped;
}

QString searchAddress(const QString &words, const QString &engine)
{
    const QString escaped = QString::fromLatin1(escapeSearchWords(words));
    if (engine.isEmpty())
        return FixedAddresses::SearchURLPrefix + escaped;
    // One pass: "%" in the escaped words is never taken for another "%s".
    return QString(engine).replace(QLatin1String("%s"), escaped);
}

QString withoutPassword(const QString &text)
{
    // Without an "@" no password: the address's pattern is not run for every load.
    if (!text.contains(QLatin1Char('@')) || !isFullAddress(text))
        return text;
    const QUrl url(text, QUrl::StrictMode);
    if (url.password().isEmpty())
        return text;
    return url.adjusted(url.userName().isEmpty() ? QUrl::RemoveUserInfo : QUrl::RemovePassword)
            .toString(QUrl::FullyEncoded);
}

BrowseTarget browseTarget(const QString &text, const QString &engine)
{
    switch (classifyAddress(text)) {
    case AddressKind::FullAddress:
        return {text, text};
    case AddressKind::BareDomain: {
        const QString address = QStringLiteral("http://") + text;
        return {address, address};
    }
    case AddressKind::SearchWords:
        break;
    }
    return {searchAddress(text, engine), text};
}

PopupTarget popupTarget(const QString &requested, const QString &status, const QString &addressBar)
{
    if (!requested.isEmpty())
        return {requested, true};
    // The page sets the status text (any link it likes): the program opens it only where
    // the page could have gone itself. Without one the tab loads nothing.
    return {status, isFullAddress(addressBar)
                            && (status.isEmpty() || PageAddresses::isWebAddress(QUrl(status, QUrl::StrictMode)))};
}
