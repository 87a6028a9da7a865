/*
 * Turns JSON bytes into a map of settings, answers lookups on it and turns it back into JSON. Each
 * entry sits under its folded path, which lookups and the duplicate check use, and carries the
 * normalised path in its own spelling, which is what gets written. Values that fit none of the
 * known types pass through with their JSON untouched, so reading and saving a store does not lose
 * them.
 */
#include "platform/StoreContent.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

const QString ExpandMember = QStringLiteral("expand");

// A number becomes an integer only if it is whole and fits 32 bits: 3.0 gives 3, while 1.5 and
// 2147483648 fall through to the end and stay raw JSON. The fall-through relies on a new
// StoreValue having type Other.
StoreValue valueFromJson(const QJsonValue &json)
{
    StoreValue value;
    if (json.isString())
        return StoreValue::text(json.toString());
    if (json.isDouble()) {
        const double d = json.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<qint32>::min()
            && d <= std::numeric_limits<qint32>::max())
            return StoreValue::integer(static_cast<qint32>(d));
    } else if (json.isObject()) {
        const QJsonObject object = json.toObject();
        // With a second member beside it the object is kept raw, since only the one string would
        // survive being written back.
        if (object.size() == 1 && object.value(ExpandMember).isString()) {
            value.type = StoreValue::Type::ExpandableText;
            value.string = object.value(ExpandMember).toString();
            return value;
        }
    }
    value.other = json;
    return value;
}

QJsonValue jsonFromValue(const StoreValue &value)
{
    switch (value.type) {
    case StoreValue::Type::Integer:
        return value.number;
    case StoreValue::Type::Text:
        return value.string;
    case StoreValue::Type::ExpandableText:
        return QJsonObject{{ExpandMember, value.string}};
    case StoreValue::Type::Other:
        break;
    }
    return value.other;
}

} // namespace

StoreValue StoreValue::integer(qint32 value)
{
    StoreValue result;
    result.type = Type::Integer;
    result.number = value;
    return result;
}

StoreValue StoreValue::text(const QString &value)
{
    StoreValue result;
    result.type = Type::Text;
    result.string = value;
    return result;
}

QString StoreContent::normalisedPath(const QString &path)
{
    // A path already in normal form is returned without being split and rebuilt; "\A//B/" takes
    // the long way and becomes "A/B".
    const bool plain = !path.isEmpty() && !path.startsWith(QLatin1Char('/'))
            && !path.endsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))
            && !path.contains(QLatin1String("//"));
    if (plain)
        return path;
    QString copy = path;
    copy.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return copy.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QString StoreContent::folded(const QString &path)
{
    return normalisedPath(path).toCaseFolded();
}

// The pointer leads into the map, so it must not be used after the content is changed or
// destroyed.
const StoreValue *StoreContent::value(const QString &path) const
{
    const auto it = m_entries.constFind(folded(path));
    return it == m_entries.cend() ? nullptr : &it->value;
}

void StoreContent::setValue(const QString &path, const StoreValue &value)
{
    const QString key = folded(path);
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        m_entries.insert(key, Entry{normalisedPath(path), value});
    else
        it->value = value;
}

bool StoreContent::hasKey(const QString &keyPath) const
{
    const QString key = folded(keyPath);
    // The empty path is the root. Its prefix would be "/", with which no normalised key starts.
    if (key.isEmpty())
        return !m_entries.isEmpty();
    const QString prefix = key + QLatin1Char('/');
    // Keys are sorted, so the first one not below the prefix decides. The closing slash keeps
    // "a/bc" from counting as below "a/b".
    const auto it = m_entries.lowerBound(prefix);
    return it != m_entries.cend() && it.key().startsWith(prefix);
}

QStringList StoreContent::paths() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(entry.path);
    return result;
}

std::optional<StoreContent> parseStore(const QByteArray &bytes)
{
    StoreContent content;
    if (bytes.trimmed().isEmpty())
        return content;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Two spellings of one value are not something this program writes; taking either
        // would silently drop the other.
        const QString key = StoreContent::folded(it.key());
        // Checked before inserting, because QMap::insert() replaces: "A/B" and "a\b" both fold to
        // "a/b".
        if (content.m_entries.contains(key))
            return std::nullopt;
        content.m_entries.insert(key, {StoreContent::normalisedPath(it.key()),
                                       valueFromJson(it.value())});
    }
    return content;
}

QByteArray serializeStore(const StoreContent &content)
{
    QJsonObject object;
    for (const StoreContent::Entry &entry : content.m_entries)
        object.insert(entry.path, jsonFromValue(entry.value));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
