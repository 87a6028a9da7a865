// The bookmark file's reader over arbitrary bytes: no crash, and what it reads is written
// so that the next start reads the same entries.
#include "FuzzCheck.h"
#include "bookmarks/BookmarkFile.h"
#include "tests/BookmarkOutline.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The set that writing `from` and reading it back must give: links without a title are
// dropped on reading, and a link without an address reads as an empty folder (the form
// empty folders were once written in).
std::unique_ptr<BookmarkItem> expectedAfterSave(const BookmarkItem &from)
{
    auto root = std::make_unique<BookmarkItem>();
    struct Position
    {
        const BookmarkItem *source;
        BookmarkItem *target;
        qsizetype next;
    };
    std::vector<Position> pending{{&from, root.get(), 0}};
    while (!pending.empty()) {
        Position &position = pending.back();
        if (position.next == position.source->count()) {
            pending.pop_back();
            continue;
        }
        const BookmarkItem *item = position.source->child(position.next++);
        switch (item->kind()) {
        case BookmarkItem::Kind::Folder: {
            BookmarkItem *folder =
                    position.target->append(BookmarkItem::createFolder(item->caption));
            pending.push_back({item, folder, 0});
            break;
        }
        case BookmarkItem::Kind::Separator:
            position.target->append(BookmarkItem::createSeparator());
            break;
        case BookmarkItem::Kind::Link:
            if (item->caption.isEmpty())
                break;
            position.target->append(item->hint.isEmpty()
                                            ? BookmarkItem::createFolder(item->caption)
                                            : BookmarkItem::createLink(item->caption, item->hint));
            break;
        }
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     qsizetype(size));
    const BookmarkFile::ReadResult read = BookmarkFile::read(bytes);
    FUZZ_CHECK(read.root);
    using BookmarkFile::ReadStatus;
    if (read.status == ReadStatus::Unreadable || read.status == ReadStatus::Empty)
        FUZZ_CHECK(read.root->isEmpty() && read.messages.isEmpty());
    if (read.status == ReadStatus::Unreadable)
        FUZZ_CHECK(!read.error.isEmpty());
    if (!read.messages.isEmpty())
        FUZZ_CHECK(read.status == ReadStatus::Partial);

    const QByteArray written = BookmarkFile::write(*read.root);
    const BookmarkFile::ReadResult back = BookmarkFile::read(written);
    FUZZ_CHECK(back.status == ReadStatus::Whole);
    FUZZ_CHECK(outline(*back.root) == outline(*expectedAfterSave(*read.root)));
    return 0;
}
