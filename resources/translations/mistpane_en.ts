<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AddressBar</name>
    <message>
        <source>保護されていません</source>
        <translation>Not secure</translation>
    </message>
    <message>
        <source>保護されていません: このサイトの証明書には問題があります</source>
        <translation>Not secure: this site&apos;s certificate has a problem</translation>
    </message>
</context>
<context>
    <name>AddressSuggestions</name>
    <message>
        <source>候補</source>
        <translation>Suggestions</translation>
    </message>
</context>
<context>
    <name>BlockedPopupNotice</name>
    <message>
        <source>ポップアップをブロックしました — クリックで開く</source>
        <translation>Pop-up blocked — click to open it</translation>
    </message>
</context>
<context>
    <name>BookmarkCommands</name>
    <message>
        <source>ブックマークを保存できませんでした: </source>
        <translation>The bookmarks could not be saved: </translation>
    </message>
    <message>
        <source>
ほか %1 件</source>
        <translation>
and %1 more</translation>
    </message>
    <message>
        <source>ブックマーク</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>原因不明</source>
        <translation>unknown cause</translation>
    </message>
    <message>
        <source>ブックマークに追加しました: %1</source>
        <translation>Bookmark added: %1</translation>
    </message>
    <message>
        <source>（このアドレスは既にブックマークにあります）</source>
        <translation> (this address was already among the bookmarks)</translation>
    </message>
</context>
<context>
    <name>BookmarkFile</name>
    <message>
        <source>%1 行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>フォルダの階層が深すぎます（%1 階層まで）。%2 からのフォルダは読み込みませんでした。</source>
        <translation>The folders are nested too deeply (at most %1 levels). The folders from %2 on were not read.</translation>
    </message>
    <message>
        <source>フォルダ「%1」の残りを読み込めませんでした。%2 の &quot;a&quot; 要素の内容がテキストではありません。</source>
        <translation>The rest of the folder &quot;%1&quot; could not be read. The content of the &quot;a&quot; element on %2 is not text.</translation>
    </message>
    <message>
        <source>%1 行目%2に UTF-8 として読めない文字がありました。その文字を「�」に置き換えて読み込みました。</source>
        <translation>Line %1%2 held characters that are not UTF-8. They were read as &quot;�&quot;.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>など</source>
        <translation> and others</translation>
    </message>
    <message>
        <source>%1（%2 行目）</source>
        <translation>%1 (line %2)</translation>
    </message>
    <message>
        <source>%1 行目から先を読み込めませんでした: %2</source>
        <translation>Nothing from line %1 on could be read: %2</translation>
    </message>
</context>
<context>
    <name>BookmarkMenu</name>
    <message>
        <source>(ブックマークなし)</source>
        <translation>(No bookmarks)</translation>
    </message>
    <message>
        <source>残り %1 件</source>
        <translation>%1 more</translation>
    </message>
</context>
<context>
    <name>BookmarkStore</name>
    <message>
        <source>ブックマークファイル %1 を読み込めませんでした（%2）。</source>
        <translation>The bookmark file %1 could not be read (%2).</translation>
    </message>
    <message>
        <source>ブックマークファイル %1 は空でした。</source>
        <translation>The bookmark file %1 was empty.</translation>
    </message>
    <message>
        <source>ブックマークファイル %1 の一部を読み込めませんでした。読み込めた項目だけを表示します。</source>
        <translation>Part of the bookmark file %1 could not be read. Only the entries that could be read are shown.</translation>
    </message>
    <message>
        <source>元のファイルは %1 として残しました。</source>
        <translation>The original file was kept as %1.</translation>
    </message>
    <message>
        <source>元のファイルを別名で残せませんでした（%1）。このファイルには保存しません。</source>
        <translation>The original file could not be kept under another name (%1). Nothing will be saved to this file.</translation>
    </message>
    <message>
        <source>%1 を別名で残せませんでした: %2</source>
        <translation>%1 could not be kept under another name: %2</translation>
    </message>
    <message>
        <source>以前のブックマークファイルを %1 として残しました。</source>
        <translation>The earlier bookmark file was kept as %1.</translation>
    </message>
    <message>
        <source>フォルダ %1 を作れません</source>
        <translation>Cannot create the folder %1</translation>
    </message>
