// What the address bar makes of any text: the classification agrees with a hand-written
// reading of the two patterns (a local host also counts as a bare domain, and names one),
// and search words are escaped without loss.
#include "FuzzCheck.h"
#include "browsing/AddressRules.h"

#include <QUrl>

#include <algorithm>

#include <cstddef>
#include <cstdint>

namespace {

// The characters of both patterns: [a-zA-Z0-9_./~%:#?=&;\-!+], matched without regard to
// case. Unicode case folding joins two more letters to the ASCII ones: the long s (U+017F)
// to "s" and the Kelvin sign (U+212A) to "k".
bool isAddressCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    if (u == u'\u017F' || u == u'\u212A')
        return true;
    return QStringView(u"_./~%:#?=&;-!+").contains(c);
}

// Address characters around a dot: at least one before it and one after it.
bool isDomainLike(QStringView text)
{
    for (const QChar c : text) {
        if (!isAddressCharacter(c))
            return false;
    }
    const qsizetype dot = text.indexOf(u'.', 1);
    return dot > 0 && dot < text.size() - 1;
}

// The pattern's reading, or an address with a host that begins with the scheme.
bool referenceFullAddress(QStringView text)
{
    for (const QStringView scheme : {QStringView(u"https://"), QStringView(u"http://")}) {
        if (!text.startsWith(scheme, Qt::CaseInsensitive))
            continue;
        if (isDomainLike(text.mid(scheme.size())))
            return true;
        const QUrl url(text.toString(), QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty();
    }
    return false;
}

bool isEscapedByte(unsigned char byte)
{
    return byte <= 0x20 || byte == '"' || byte == '%' || byte == '<' || byte == '>'
            || (byte >= 0x5B && byte <= 0x60) || byte >= 0x7B;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is taken: as UTF-8 (typed text), or as UTF-16
    // code units as they stand (pasted text may hold unpaired surrogates).
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QString text = data[0] & 1
            ? QString(reinterpret_cast<const QChar *>(rest), qsizetype((size - 1) / 2))
            : QString::fromUtf8(rest, qsizetype(size - 1));

    const bool full = isFullAddress(text);
    const bool bare = isBareDomain(text);
    FUZZ_CHECK(full == referenceFullAddress(text));
    // A bare domain by the pattern, or a local host: its address names localhost or an IP
    // literal, whatever follows.
    const bool local = isLocalHostAddress(text);
    FUZZ_CHECK(bare == (isDomainLike(text) || local));
    if (local) {
        const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
        FUZZ_CHECK(url.isValid() && !text.contains(u' ') && !text.contains(u'@'));
        const QString host = url.host();
        const bool dotted = host.count(u'.') == 3
                && std::all_of(host.begin(), host.end(), [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
        FUZZ_CHECK(host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host.contains(u':') || dotted);
    }
    const AddressKind kind = classifyAddress(text);
    FUZZ_CHECK(kind == (full ? AddressKind::FullAddress
                             : bare ? AddressKind::BareDomain : AddressKind::SearchWords));

    const QByteArray utf8 = text.toUtf8();
    const QByteArray escaped = escapeSearchWords(text);
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const auto byte = static_cast<unsigned char>(escaped.at(i));
        if (byte != '%') {
            FUZZ_CHECK(!isEscapedByte(byte));
            continue;
        }
        FUZZ_CHECK(i + 2 < escaped.size());
        for (const char digit : {escaped.at(i + 1), escaped.at(i + 2)})
            FUZZ_CHECK((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F'));
        i += 2;
    }
    FUZZ_CHECK(QByteArray::fromPercentEncoding(escaped) == utf8);

    const BrowseTarget target = browseTarget(text);
    FUZZ_CHECK(target.addressBarText
               == (kind == AddressKind::SearchWords ? text : target.address));
    switch (kind) {
    case AddressKind::FullAddress:
        FUZZ_CHECK(target.address == text);
        break;
    case AddressKind::BareDomain:
        FUZZ_CHECK(target.address == QStringLiteral("http://") + text);
        break;
    case AddressKind::SearchWords:
        FUZZ_CHECK(target.address
                   == FixedAddresses::SearchURLPrefix + QString::fromLatin1(escaped));
        break;
    }
    return 0;
}
