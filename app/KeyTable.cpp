/*
 * Holds the one table from which the window's shortcuts, the tool tips and the help text are all
 * taken, so the three agree. An entry has keys, which are bound and shown to the user, and may
 * have alternates, which are bound but not shown. The table is rebuilt for each query, and the
 * lookups therefore return copies.
 */
#include "app/KeyTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include <optional>

namespace {

// The table's words, in the language of the run.
struct Texts
{
    // Sets the translation context to "KeyTable". The QT_TRANSLATE_NOOP marks in keyTableHelp()
    // have to name the same context, or their texts are not found.
    Q_DECLARE_TR_FUNCTIONS(KeyTable)
};

QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// A key may stand in the table only once, whether as key or alternate, since all of them are bound
// in the same window. The order of the entries is the order of the help.
QList<KeyCommand> makeTable()
{
    using K = Qt::Key;
    using C = Command;
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    const auto alt = Qt::AltModifier;
    // Each row gives the command, the keys shown, the description for the help and, where needed,
    // the alternates.
    QList<KeyCommand> table = {
        {C::AddTabAction1, {key(ctrl | K::Key_T)}, Texts::tr("新しいタブ")},
        {C::TabCloseAction1, {key(ctrl | K::Key_W), key(ctrl | K::Key_F4)},
         Texts::tr("タブを閉じる")},
        {C::ReopenTabAction1, {key(ctrl | shift | K::Key_T)},
         Texts::tr("閉じたタブを開き直す")},
        {C::SelectAddressAction1, {key(ctrl | K::Key_L), key(alt | K::Key_D), key(K::Key_F6)},
         Texts::tr("アドレスバーを選択")},
        {C::NextTabAction1, {key(ctrl | K::Key_Tab), key(ctrl | K::Key_PageDown)},
         Texts::tr("次のタブ")},
        {C::PreviousTabAction1, {key(ctrl | shift | K::Key_Tab), key(ctrl | K::Key_PageUp)},
         Texts::tr("前のタブ"), {key(ctrl | shift | K::Key_Backtab)}},
    };
    for (int n = 1; n <= 8; ++n) {
        // Qt's digit keys have consecutive codes, so Key_0 + 3 is Key_3, and Ctrl+3 goes to
        // tabCommand(2), which is TabAction3. The loop stops at 8 because Ctrl+9 selects the last
        // tab.
        table.append({tabCommand(n - 1), {key(ctrl | K(K::Key_0 + n))},
                      Texts::tr("%1 番目のタブ").arg(n)});
    }
    table.append({C::LastTabAction1, {key(ctrl | K::Key_9)}, Texts::tr("最後のタブ")});
    table += QList<KeyCommand>{
        {C::BackAction1, {key(alt | K::Key_Left)}, Texts::tr("戻る"), {key(K::Key_Back)}},
        {C::ForwardAction1, {key(alt | K::Key_Right)}, Texts::tr("進む"),
         {key(K::Key_Forward)}},
        {C::ReloadAction1, {key(K::Key_F5), key(ctrl | K::Key_R)},
         Texts::tr("再読み込み")},
        {C::HardReloadAction1, {key(ctrl | K::Key_F5), key(shift | K::Key_F5)},
         Texts::tr("キャッシュを使わずに再読み込み")},
        {C::CancelAction1, {key(K::Key_Escape)}, Texts::tr("読み込みの中止")},
        {C::AddBookmarkAction1, {key(ctrl | K::Key_D)}, Texts::tr("お気に入りに追加")},
        {C::FindAction1, {key(ctrl | K::Key_F)}, Texts::tr("ページ内を検索")},
        {C::FindNextAction1, {key(K::Key_F3)}, Texts::tr("次を検索")},
        {C::FindPreviousAction1, {key(shift | K::Key_F3)}, Texts::tr("前を検索")},
        // Qt matches Ctrl++ typed with Shift itself; a second binding of it would make the
        // key ambiguous and run nothing.
        {C::ZoomInAction1, {key(ctrl | K::Key_Plus)}, Texts::tr("拡大"),
         {key(ctrl | K::Key_Equal)}},
        {C::ZoomOutAction1, {key(ctrl | K::Key_Minus)}, Texts::tr("縮小")},
        {C::ZoomResetAction1, {key(ctrl | K::Key_0)}, Texts::tr("等倍に戻す")},
        {C::FullScreenAction1, {key(K::Key_F11)}, Texts::tr("全画面表示")},
        {C::PrintAction1, {key(ctrl | K::Key_P)}, Texts::tr("印刷")},
        {C::DownloadsAction1, {key(ctrl | K::Key_J)}, Texts::tr("ダウンロード一覧")},
        {C::HistoryAction1, {key(ctrl | K::Key_H)}, Texts::tr("閲覧履歴")},
        {C::PreferencesDialogAction1, {key(ctrl | K::Key_Comma)}, Texts::tr("設定")},
    };
    return table;
}

// Returns a copy, because the list from keyTable() is a temporary that is gone when the loop ends;
// a pointer into it would dangle.
std::optional<KeyCommand> entryOf(Command command)
{
    for (const KeyCommand &entry : keyTable()) {
        if (entry.command == command)
            return entry;
    }
    return std::nullopt;
}

// How many columns a terminal gives the text: two for each wide character (the CJK
// scripts, full-width forms), one for the others.
int columnsOf(const QString &text)
{
    int columns = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF && u != 0x303F)
                || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F)
                || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
        // A character outside the basic plane is two QChars: the high surrogate counts 2 and the
        // low one 0, so the pair counts as one wide character. "Ctrl+ホイール" gives 5 + 4 * 2 = 13.
        columns += c.isLowSurrogate() ? 0 : wide || c.isHighSurrogate() ? 2 : 1;
    }
    return columns;
}

