#include "bookmarks/BookmarkExchange.h"

#include <QStringDecoder>
#include <QUrl>
#include <utility>
#include <vector>

namespace {

// The text with the character references of HTML put back (the common named ones, and
// every numbered one).
QString decodedText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out.append(text[i]);
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), i + 1);
        if (end < 0 || end - i > 10) {
            out.append(text[i]);
            continue;
        }
        const QStringView name = text.sliced(i + 1, end - i - 1);
        char32_t code = 0;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint value = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.sliced(2).toUInt(&ok, 16)
                                                                                          : name.sliced(1).toUInt(&ok, 10);
            code = ok && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF) ? value : 0xFFFD;
        } else if (name == QLatin1String("amp")) {
            code = '&';
        } else if (name == QLatin1String("lt")) {
            code = '<';
        } else if (name == QLatin1String("gt")) {
            code = '>';
        } else if (name == QLatin1String("quot")) {
            code = '"';
        } else if (name == QLatin1String("apos")) {
            code = '\'';
        } else if (name == QLatin1String("nbsp")) {
            code = 0xA0;
        }
        if (!code) {
            out.append(text[i]);
            continue;
        }
        out.append(QString::fromUcs4(&code, 1));
        i = end;
    }
    return out;
}

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    // Line breaks would break the one-entry-a-line shape peers expect.
    out.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return out;
}

// The value of an attribute in a tag's attribute text (case-insensitive name), decoded.
QString attribute(QStringView attributes, QLatin1String wanted)
{
    qsizetype i = 0;
    const qsizetype n = attributes.size();
    while (i < n) {
        while (i < n && (attributes[i].isSpace() || attributes[i] == QLatin1Char('/')))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !attributes[i].isSpace() && attributes[i] != QLatin1Char('='))
            ++i;
        const QStringView name = attributes.sliced(nameStart, i - nameStart);
        while (i < n && attributes[i].isSpace())
            ++i;
        QStringView value;
        if (i < n && attributes[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && attributes[i].isSpace())
                ++i;
            if (i < n && (attributes[i] == QLatin1Char('"') || attributes[i] == QLatin1Char('\''))) {
                const QChar quote = attributes[i];
                const qsizetype close = attributes.indexOf(quote, i + 1);
                const qsizetype end = close < 0 ? n : close;
                value = attributes.sliced(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype start = i;
                while (i < n && !attributes[i].isSpace())
                    ++i;
                value = attributes.sliced(start, i - start);
            }
        }
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return decodedText(value);
        if (name.isEmpty() && i < n)
            ++i;
    }
    return {};
}

bool isKeptAddress(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file");
}

} // namespace

