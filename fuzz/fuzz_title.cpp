// The tab caption for any page title and width: the longest leading part that fits with
// "...", never half a surrogate pair, found with few measurements however long the title.
#include "FuzzCheck.h"
#include "browsing/TitleRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A width that grows with the text, as a font's does: 0 to 12 pixels a code unit, some
// characters taking no room at all.
int unitWidth(QChar c)
{
    return c.unicode() % 13;
}

int widthOf(const QString &text)
{
    int total = 0;
    for (const QChar c : text)
        total += unitWidth(c);
    return total;
}

bool splitsPair(const QString &title, qsizetype n)
{
    return n > 0 && n < title.size() && title.at(n - 1).isHighSurrogate()
            && title.at(n).isLowSurrogate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int maxWidth = (data[0] | (data[1] << 8)) % 1024;
    const char *rest = reinterpret_cast<const char *>(data + 3);
    const QString title = data[2] & 1
            ? QString(reinterpret_cast<const QChar *>(rest), qsizetype((size - 3) / 2))
            : QString::fromUtf8(rest, qsizetype(size - 3));

    int measurements = 0;
    qsizetype longestMeasured = 0;
    const TextWidth width = [&](const QString &text) {
        ++measurements;
        longestMeasured = std::max(longestMeasured, text.size());
        return widthOf(text);
    };
    const QString caption = shortenTitle(width, maxWidth, title);

    const QString dots = QStringLiteral("...");
    FUZZ_CHECK(caption.endsWith(dots));
    const QString part = caption.chopped(3);
    FUZZ_CHECK(title.startsWith(part));
    FUZZ_CHECK(!splitsPair(title, part.size()));
    if (!part.isEmpty())
        FUZZ_CHECK(widthOf(caption) <= maxWidth);
    if (part.size() < title.size()) {
        // The next longer part that keeps pairs whole does not fit.
        qsizetype next = part.size() + 1;
        if (splitsPair(title, next))
            ++next;
        FUZZ_CHECK(widthOf(title.left(next) + dots) > maxWidth);
    }
    // Few measurements, and none of much more than the caption, however long the title.
    const int bound = 4 + 2 * int(std::ceil(std::log2(double(title.size()) + 2)));
    FUZZ_CHECK(measurements <= bound);
    FUZZ_CHECK(longestMeasured <= 2 * part.size() + 5);
    return 0;
}