</context>
<context>
    <name>BookmarkTransfer</name>
    <message>
        <source>%1 はありません。</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 はファイルではありません。</source>
        <translation>%1 is not a file.</translation>
    </message>
    <message>
        <source>%1 は大きすぎてブックマークのファイルではありません。</source>
        <translation>%1 is too large to be a bookmark file.</translation>
    </message>
    <message>
        <source>%1 を読めませんでした: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>http、https、file 以外のアドレス %1 件は読み込みませんでした。</source>
        <translation> %1 addresses other than http, https and file were left out.</translation>
    </message>
    <message>
        <source>%1 にブックマークはありませんでした。</source>
        <translation>%1 holds no bookmarks.</translation>
    </message>
    <message>
        <source>ブックマーク %1 件（フォルダー %2 個、区切り線 %3 本）をフォルダー「%4」に読み込みました。</source>
        <translation>Imported %1 bookmarks (%2 folders, %3 separators) into the folder “%4”.</translation>
    </message>
    <message>
        <source>%1 はこのブラウザーのブックマークのファイルです。別のファイルを選んでください。</source>
        <translation>%1 is this browser&apos;s own bookmark file. Choose another file.</translation>
    </message>
    <message>
        <source>%1 に書き出せませんでした: %2</source>
        <translation>Could not export to %1: %2</translation>
    </message>
    <message>
        <source>ブックマーク %1 件（フォルダー %2 個、区切り線 %3 本）を %4 に書き出しました。</source>
        <translation>Exported %1 bookmarks (%2 folders, %3 separators) to %4.</translation>
    </message>
</context>
<context>
    <name>CaptionBar</name>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>CertificateErrorPage</name>
    <message>
        <source>前のページに戻る</source>
        <translation>Back to the previous page</translation>
    </message>
    <message>
        <source>このサイトに進む（安全ではありません）</source>
        <translation>Go on to this site (not safe)</translation>
    </message>
</context>
<context>
    <name>CertificateErrors</name>
    <message>
        <source>yyyy年M月d日 H:mm</source>
        <translation>MMMM d, yyyy h:mm AP</translation>
    </message>
    <message>
        <source>%1 の証明書は %2 に有効期限が切れています。</source>
        <translation>The certificate of %1 expired on %2.</translation>
    </message>
    <message>
        <source>%1 の証明書は有効期限が切れています。</source>
        <translation>The certificate of %1 has expired.</translation>
    </message>
    <message>
        <source>コンピューターの日付と時刻が正しいことも確かめてください。</source>
        <translation> Please also check that your computer&apos;s date and time are right.</translation>
    </message>
    <message>
        <source>%1 の証明書はまだ有効ではありません（%2 から有効）。</source>
        <translation>The certificate of %1 is not valid yet (it is valid from %2).</translation>
    </message>
    <message>
        <source>%1 の証明書はまだ有効ではありません。</source>
        <translation>The certificate of %1 is not valid yet.</translation>
    </message>
    <message>
        <source>%1 が示した証明書は別の名前のサイトのものです。別のサイトがなりすましているおそれがあります。</source>
        <translation>The certificate %1 presented belongs to a site of another name. Another site may be pretending to be this one.</translation>
    </message>
    <message>
        <source>%1 の証明書は信頼できる発行元のものではありません（自己署名の証明書など）。</source>
        <translation>The certificate of %1 does not come from a trusted issuer (a self-signed certificate, for example).</translation>
    </message>
    <message>
        <source>%1 の証明書は発行元によって取り消されています。</source>
        <translation>The certificate of %1 has been revoked by its issuer.</translation>
    </message>
    <message>
        <source>%1 の証明書を確かめられませんでした。</source>
        <translation>The certificate of %1 could not be verified.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>

第三者がこのサイトとの通信を盗み見たり書き換えたりしているおそれがあります。パスワードやカード番号などを入力しないでください。</source>
        <translation>

Someone may be reading or changing what passes between you and this site. Do not enter passwords, card numbers or the like.</translation>
    </message>
    <message>
        <source>

このサイトの設定では、この問題を無視して進むことはできません。</source>
        <translation>

This site&apos;s settings do not allow going on in spite of this problem.</translation>
    </message>
    <message>
        <source>このサイトへの接続は安全ではありません</source>
        <translation>Your connection to this site is not secure</translation>
    </message>
