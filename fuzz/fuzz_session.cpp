// The kept session over arbitrary bytes, as the file and as one tab's history: whatever the
// reader accepts holds only what may be restored, every history it keeps is one the check
// passes, and it is written so that the next start reads the same tabs. The history check
// itself takes any bytes (it is what stands between the file and the engine).
#include "FuzzCheck.h"
#include "browsing/HistoryStream.h"
#include "browsing/SessionFile.h"
#include "platform/PageAddresses.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     qsizetype(size));
    // Also a history written in the middle of a session file: the check reads within it.
    HistoryStream::isSound(bytes);

    const std::optional<Session> session = SessionFile::fromBytes(bytes);
    if (!session)
        return 0;
    FUZZ_CHECK(!session->tabs.isEmpty());
    FUZZ_CHECK(session->selected >= 0 && session->selected < session->tabs.size());
    for (const SessionTab &tab : session->tabs) {
        const QUrl url(tab.address, QUrl::TolerantMode);
        FUZZ_CHECK(PageAddresses::isWebAddress(url) || url.isLocalFile());
        FUZZ_CHECK(!PageAddresses::isEngineInternal(url));
        FUZZ_CHECK(tab.history.isEmpty() || HistoryStream::isSound(tab.history));
        FUZZ_CHECK(tab.zoom >= 25 && tab.zoom <= 500);
    }
    const std::optional<Session> again = SessionFile::fromBytes(SessionFile::toBytes(*session));
    FUZZ_CHECK(again);
    Session expected = *session;
    expected.historiesDropped = 0;
    FUZZ_CHECK(*again == expected);
    return 0;
}
