#include "bookmarks/BookmarkFile.h"

#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(BookmarkFile)
};
} // namespace

namespace BookmarkFile {

namespace {

// Consumes the element whose start tag was just read, up to its end tag, without
// recursion. True when anything but text lay inside.
bool skipElement(QXmlStreamReader &xml)
{
    bool hadContent = false;
    for (int open = 1; open > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            hadContent = true;
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --open;
            break;
        default:
            break;
        }
    }
    return hadContent;
}

struct ElementText
{
    QString text;
    bool readable = true;
};

// The text of the element whose start tag was just read: defined only when its content is
// nothing, or a single text or character-data node, as a document object model sees it
// (a run of text with its entity references is one node; each CDATA section is another).
ElementText readElementText(QXmlStreamReader &xml)
{
    ElementText result;
    int nodes = 0;
    bool inTextRun = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::EndElement:
            result.readable = result.readable && nodes <= 1;
            return result;
        case QXmlStreamReader::Characters:
            if (xml.isCDATA() || !inTextRun)
                ++nodes;
            inTextRun = !xml.isCDATA();
            if (result.text.isNull())
                result.text = xml.text().toString();
            else
                result.text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            skipElement(xml);
            result.readable = false;
            inTextRun = false;
            break;
        default: // comments, processing instructions, unresolved entities
            result.readable = false;
            inTextRun = false;
            break;
        }
    }
    result.readable = false;
    return result;
}

QString lineText(qint64 line)
{
    return Texts::tr("%1 行目").arg(line);
}

// A level being read: the document, a "root" element (transparent) or a "dir" element.
struct Level
{
    bool folder = false;
    BookmarkItem *target = nullptr;
    int depth = 0; // folders from the top
};

// The declared encoding, or UTF-8 where a document declares none and has no byte-order
// mark of another encoding.
bool isUtf8Document(const QByteArray &document)
{
    if (document.startsWith("\xFF\xFE") || document.startsWith("\xFE\xFF"))
        return false;
    static const QRegularExpression declaration(
            QStringLiteral(R"(^(?:\xEF\xBB\xBF)?\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    const QRegularExpressionMatch match =
            declaration.match(QString::fromLatin1(document.left(256)));
    return !match.hasMatch()
            || match.captured(1).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0;
}

// A byte that is not UTF-8 makes the whole document ill-formed to the XML reader, though
// everything else in it is fine: each such byte becomes U+FFFD and its line is told.
QByteArray repairedUtf8(const QByteArray &document, QList<qint64> *badLines)
{
    // No byte of a UTF-8 sequence is a line feed, so each line is decoded by itself.
    QByteArray repaired;
    repaired.reserve(document.size());
    qint64 line = 1;
    for (qsizetype from = 0; from <= document.size(); ++line) {
        qsizetype end = document.indexOf('\n', from);
        if (end < 0)
            end = document.size();
        const QByteArrayView text(document.constData() + from, end - from);
        if (text.isValidUtf8()) {
            repaired += text;
        } else {
            badLines->append(line);
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            repaired += QString(decoder.decode(text)).toUtf8();
        }
        if (end < document.size())
            repaired += '\n';
        from = end + 1;
    }
    return repaired;
}

} // namespace

ReadResult read(const QByteArray &document)
{
    ReadResult result;
    result.root = std::make_unique<BookmarkItem>();
    if (document.isEmpty()) {
        result.status = ReadStatus::Empty;
        return result;
    }

    QList<qint64> badLines;
    const QByteArray repaired = isUtf8Document(document) && !document.isValidUtf8()
            ? repairedUtf8(document, &badLines)
            : document;
    QXmlStreamReader xml(repaired);
    xml.setNamespaceProcessing(false); // names are matched as written, prefix included
    std::vector<Level> levels{{false, result.root.get(), 0}};
    bool walking = true;
    bool incomplete = !badLines.isEmpty();
    bool anyEntry = false;
    bool depthReported = false;

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Once an entry outside every folder failed, the rest is only checked for
        // well-formedness: a document that is not well-formed gives no entries at all.
        if (!walking || xml.hasError())
            continue;
        if (token == QXmlStreamReader::EndElement) {
            levels.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue; // text, comments, processing instructions, the declaration

        const Level level = levels.back();
        const QStringView name = xml.qualifiedName();
        if (name == u"root") {
            levels.push_back({false, level.target, level.depth});
        } else if (name == u"dir") {
            if (level.depth >= MaxFolderDepth) {
                incomplete = true;
                if (!depthReported) {
                    depthReported = true;
                    result.messages.append(
                            Texts::tr("フォルダの階層が深すぎます（%1 階層まで）。%2 "
                                           "からのフォルダは読み込みませんでした。")
                                    .arg(MaxFolderDepth)
                                    .arg(lineText(xml.lineNumber())));
                }
                skipElement(xml);
                continue;
            }
            const QString title = xml.attributes().value(QLatin1String("title")).toString();
            BookmarkItem *folder = level.target->append(BookmarkItem::createFolder(title));
            anyEntry = true;
            levels.push_back({true, folder, level.depth + 1});
        } else if (name == u"hr") {
            level.target->append(BookmarkItem::createSeparator());
            anyEntry = true;
            if (skipElement(xml))
                incomplete = true;
        } else if (name == u"a") {
            const QString address = xml.attributes().value(QLatin1String("href")).toString();
            const qint64 line = xml.lineNumber();
            const ElementText text = readElementText(xml);
            if (xml.hasError())
                continue;
            if (text.readable) {
                // An empty folder was once written as a link without an address; read so,
                // it would blank the address bar when chosen.
                if (!text.text.isEmpty()) {
                    level.target->append(address.isEmpty() ? BookmarkItem::createFolder(text.text)
                                                           : BookmarkItem::createLink(text.text, address));
                    anyEntry = true;
                }
                continue;
            }
            incomplete = true;
            // The nearest enclosing folder gives up the rest of its content; without one
            // the reading ends.
            auto folder = levels.size();
            while (folder > 0 && !levels[folder - 1].folder)
                --folder;
            if (folder == 0) {
                walking = false;
                continue;
            }
            result.messages.append(
                    Texts::tr("フォルダ「%1」の残りを読み込めませんでした。%2 の \"a\" "
                                   "要素の内容がテキストではありません。")
                            .arg(levels[folder - 1].target->caption, lineText(line)));
            for (auto open = levels.size() - (folder - 1); open > 0 && !xml.atEnd();) {
                const QXmlStreamReader::TokenType next = xml.readNext();
                if (next == QXmlStreamReader::StartElement)
                    ++open;
                else if (next == QXmlStreamReader::EndElement)
                    --open;
            }
            levels.resize(folder - 1);
        } else {
            // Other names, "DIR" and "A" among them, are not entries; nothing below them
            // is read.
            skipElement(xml);
            incomplete = true;
        }
    }

    if (!badLines.isEmpty()) {
        QStringList lines;
        for (const qint64 line : std::as_const(badLines).first(qMin(badLines.size(), 5)))
            lines.append(QString::number(line));
        result.messages.prepend(
                Texts::tr("%1 行目%2に UTF-8 として読めない文字がありました。その文字を"
                               "「\uFFFD」に置き換えて読み込みました。")
                        .arg(lines.join(Texts::tr("、")),
                             badLines.size() > 5 ? Texts::tr("など") : QString()));
    }
    if (xml.hasError()) {
        const QString error =
                Texts::tr("%1（%2 行目）").arg(xml.errorString()).arg(xml.lineNumber());
        if (anyEntry) {
            // A file cut short (a full disk, a crash while it was copied) keeps the entries
            // read before the break.
            result.messages.append(
                    Texts::tr("%1 行目から先を読み込めませんでした: %2")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
            result.status = ReadStatus::Partial;
            return result;
        }
        result.root = std::make_unique<BookmarkItem>();
        result.messages.clear();
        result.status = ReadStatus::Unreadable;
        result.error = error;
        return result;
    }
    result.status = incomplete ? ReadStatus::Partial : ReadStatus::Whole;
    return result;
}

ReadResult readFile(const QString &path)
{
    UserFile::ReadResult file = UserFile::read(path, MaxFileBytes);
    if (file.status == UserFile::ReadStatus::Read)
        return read(file.bytes);
    ReadResult result;
    result.root = std::make_unique<BookmarkItem>();
    result.status = file.status == UserFile::ReadStatus::Missing ? ReadStatus::Missing
                                                                 : ReadStatus::Unreadable;
    result.error = file.error;
    return result;
}

namespace {

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Control characters and unpaired surrogates (a page can put them in its title) would
// make the written file unreadable as XML.
QString writable(const QString &text)
{
    const auto clean = [](QStringView text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.unicode() >= 0x20 && c.unicode() < 0xD800)
                continue; // by far the most common case
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            if (c.isSurrogate() || !isXmlCharacter(c.unicode()))
                return false;
        }
        return true;
    };
    if (clean(text))
        return text;
    QString result;
    result.reserve(text.size());
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (isXmlCharacter(c))
            result.append(QChar::fromUcs4(c));
    }
    return result;
}