</context>
<context>
    <name>ClearHistoryDialog</name>
    <message>
        <source>閲覧履歴を消去</source>
        <translation>Clear Browsing History</translation>
    </message>
    <message>
        <source>消去する期間:</source>
        <translation>Time range to clear:</translation>
    </message>
    <message>
        <source>過去 1 時間</source>
        <translation>Last hour</translation>
    </message>
    <message>
        <source>過去 24 時間</source>
        <translation>Last 24 hours</translation>
    </message>
    <message>
        <source>過去 7 日間</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>Everything</translation>
    </message>
    <message>
        <source>「すべて」を選ぶと、アドレスバーに入力したアドレスの履歴も消去します。</source>
        <translation>Choosing “Everything” also clears the addresses typed into the address bar.</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>透けて見えるタブブラウザ</source>
        <translation>A see-through tabbed web browser</translation>
    </message>
    <message>
        <source>開くアドレス、または .html / .htm ファイル</source>
        <translation>The address to open, or an .html / .htm file</translation>
    </message>
    <message>
        <source>表示の言語: ja（日本語）または en（英語）</source>
        <translation>The language of the program: ja (Japanese) or en (English)</translation>
    </message>
    <message>
        <source>このヘルプを表示する。</source>
        <translation>Displays this help.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>透け具合</source>
        <translation>See-through</translation>
    </message>
    <message>
        <source>透けにくい</source>
        <translation>Slightly</translation>
    </message>
    <message>
        <source>ほどよく透ける</source>
        <translation>Moderately</translation>
    </message>
    <message>
        <source>夕立</source>
        <translation>Like a Shower</translation>
    </message>
    <message>
        <source>Mistpaneについて...</source>
        <translation>About Mistpane...</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>ブラウズ</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>このページをホームページにする</source>
        <translation>Make This Page the Home Page</translation>
    </message>
    <message>
        <source>ホームページへ</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>新しいタブ</source>
        <translation>New Tab</translation>
    </message>
    <message>
        <source>タブを閉じる</source>
        <translation>Close Tab</translation>
    </message>
    <message>
        <source>お気に入り</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>お気に入りに追加</source>
        <translation>Add to Favorites</translation>
    </message>
    <message>
        <source>ブックマークの整理...</source>
        <translation>Organize Bookmarks...</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>薄いピンク</source>
        <translation>Pale Pink</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>Water Blue</translation>
    </message>
    <message>
        <source>紺の縞模様</source>
        <translation>Navy Stripes</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>ホームページに移動します。</source>
        <translation>Goes to the home page.</translation>
    </message>
    <message>
        <source>切り取り|選択部分を切り取ってクリップボードに入れます</source>
        <translation>Cut|Cuts the selection and puts it on the clipboard</translation>
    </message>
    <message>
        <source>コピー|選択部分をコピーしてクリップボードに入れます</source>
        <translation>Copy|Copies the selection and puts it on the clipboard</translation>
    </message>
    <message>
        <source>貼り付け|クリップボードの内容を挿入します</source>
        <translation>Paste|Inserts what the clipboard holds</translation>
    </message>
    <message>
        <source>すべて選択|ドキュメント全体を選択します</source>
        <translation>Select All|Selects the whole document</translation>
    </message>
    <message>
        <source>削除|選択部分を消去します</source>
        <translation>Delete|Erases the selection</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>閉じたタブを開き直す</source>
        <translation>Reopen Closed Tab</translation>
    </message>
    <message>
        <source>アドレスバーを選択</source>
        <translation>Select the Address Bar</translation>
    </message>
    <message>
        <source>次のタブ</source>
        <translation>Next Tab</translation>
    </message>
    <message>
        <source>前のタブ</source>
        <translation>Previous Tab</translation>
    </message>
    <message>
        <source>最後のタブ</source>
        <translation>Last Tab</translation>
    </message>
    <message>
        <source>キャッシュを使わずに再読み込み</source>
        <translation>Reload Bypassing the Cache</translation>
    </message>
    <message>
        <source>ページ内を検索</source>
        <translation>Find in Page</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>前を検索</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>等倍に戻す</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>全画面表示を終わる</source>
        <translation>Leave Full Screen</translation>
    </message>
    <message>
        <source>印刷...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>ダウンロード一覧</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>%1 番目のタブ</source>
        <translation>Tab %1</translation>
    </message>
    <message>
        <source>閲覧履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>設定…</source>
        <translation>Preferences…</translation>
    </message>