// A line of the help: the keys, then what they do, in a column of their own.
QString helpLine(const QString &keys, const QString &description)
{
    constexpr int KeyColumns = 30;
    // Pads by columns, not by characters: keys 13 columns wide get 17 spaces. Keys of 30 columns
    // or more still get one space, so they never run into the description.
    return QStringLiteral("  %1%2%3\n")
            .arg(keys, QString(std::max(1, KeyColumns - columnsOf(keys)), QLatin1Char(' ')), description);
}

} // namespace

QList<KeyCommand> keyTable()
{
    // Made anew each time, in the language of the moment.
    return makeTable();
}

// The list for binding, alternates included, with the shown keys first. A command without an entry
// gives an empty list, which clears the shortcuts when set on an action.
QList<QKeySequence> shortcutsOf(Command command)
{
    const std::optional<KeyCommand> entry = entryOf(command);
    return entry ? entry->keys + entry->alternates : QList<QKeySequence>();
}

// The text for the user, in the platform's notation and without the alternates: TabCloseAction1
// gives, for example, "Ctrl+W, Ctrl+F4". Empty for a command without an entry.
QString keysOf(Command command)
{
    const std::optional<KeyCommand> entry = entryOf(command);
    if (!entry)
        return QString();
    QStringList shown;
    for (const QKeySequence &sequence : entry->keys) {
        const QString text = sequence.toString(QKeySequence::NativeText);
        // Different sequences can read the same in native text; such a text is shown once.
        if (!shown.contains(text))
            shown.append(text);
    }
    return shown.join(QLatin1String(", "));
}

QString toolTipWithKeys(const QString &caption, Command command)
{
    const QString keys = keysOf(command);
    // Both texts are filled in by one arg() call, so a "%2" inside a caption is not taken for a
    // placeholder.
    return keys.isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, keys);
}

// Lists the table in its order, then the mouse actions, which have no entry in the table and so
// are written out by hand; a change to them elsewhere has to be repeated here.
QString keyTableHelp()
{
    QString text = Texts::tr("キー:\n");
    for (const KeyCommand &entry : keyTable())
        text += helpLine(keysOf(entry.command), entry.description);
    // Takes the marked source texts and translates them here, so the padding is worked out from
    // the words actually printed.
    const auto line = [&text](const char *keys, const char *description) {
        text += helpLine(Texts::tr(keys), Texts::tr(description));
    };
    line(QT_TRANSLATE_NOOP("KeyTable", "マウスの戻る・進むボタン"), QT_TRANSLATE_NOOP("KeyTable", "戻る・進む"));
    line(QT_TRANSLATE_NOOP("KeyTable", "Ctrl+ホイール"), QT_TRANSLATE_NOOP("KeyTable", "拡大・縮小"));
    line(QT_TRANSLATE_NOOP("KeyTable", "タブの上で中クリック"), QT_TRANSLATE_NOOP("KeyTable", "タブを閉じる"));
    return text;
}
