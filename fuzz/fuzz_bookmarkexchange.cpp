// The bookmark exchange reader over arbitrary bytes: no crash, every entry counted, and
// what it reads is written so that reading it again gives the same tree, to the byte.
#include "FuzzCheck.h"
#include "bookmarks/BookmarkExchange.h"
#include "tests/BookmarkOutline.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const BookmarkExchange::Imported read = BookmarkExchange::read(bytes, QStringLiteral("I"));
    FUZZ_CHECK(read.folder);
    FUZZ_CHECK(read.links + read.folders + read.separators == int(read.folder->countDescendants()));

    const QByteArray written = BookmarkExchange::write(*read.folder);
    const BookmarkExchange::Imported back = BookmarkExchange::read(written, QStringLiteral("I"));
    FUZZ_CHECK(back.skipped == 0);
    FUZZ_CHECK(outline(*back.folder) == outline(*read.folder));
    FUZZ_CHECK(BookmarkExchange::write(*back.folder) == written);
    return 0;
}