</context>
<context>
    <name>DataFolders</name>
    <message>
        <source>ユーザーのデータフォルダが見つかりません。</source>
        <translation>The user&apos;s data folder cannot be found.</translation>
    </message>
    <message>
        <source>フォルダを作成できません: %1</source>
        <translation>Cannot create the folder: %1</translation>
    </message>
</context>
<context>
    <name>DownloadCommands</name>
    <message>
        <source>ダウンロードの一覧を保存できませんでした: </source>
        <translation>The list of downloads could not be saved: </translation>
    </message>
    <message>
        <source>ダウンロード</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>ダウンロード中のファイルが %1 件あります。終了しますか？</source>
        <translation>%1 file(s) are still downloading. Quit anyway?</translation>
    </message>
</context>
<context>
    <name>DownloadHistory</name>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>ダウンロード中 %1% (%2 / %3)</source>
        <translation>Downloading %1% (%2 / %3)</translation>
    </message>
    <message>
        <source>ダウンロード中 (%1)</source>
        <translation>Downloading (%1)</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>失敗: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>ダウンロードの一覧 %1 を読めませんでした。%2 に移して残しました。</source>
        <translation>The list of downloads %1 could not be read. It was kept as %2.</translation>
    </message>
    <message>
        <source>ダウンロードの一覧 %1 を読めませんでした。%2</source>
        <translation>The list of downloads %1 could not be read. %2</translation>
    </message>
    <message>
        <source>プログラムが終わる前に完了しませんでした</source>
        <translation>Not finished before the program ended</translation>
    </message>
    <message>
        <source>ダウンロードが打ち切られました</source>
        <translation>The download was dropped</translation>
    </message>
</context>
<context>
    <name>DownloadManager</name>
    <message>
        <source>このページが続けてダウンロードしようとしたのを止めました — クリックで許可</source>
        <translation>Stopped this page from downloading more files — click to allow</translation>
    </message>
</context>
<context>
    <name>DownloadMessages</name>
    <message>
        <source>次のファイルをダウンロードできませんでした。
%1

%2</source>
        <translation>The following file could not be downloaded.
%1

%2</translation>
    </message>
    <message>
        <source>%1 が見つかりません。移動したか削除された可能性があります。</source>
        <translation>%1 cannot be found. It may have been moved or deleted.</translation>
    </message>
    <message>
        <source>%1 を開くプログラムがありません。</source>
        <translation>There is no program to open %1.</translation>
    </message>
</context>
<context>
    <name>DownloadRules</name>
    <message>
        <source>ダウンロード中... %1 Kb</source>
        <translation>Downloading... %1 Kb</translation>
    </message>
    <message>
        <source>保存先のフォルダーがありません。</source>
        <translation>The folder to save in does not exist.</translation>
    </message>
    <message>
        <source>保存先はフォルダーではありません。</source>
        <translation>The place to save in is not a folder.</translation>
    </message>
    <message>
        <source>保存先のフォルダーに書き込む権限がありません。</source>
        <translation>You may not write in the folder to save in.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダーがあります。</source>
        <translation>There is a folder of the same name.</translation>
    </message>
    <message>
        <source>ファイルに書き込む権限がありません。</source>
        <translation>You may not write the file.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎて保存できません。</source>
        <translation>The file is too large to be saved.</translation>
    </message>
    <message>
        <source>ネットワークの応答がありません。</source>
        <translation>The network does not answer.</translation>
    </message>
    <message>
        <source>ネットワークの接続が切れました。</source>
        <translation>The network connection was lost.</translation>
    </message>
    <message>
        <source>サーバーが停止しています。</source>
        <translation>The server is down.</translation>
    </message>
    <message>
        <source>サーバーがダウンロードを許可しませんでした。</source>
        <translation>The server did not allow the download.</translation>
    </message>
    <message>
        <source>サーバーからのデータが途中で終わりました。</source>
        <translation>The data from the server ended early.</translation>
    </message>
    <message>
        <source>ダウンロードが取り消されました。</source>
        <translation>The download was cancelled.</translation>
    </message>
    <message>
        <source>ファイルを書き込めませんでした。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>ネットワークのエラーで中断しました。</source>
        <translation>Stopped by a network error.</translation>
    </message>
    <message>
        <source>サーバーのエラーで中断しました。</source>
        <translation>Stopped by a server error.</translation>
    </message>
    <message>
        <source>ダウンロードが中断されました。</source>
        <translation>The download was interrupted.</translation>
    </message>