namespace BookmarkExchange {

Imported read(const QByteArray &bytes, const QString &folderName)
{
    Imported result;
    result.folder = BookmarkItem::createFolder(folderName);
    // The encoding a byte-order mark or a <META> names; UTF-8 without one.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);

    std::vector<BookmarkItem *> open{result.folder.get()};
    // A folder's <DL> follows its <H3>; anything else first leaves it empty.
    BookmarkItem *heading = nullptr;
    enum class Capture { None, Folder, Link } capture = Capture::None;
    QString captured;
    QString href;
    const auto finish = [&] {
        const QString caption = decodedText(captured).simplified();
        if (capture == Capture::Folder) {
            heading = open.back()->append(BookmarkItem::createFolder(caption));
            ++result.folders;
        } else if (capture == Capture::Link) {
            if (isKeptAddress(href)) {
                // A caption of "-" alone would make the entry a separator.
                const bool plain = !caption.isEmpty() && caption != QLatin1String("-");
                open.back()->append(BookmarkItem::createLink(plain ? caption : href.simplified(), href));
                ++result.links;
            } else {
                ++result.skipped;
            }
        }
        capture = Capture::None;
        captured.clear();
    };

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != QLatin1Char('<')) {
            const qsizetype next = text.indexOf(QLatin1Char('<'), i);
            const qsizetype end = next < 0 ? n : next;
            if (capture != Capture::None)
                captured.append(QStringView(text).sliced(i, end - i));
            i = end;
            continue;
        }
        if (QStringView(text).sliced(i).startsWith(QLatin1String("<!--"))) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), i + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        // A tag: its name, its attributes, its end (quotes may hold a '>').
        qsizetype j = i + 1;
        const bool closing = j < n && text[j] == QLatin1Char('/');
        if (closing)
            ++j;
        const qsizetype nameStart = j;
        while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('!')))
            ++j;
        const QString name = text.sliced(nameStart, j - nameStart).toUpper();
        qsizetype end = j;
        QChar quote;
        while (end < n && (text[end] != QLatin1Char('>') || !quote.isNull())) {
            if (quote.isNull() && (text[end] == QLatin1Char('"') || text[end] == QLatin1Char('\'')))
                quote = text[end];
            else if (text[end] == quote)
                quote = QChar();
            ++end;
        }
        const QStringView attributes = QStringView(text).sliced(j, std::min(end, n) - j);
        i = end + 1;
        if (name.isEmpty()) { // a lone '<' is text
            if (capture != Capture::None)
                captured.append(QLatin1Char('<'));
            i = nameStart;
            continue;
        }
        if (capture != Capture::None) {
            // Inside a caption only its own end counts.
            if (closing && ((capture == Capture::Folder && name == QLatin1String("H3"))
                            || (capture == Capture::Link && name == QLatin1String("A")))) {
                finish();
                continue;
            }
            // An unclosed caption ends where the next entry or list begins.
            if (name != QLatin1String("DT") && name != QLatin1String("DL") && name != QLatin1String("HR"))
                continue;
            finish();
        }
        if (closing) {
            if (name == QLatin1String("DL") && open.size() > 1)
                open.pop_back();
            continue;
        }
        if (name == QLatin1String("DL")) {
            // The top list, or a folder's. A list without a heading stays in the folder
            // it is in, and its end must not close that folder: it counts once more.
            BookmarkItem *folder = heading && int(open.size()) <= MaxDepth ? heading : open.back();
            open.push_back(folder);
            heading = nullptr;
        } else if (name == QLatin1String("H3")) {
            heading = nullptr;
            capture = Capture::Folder;
        } else if (name == QLatin1String("A")) {
            heading = nullptr;
            capture = Capture::Link;
            href = attribute(attributes, QLatin1String("HREF")).trimmed();
        } else if (name == QLatin1String("HR")) {
            heading = nullptr;
            open.back()->append(BookmarkItem::createSeparator());
            ++result.separators;
        } else if (name == QLatin1String("DT")) {
            heading = nullptr;
        }
    }
    if (capture != Capture::None)
        finish();
    return result;
}

QByteArray write(const QList<const BookmarkItem *> &entries)
{
    QString out = QStringLiteral(
            "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
            "<!-- This is an automatically generated file.\n"
            "     It will be read and overwritten.\n"
            "     DO NOT EDIT! -->\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
            "<TITLE>Bookmarks</TITLE>\n"
            "<H1>Bookmarks</H1>\n"
            "<DL><p>\n");
    // The folders being written and the next child of each; without recursion, any depth
    // is safe.
    std::vector<std::pair<const BookmarkItem *, qsizetype>> open;
    qsizetype nextEntry = 0;
    for (;;) {
        const BookmarkItem *item = nullptr;
        if (open.empty()) {
            if (nextEntry >= entries.size())
                break;
            item = entries[nextEntry++];
        } else {
            auto &[folder, next] = open.back();
            if (next >= folder->count()) {
                open.pop_back();
                out += QString((int(open.size()) + 1) * 4, QLatin1Char(' ')) + QStringLiteral("</DL><p>\n");
                continue;
            }
            item = folder->child(next++);
        }
        const QString indent((int(open.size()) + 1) * 4, QLatin1Char(' '));
        switch (item->kind()) {
        case BookmarkItem::Kind::Separator:
            out += indent + QStringLiteral("<HR>\n");
            break;
        case BookmarkItem::Kind::Link:
            out += indent + QStringLiteral("<DT><A HREF=\"%1\">%2</A>\n").arg(escaped(item->hint), escaped(item->caption));
            break;
        case BookmarkItem::Kind::Folder:
            out += indent + QStringLiteral("<DT><H3>%1</H3>\n").arg(escaped(item->caption)) + indent
                    + QStringLiteral("<DL><p>\n");
            open.emplace_back(item, 0);
            break;
        }
    }
    out += QStringLiteral("</DL><p>\n");
    return out.toUtf8();
}

QByteArray write(const BookmarkItem &root)
{
    return write(root.children());
}

} // namespace BookmarkExchange