// A reader turns a carriage return in text into a line feed (attribute values the writer
// escapes itself), so it goes out as a character reference.
void writeText(QXmlStreamWriter &xml, const QString &text)
{
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', from)) {
        xml.writeCharacters(text.mid(from, cr - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    xml.writeCharacters(from == 0 ? text : text.mid(from));
}

} // namespace

QByteArray write(const BookmarkItem &root)
{
    return write(root.children());
}

QByteArray write(const QList<const BookmarkItem *> &entries)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1); // one tab per level
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("root"));

    // A level being written: a folder, or the top level's entries (folder null).
    struct Position
    {
        const BookmarkItem *folder;
        qsizetype next;
    };
    std::vector<Position> pending{{nullptr, 0}};
    while (!pending.empty()) {
        Position &position = pending.back();
        const qsizetype count = position.folder ? position.folder->count() : entries.size();
        if (position.next == count) {
            pending.pop_back();
            xml.writeEndElement(); // "dir", and "root" last
            continue;
        }
        const BookmarkItem *item = position.folder ? position.folder->child(position.next++)
                                                   : entries.at(position.next++);
        switch (item->kind()) {
        case BookmarkItem::Kind::Folder:
            xml.writeStartElement(QStringLiteral("dir"));
            xml.writeAttribute(QStringLiteral("title"), writable(item->caption));
            pending.push_back({item, 0});
            break;
        case BookmarkItem::Kind::Separator:
            xml.writeEmptyElement(QStringLiteral("hr"));
            break;
        case BookmarkItem::Kind::Link:
            xml.writeStartElement(QStringLiteral("a"));
            xml.writeAttribute(QStringLiteral("href"), writable(item->hint));
            writeText(xml, writable(item->caption));
            xml.writeEndElement();
            break;
        }
    }
    xml.writeEndDocument();
    return document;
}

bool save(const BookmarkItem &root, const QString &path, QString *error)
{
    return UserFile::save(path, write(root), error);
}

} // namespace BookmarkFile