</context>
<context>
    <name>DownloadsWindow</name>
    <message>
        <source>ダウンロード</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>フォルダを開く</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>一覧から消去</source>
        <translation>Remove from List</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>フォルダ %1 が見つかりません。</source>
        <translation>The folder %1 cannot be found.</translation>
    </message>
    <message>
        <source>フォルダ %1 を開けませんでした。</source>
        <translation>The folder %1 could not be opened.</translation>
    </message>
</context>
<context>
    <name>ExternalLinks</name>
    <message>
        <source>「%1:」のリンクを開くプログラムがありません。
%2</source>
        <translation>There is no program to open &quot;%1:&quot; links.
%2</translation>
    </message>
    <message>
        <source>「%1:」のリンクを %2 で開きますか？
%3</source>
        <translation>Open this &quot;%1:&quot; link with %2?
%3</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>検索:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>ページ内を検索</source>
        <translation>Find in Page</translation>
    </message>
    <message>
        <source>前を検索 (Shift+F3)</source>
        <translation>Find Previous (Shift+F3)</translation>
    </message>
    <message>
        <source>次を検索 (F3)</source>
        <translation>Find Next (F3)</translation>
    </message>
    <message>
        <source>大文字と小文字を区別</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>検索バーを閉じる (Esc)</source>
        <translation>Close the find bar (Esc)</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>%1 / %2 件</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>Esc で全画面表示を終了</source>
        <translation>Press Esc to exit full screen</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>閲覧履歴のファイル %1 は %2 ため使えませんが、よけておくこともできませんでした: %3</source>
        <translation>The history file %1 cannot be used because it is %2, and it could not be moved aside: %3</translation>
    </message>
    <message>
        <source>閲覧履歴のファイル %1 は %2 ため、%3 に残して新しく始めます。</source>
        <translation>The history file %1 is %2, so it was kept as %3 and a new history begins.</translation>
    </message>
    <message>
        <source>通常のファイルではない</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>壊れている（%1）</source>
        <translation>damaged (%1)</translation>
    </message>
    <message>
        <source>新しい版の Mistpane のもの（第 %1 版）</source>
        <translation>from a newer version of Mistpane (format %1)</translation>
    </message>
    <message>
        <source>第 %1 版の形式を読めない</source>
        <translation>in format %1, which cannot be read</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>閲覧履歴を開けません。この回は記録しません: %1</source>
        <translation>The history cannot be opened; nothing is recorded this time: %1</translation>
    </message>
    <message>
        <source>閲覧履歴に記録できませんでした。ディスクの空きを確かめてください: %1</source>
        <translation>Visits could not be recorded in the history. Check the free disk space: %1</translation>
    </message>
    <message>
        <source>閲覧履歴から消せませんでした: %1</source>
        <translation>Could not remove from the history: %1</translation>
    </message>
    <message>
        <source>閲覧履歴を消去できませんでした: %1</source>
        <translation>Could not clear the history: %1</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>閲覧履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>タイトルとアドレスを検索</source>
        <translation>Search titles and addresses</translation>
    </message>
    <message>
        <source>閲覧履歴を検索</source>
        <translation>Search history</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>閲覧履歴を消去…</source>
        <translation>Clear Browsing History…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>昨日</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>それ以前</source>
        <translation>Earlier</translation>
    </message>
</context>
<context>
    <name>InnerLayer</name>
    <message>
        <source>透過表示にはコンポジット対応のデスクトップが必要です</source>
        <translation>See-through needs a desktop with compositing</translation>
    </message>
</context>
<context>
    <name>KeyTable</name>
    <message>
        <source>新しいタブ</source>
        <translation>New Tab</translation>
    </message>
    <message>
        <source>タブを閉じる</source>
        <translation>Close Tab</translation>
    </message>
    <message>
        <source>閉じたタブを開き直す</source>
        <translation>Reopen Closed Tab</translation>
    </message>
    <message>
        <source>アドレスバーを選択</source>
        <translation>Select the Address Bar</translation>
    </message>
    <message>
        <source>次のタブ</source>
        <translation>Next Tab</translation>
    </message>
    <message>
        <source>前のタブ</source>
        <translation>Previous Tab</translation>
    </message>
    <message>
        <source>%1 番目のタブ</source>
        <translation>Tab %1</translation>
    </message>
    <message>
        <source>最後のタブ</source>
        <translation>Last Tab</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>キャッシュを使わずに再読み込み</source>
        <translation>Reload Bypassing the Cache</translation>
    </message>
    <message>
        <source>読み込みの中止</source>
        <translation>Stop Loading</translation>
    </message>
    <message>
        <source>お気に入りに追加</source>
        <translation>Add to Favorites</translation>
    </message>
    <message>
        <source>ページ内を検索</source>
        <translation>Find in Page</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>前を検索</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>等倍に戻す</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>ダウンロード一覧</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>キー:
