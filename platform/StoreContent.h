#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// One value of the settings store. Integers and texts are what the browser writes; an
// expandable text reads as text; anything else is kept as it was found and reads as
// neither, as a registry value of another type would.
struct StoreValue
{
    enum class Type { Integer, Text, ExpandableText, Other };

    static StoreValue integer(qint32 value);
    static StoreValue text(const QString &value);

    Type type = Type::Other;
    qint32 number = 0;
    QString string;
    QJsonValue other;
};

// The values of the store by their full path ("Software/Tessaloft/Mistpane/SukeLevel").
// Paths compare without regard to case, as registry key and value names do; a value keeps
// the spelling it was first stored under.
class StoreContent
{
public:
    // "\" and "/" both separate; leading, trailing and doubled separators do not count.
    static QString normalisedPath(const QString &path);

    const StoreValue *value(const QString &path) const;
    void setValue(const QString &path, const StoreValue &value);
    // A key exists when a value lies somewhere below it.
    bool hasKey(const QString &keyPath) const;
    QStringList paths() const;
    int size() const { return int(m_entries.size()); }

private:
    friend std::optional<StoreContent> parseStore(const QByteArray &bytes);
    friend QByteArray serializeStore(const StoreContent &content);

    struct Entry
    {
        QString path;
        StoreValue value;
    };
    static QString folded(const QString &path);

    QMap<QString, Entry> m_entries; // by the folded path
};

// The store's file: one JSON object from value paths to values. A number is a 32-bit
// integer, a string is text, {"expand": "..."} is expandable text. Empty input is an empty
// store; input that is not such an object (or names one value twice, differing only in
// case) cannot be read. Plain functions over bytes, so that they can be fuzzed.
std::optional<StoreContent> parseStore(const QByteArray &bytes);
QByteArray serializeStore(const StoreContent &content);
