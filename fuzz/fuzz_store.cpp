// The settings store's reader over arbitrary bytes: whatever it accepts it writes back so
// that the next start reads the same values.
#include "FuzzCheck.h"
#include "platform/StoreContent.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameValue(const StoreValue &a, const StoreValue &b)
{
    return a.type == b.type && a.number == b.number && a.string == b.string
            && a.other == b.other;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     qsizetype(size));
    const std::optional<StoreContent> content = parseStore(bytes);
    if (!content)
        return 0;

    const QByteArray written = serializeStore(*content);
    const std::optional<StoreContent> again = parseStore(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->paths() == content->paths());
    FUZZ_CHECK(serializeStore(*again) == written);

    for (const QString &path : content->paths()) {
        FUZZ_CHECK(StoreContent::normalisedPath(path) == path);
        const StoreValue *value = content->value(path);
        FUZZ_CHECK(value);
        // Found by any spelling of its path that folds to the same.
        const QString upper = QStringLiteral("/") + path.toUpper();
        if (upper.toCaseFolded() == QLatin1Char('/') + path.toCaseFolded())
            FUZZ_CHECK(content->value(upper) == value);
        const StoreValue *reread = again->value(path);
        FUZZ_CHECK(reread && sameValue(*value, *reread));
        if (value->type == StoreValue::Type::Other)
            FUZZ_CHECK(!value->other.isString());
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0)
            FUZZ_CHECK(content->hasKey(path.left(slash)));
    }
    return 0;
}