</source>
        <translation>Keys:
</translation>
    </message>
    <message>
        <source>マウスの戻る・進むボタン</source>
        <translation>Mouse back / forward buttons</translation>
    </message>
    <message>
        <source>戻る・進む</source>
        <translation>Back / Forward</translation>
    </message>
    <message>
        <source>Ctrl+ホイール</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>拡大・縮小</source>
        <translation>Zoom in / out</translation>
    </message>
    <message>
        <source>タブの上で中クリック</source>
        <translation>Middle click on a tab</translation>
    </message>
    <message>
        <source>閲覧履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Preferences</translation>
    </message>
</context>
<context>
    <name>NativeRegistry</name>
    <message>
        <source>レジストリに書き込めません</source>
        <translation>Cannot write to the registry</translation>
    </message>
</context>
<context>
    <name>PageDialogs</name>
    <message>
        <source>%1 のページからのメッセージ</source>
        <translation>Message from the page at %1</translation>
    </message>
    <message>
        <source>このページにこれ以上ダイアログを作成させない</source>
        <translation>Prevent this page from creating more dialogs</translation>
    </message>
</context>
<context>
    <name>PreferencesCommands</name>
    <message>
        <source>インポート</source>
        <translation>Imported</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>設定</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>（なし: 検索エンジンのトップページ）</source>
        <translation>(none: the search engine&apos;s front page)</translation>
    </message>
    <message>
        <source>ホームページ(&amp;H):</source>
        <translation>&amp;Home page:</translation>
    </message>
    <message>
        <source>アドレスを指定</source>
        <translation>Other (address with %s)</translation>
    </message>
    <message>
        <source>検索エンジン(&amp;S):</source>
        <translation>&amp;Search engine:</translation>
    </message>
    <message>
        <source>検索語が入るところに %s と書きます。</source>
        <translation>Write %s where the search words go.</translation>
    </message>
    <message>
        <source>起動時</source>
        <translation>On start</translation>
    </message>
    <message>
        <source>ホームページを開く(&amp;O)</source>
        <translation>&amp;Open the home page</translation>
    </message>
    <message>
        <source>前回開いていたタブを開く(&amp;L)</source>
        <translation>Open the tabs of the &amp;last run</translation>
    </message>
    <message>
        <source>ダウンロード</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>（なし: ダウンロードフォルダー）</source>
        <translation>(none: the Downloads folder)</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>保存先(&amp;F):</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>ファイルごとに保存先を確認する(&amp;A)</source>
        <translation>&amp;Ask where to save each file</translation>
    </message>
    <message>
        <source>ダウンロードの保存先</source>
        <translation>Download Folder</translation>
    </message>
    <message>
        <source>ブックマーク</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>HTML ファイルからインポート(&amp;I)...</source>
        <translation>&amp;Import from HTML File...</translation>
    </message>
    <message>
        <source>HTML ファイルへエクスポート(&amp;E)...</source>
        <translation>&amp;Export to HTML File...</translation>
    </message>
    <message>
        <source>閲覧履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>閲覧履歴を消去(&amp;C)...</source>
        <translation>&amp;Clear Browsing History...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ブックマークを読み込んでいます...</source>
        <translation>Reading the bookmarks...</translation>
    </message>
    <message>
        <source>ブックマークの HTML ファイル (*.html *.htm);;すべてのファイル (*)</source>
        <translation>Bookmark HTML files (*.html *.htm);;All files (*)</translation>
    </message>
    <message>
        <source>ブックマークをエクスポート</source>
        <translation>Export Bookmarks</translation>
    </message>
    <message>
        <source>ブックマークをインポート</source>
        <translation>Import Bookmarks</translation>
    </message>
    <message>
        <source>検索エンジンのアドレスは http:// か https:// で始め、検索語が入るところに %s を書いてください。</source>
        <translation>The search engine&apos;s address must begin with http:// or https:// and hold %s where the search words go.</translation>
    </message>
    <message>
        <source>ダウンロードの保存先のフォルダー %1 がありません。</source>
        <translation>The download folder %1 does not exist.</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷しました</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>印刷できませんでした</source>
        <translation>Could not print</translation>
    </message>
    <message>
        <source>印刷しています...</source>
        <translation>Printing...</translation>
    </message>
</context>
<context>
    <name>RestoreOffer</name>
    <message>
        <source>前回のタブを復元</source>
        <translation>Restore the previous tabs</translation>
    </message>
    <message>
        <source>前回の起動はタブを復元した直後に終了しました。クリックすると、そのときのタブ（%1 個）を開きます。</source>
        <translation>The last start ended right after restoring its tabs. Click to open those tabs (%1).</translation>
    </message>
</context>
<context>
    <name>SaveDialogModel</name>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>SessionFile</name>
    <message>
        <source>前回開いていたタブの記録 %1 を読めませんでした。%2 に移して残しました。</source>
        <translation>The record of the tabs open last time, %1, could not be read. It was kept as %2.</translation>
    </message>
    <message>
        <source>前回開いていたタブの記録 %1 を読めませんでした。%2</source>
        <translation>The record of the tabs open last time, %1, could not be read. %2</translation>
    </message>
    <message>
        <source>前回開いていたタブのうち %1 個は、戻る・進むの履歴を復元できませんでした。そのタブは表示していたページだけを開きます。</source>
        <translation>Of the tabs open last time, %1 could not get their back and forward history back; they open the page they showed.</translation>
    </message>
</context>
<context>
    <name>SignInQuestion</name>
    <message>
        <source>プロキシ %1</source>
        <translation>The proxy %1</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Mistpane のロックを置く自分専用のフォルダがありません: %1（%2）</source>
        <translation>There is no private folder for Mistpane&apos;s lock: %1 (%2)</translation>
    </message>
    <message>
        <source>作成できません</source>
        <translation>cannot be created</translation>
    </message>
    <message>
        <source>フォルダではありません</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>所有者が違います</source>
        <translation>owned by someone else</translation>
    </message>
    <message>
        <source>ほかのユーザーが読み書きできます</source>
        <translation>other users can read or write it</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>スタイル「%1」を適用できません。</source>
        <translation>The style &quot;%1&quot; cannot be applied.</translation>
    </message>
</context>
<context>
    <name>StoreFile</name>
    <message>
        <source>設定ファイル %1 を読み込めません（%2）。既定の設定を使い、このファイルには保存しません。</source>
        <translation>The settings file %1 cannot be read (%2). The default settings are used, and nothing is saved to this file.</translation>
    </message>
    <message>
        <source>空のファイルです</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>内容を読み取れません</source>
        <translation>its content cannot be read</translation>
    </message>
    <message>
        <source>設定ファイル %1 を読み込めません（%2）。別名で残すこともできないため（%3）、既定の設定を使い、このファイルには保存しません。</source>
        <translation>The settings file %1 cannot be read (%2), nor kept under another name (%3). The default settings are used, and nothing is saved to this file.</translation>
    </message>
    <message>
        <source>設定ファイル %1 を読み込めませんでした（%2）。%3 として残し、既定の設定を使います。</source>
        <translation>The settings file %1 could not be read (%2). It was kept as %3, and the default settings are used.</translation>
    </message>
    <message>
        <source>フォルダ %1 を作れません</source>
        <translation>Cannot create the folder %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>TCefStreamDownloadHandler</name>
    <message>
        <source>ダウンロード完了</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>ダウンロードを中止しました</source>
        <translation>The download was cancelled</translation>
    </message>
</context>
<context>
    <name>TChromium</name>
    <message>
        <source>ページのプロセスが終了しました。再読み込みしてください。</source>
        <translation>The page&apos;s process ended. Please reload.</translation>
    </message>
    <message>
        <source>読み込めないアドレスです。</source>
        <translation>This address cannot be loaded.</translation>
    </message>
    <message>
        <source>このアドレスはエンジンの内部ページのため開きません。</source>
        <translation>This address is one of the engine&apos;s internal pages and is not opened.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>開いていたタブ</source>
        <translation>Open tabs</translation>
    </message>
    <message>
        <source>ブックマークを保存できませんでした: </source>
        <translation>The bookmarks could not be saved: </translation>
    </message>
    <message>
        <source>開いているタブの記録を保存できませんでした: </source>
        <translation>The record of the open tabs could not be saved: </translation>
    </message>
    <message>
        <source>ダウンロードの一覧を保存できませんでした: </source>
        <translation>The list of downloads could not be saved: </translation>
    </message>
    <message>
        <source>設定を保存できませんでした: </source>
        <translation>The settings could not be saved: </translation>
    </message>
    <message>
        <source>ダウンロード</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>ダウンロード一覧</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。
%1: %2</source>
        <translation>The settings could not be saved.
%1: %2</translation>
    </message>
</context>
<context>
    <name>TOKBottomDlg</name>
    <message>
        <source>ダイアログ</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TOKHelpBottomDlg</name>
    <message>
        <source>ダウンロードが完了しました。ファイルを開きますか？</source>
        <translation>The download is complete. Open the file?</translation>
    </message>
    <message>
        <source>インターネットからダウンロードされるファイルは、時には</source>
        <translation>Files downloaded from the Internet are often</translation>
    </message>
    <message>
        <source>有用なことがありますが、希に危険を伴うおそれがあります。</source>
        <translation>useful, but now and then they can be harmful.</translation>
    </message>
    <message>
        <source>ファイル名：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>サイズ：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>開かない</source>
        <translation>Don&apos;t Open</translation>
    </message>
</context>
<context>
    <name>TPasswordDlg</name>
    <message>
        <source>認証</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>ユーザー名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>%1 がユーザー名とパスワードを求めています。</source>
        <translation>%1 asks for a user name and a password.</translation>
    </message>
    <message>
        <source>%1 がユーザー名とパスワードを求めています。サイトからのメッセージ: 「%2」</source>
        <translation>%1 asks for a user name and a password. The site says: “%2”</translation>
    </message>
    <message>
        <source>この接続は暗号化されていません。パスワードが盗み見られるおそれがあります。</source>
        <translation>This connection is not encrypted: the password could be read on its way.</translation>
    </message>
</context>
<context>
    <name>TProgressDlg</name>
    <message>
        <source>ダウンロード中...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TTreeForm1</name>
    <message>
        <source>ブックマークの編集</source>
        <translation>Edit Bookmarks</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>新規追加</source>
        <translation>New</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>区切り線</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>%1を削除してもよろしいですか？</source>
        <translation>Delete %1?</translation>
    </message>
</context>
<context>
    <name>TabListButton</name>
    <message>
        <source>タブの一覧</source>
        <translation>All tabs</translation>
    </message>
</context>
<context>
    <name>TabStrip</name>
    <message>
        <source>タブを閉じる</source>
        <translation>Close Tab</translation>
    </message>
</context>
<context>
    <name>TreeEditRules</name>
    <message>
        <source>区切り線</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>ブックマーク</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>アイテム</source>
        <translation>Item</translation>
    </message>
</context>
<context>
    <name>UserFile</name>
    <message>
        <source>ファイルが大きすぎます（%1 MB まで）</source>
        <translation>the file is too large (at most %1 MB)</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>WindowControls</name>
    <message>
        <source>戻る(&amp;Z)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>進む(&amp;Y)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>再読み込み(&amp;W)</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>キャンセル(&amp;V)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>ホームページへ(&amp;U)</source>
        <translation>&amp;Home Page</translation>
    </message>
    <message>
        <source>お気に入り(&amp;T)</source>
        <translation>F&amp;avorites</translation>
    </message>
    <message>
        <source>再読み込み(&amp;X)</source>
        <translation>Rel&amp;oad</translation>
    </message>
    <message>
        <source>お気に入りに追加(&amp;X)</source>
        <translation>Add to Fa&amp;vorites</translation>
    </message>
    <message>
        <source>ブラウズ(&amp;Z)</source>
        <translation>Bro&amp;wse</translation>
    </message>
    <message>
        <source>設定(&amp;Y)</source>
        <translation>Se&amp;ttings</translation>
    </message>
    <message>
        <source>インナー</source>
        <translation>Inner Layer</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Mistpane は既に起動していますが、応答がありません。</source>
        <translation>Mistpane is already running but does not answer.</translation>
    </message>
    <message>
        <source>Mistpane のロックファイル %1 を作成できません。</source>
        <translation>Cannot create Mistpane&apos;s lock file %1.</translation>
    </message>
</context>
</TS>
