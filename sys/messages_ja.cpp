// The messages in Japanese. A missing one is a compiler warning (the switch names them all).
#include <cerrno>

#include "sys/message_tables.h"

namespace kt {

// Turns a message number, or a system error number, into fixed Japanese text. Both functions are
// plain lookups that share no state and may be called in any order. What they return points at
// string literals, which last for the whole run and must not be freed or written to. Marks such as
// {1} are still in the text when it is returned. A mark's number says which value goes there, not
// where it stands, so the Japanese word order is free to differ from the order of the values. Null
// means that there is no text for the number.
const char* japaneseText(Msg m) {
  // There is no default label on purpose: with one, the compiler would stop warning about an
  // enumerator that has no case.
  switch (m) {
    case Msg::UnknownOption:
      return "'{1}' というオプションはありません";
    case Msg::UnexpectedArgument:
      return "余分な引数 '{1}' があります";
    case Msg::GivenTwice:
      return "{1} が 2 回指定されています。1 回だけにしてください";
    case Msg::NeedsValue:
      return "{1} のあとに値を書いてください";
    case Msg::NeedsFileName:
      return "{1} にはファイル名が必要です";
    case Msg::NeedsFolderName:
      return "{1} にはフォルダ名が必要です";
    case Msg::TakesWholeNumber:
      return "{1} には {2} から {3} までの整数を指定してください";
    case Msg::TakesSeconds:
      return "{1} には {2} から {3} までの秒数を指定してください";
    case Msg::TakesPalette:
      return "{1} には classic か safe を指定してください";
    case Msg::GiveOneOfThem:
      return "{1} と {2} はどちらか一方だけを指定してください";
    case Msg::HeadlessNeedsScript:
      return "--headless には --keys SCRIPT か --keys-file FILE が必要です";
    case Msg::GoesWith:
      return "{1} は {2} と一緒に使います";
    case Msg::GoesWithPictures:
      return "{1} は {2} のどれかと一緒に使います";
    case Msg::ForTheWindow:
      return "--scale と --fullscreen はウィンドウ用です。--headless のときは外してください";
    case Msg::HoldIsHeadless:
      // Adjacent literals are joined with nothing between them, which suits Japanese. Where a
      // break falls beside a Latin word or a number, the space has to be written inside one of the
      // pieces.
      return "--hold は --headless のときに使います（ウィンドウではキーを待った時間のとおりに"
             "記録されます）";
    // Begins with the full stop of the sentence before it, so it can only follow another text.
    // That works because the error texts leave off their own last 。; one that ended with it would
    // show two.
    case Msg::TryHelp:
      return "。オプションの一覧は {1} --help で表示できます";
    case Msg::TakesFigures:
      return "{1} には図形の番号（1 から 10）、1,5,9 のような番号の並び、または all を指定して"
             "ください";
    case Msg::TakesSpeed:
      return "{1} には {2}（または fast、normal、slow）のどれかを指定してください";
    case Msg::TakesInterval:
      return "{1} には {2}（または wide、normal、narrow）のどれかを指定してください";
    case Msg::TakesPosition:
      return "{1} には 1 以上の位置を指定してください（例: 25）";
    case Msg::FigureOwnKeys:
      return "--figure は押すキーを自分で決めます。--figure か --keys のどちらかにしてください";
    case Msg::SheetOwnKeys:
      return "--sheet は押すキーを自分で決めます。--keys は外してください";
    case Msg::FigureNeedsOutput:
      return "--figure には --png、--gif、--stages、--trace、--sheet のどれかが必要です";
    case Msg::PastTheLastPosition:
      return "--at {1}: 図形 {2} はこの間隔では {3} の位置までしかありません";
    case Msg::FigureMissedMenu:
      return "図形 {1} がシミュレーションのあとのメニューに着きませんでした";
    // Both units are explained here: at 20 pixels to the centimetre, across:3.5 and across:70px
    // name the same distance.
    case Msg::TakesSection:
      return "{1} には axis（軸を含む平面の切り口）か across:H（軸に垂直な平面の切り口。H は"
             "立体のいちばん低い点からの高さ、cm 単位。例: across:5 や across:3.5）を指定して"
             "ください。画像では across:Ypx（画面の絵の画素で、1 cm が 20 画素）も使えます";
    case Msg::NoMaterialAt:
      return "--section across:{1}: 図形 {2} にはその高さの切り口がありません（高さは 0 cm から "
             "{3} cm まで）";
    case Msg::MeasuresOnItsOwn:
      return "--measures は寸法を書き出すだけで、図形は動かしません。{1} は外してください";
    case Msg::MeasuresInCentimetres:
      return "--measures の切り口の高さは、立体のいちばん低い点からの cm です。--section "
             "across:H（例: across:3.5）を指定してください";
    case Msg::NoJapaneseFont:
      return "日本語のフォントがありません（fonts-ipafont-gothic か fonts-noto-cjk を"
             "インストールしてください）";
    case Msg::FontsNotStarted:
      return "fontconfig を始められません";
    case Msg::NoSheetWriter:
      return "プリントを書く部品を読み込めません: {1}";
    case Msg::Wrote:
      return "{1} を書きました（{2}）";
    case Msg::WroteBare:
      return "{1} を書きました";
    case Msg::CountFrames:
      return "{1} コマ";
    case Msg::CountFiles:
      return "ファイル {1} 個";
    // No space stands before {2}: the position texts below bring their own. With " {1} 番目" and 3
    // it reads "キーの並びの 3 番目 'FOO' は…".
    case Msg::ScriptUnknownKey:
      return "キーの並びの{2} '{1}' はキーではありません。使えるキー: ENTER UP DOWN LEFT "
             "RIGHT F2 F3 F6 F10 または 1 文字（それぞれ末尾に @N を付けられます）";
    case Msg::ScriptBadCount:
      return "キーの並びの{2} '{1}' の回数が正しくありません。@ のあとには遅延ループの回数を"
             "整数で書きます（例: ENTER@20000）";
    // The leading space is part of the text. Without it the number would run into the word before
    // it.
    case Msg::ScriptTokenAt:
      return " {1} 番目";
    case Msg::ScriptTokenAtLine:
      return " {2} 行目の {1} 番目";
    // The reason comes after the colon, so a reason is a short phrase with no full stop, as the
    // ones in japaneseReason are.
    case Msg::CannotRead:
      return "{1} を読めません: {2}";
    case Msg::CannotWrite:
      return "{1} に書き込めません: {2}";
    case Msg::CannotWriteIn:
      return "{1} の中に書き込めません: {2}";
    case Msg::CannotMakeFolder:
      return "フォルダ {1} を作れません: {2}";
    case Msg::NotAFolder:
      return "{1} はフォルダではありません";
    case Msg::IsAFolder:
      return "{1} はフォルダです。ファイル名を指定してください";
    case Msg::LinkToNowhere:
      return "{1} は存在しない場所を指すリンクです";
    case Msg::SameFile:
      return "{1} は {2} {3} と同じファイルです。それぞれ別の名前にしてください";
    case Msg::OneOfTheStages:
      return "{1} は --stages {2} の画像と同じ名前です。別の名前にしてください";
    case Msg::OutputsAlreadyWritten:
      return "出力はもう書き出されています";
    case Msg::ReadOnlyDescriptor:
      return "その記述子は読み出し専用で開かれています";
    case Msg::FileWithoutName:
      return "{1} は名前の残っていないファイルを指しています";
    case Msg::OthersFileInSharedFolder:
      return "共有フォルダにある他のユーザーのファイルは置き換えられません";
    case Msg::DeviceInSharedFolder:
      return "共有フォルダにあるデバイスには書き込みません";
    case Msg::OthersLinkInSharedFolder:
      return "{1} は共有フォルダにある他のユーザーのリンクなので、たどりません";
    case Msg::StandardOutputClosed:
      return "{1} は標準出力ですが、標準出力はプログラムの起動時に閉じられていました";
    case Msg::StageIsLink:
      return "{1} はリンクです。ファイルではありません";
    case Msg::StageIsFolder:
      return "{1} はフォルダです。ファイルではありません";
    case Msg::StageIsNode:
      return "{1} はパイプかデバイスです。ファイルではありません";
    case Msg::StagesNeedAFolder:
      return "画像の書き出しにはフォルダが必要です。標準出力には書き出せません";
    // Names no file: it reads as a reason to stand after a colon, not as a message of its own.
    case Msg::KeysFileTooLong:
      return "64 MiB を超えています";
    case Msg::CannotWriteStdout:
      return "標準出力に書き込めません";
    case Msg::PictureColourOutside:
      return "画像にパレットにない色があります";
    case Msg::PictureNotEncoded:
      return "画像を PNG にできません";
    case Msg::AnimationNotOpened:
      return "アニメーションを書き始められません: {1}";
    case Msg::AnimationHeader:
      return "アニメーションの先頭を書き込めません: {1}";
    case Msg::AnimationFrame:
      return "アニメーションのコマを書き込めません: {1}";
    case Msg::AnimationNotFinished:
      return "アニメーションを書き終えられません: {1}";
    case Msg::AnimationEmpty:
      return "アニメーションを書き出せません: 何も表示されませんでした";
    case Msg::OutlineTooLong:
      return "1 MiB より長いファイルです";
    case Msg::OutlineNotJson:
      return "--outline: 図形の記述が JSON になっていません（{1} バイト目まで）";
    case Msg::OutlineNotDescription:
      return "--outline: 図形の記述は、\"unit\": \"cm\" と \"profile\"（線分と円弧で閉じた"
             "輪郭）をもつオブジェクトです。--measures --json が書き出す形で書いてください";
    case Msg::OutlineUnit:
      return "--outline: 単位が \"{1}\" です。図形は cm（\"cm\"）で書いてください";
    // The braces of the JSON examples are literal text. Only a brace with a number directly inside
    // it, here {1}, is a mark; whatever fills in the values must leave {"line" and {"arc" as they
    // are.
    case Msg::OutlinePiece:
      return "--outline: 輪郭の {1} 番目が、両端のちがう線分 '{\"line\": [[r, y], [r, y]]}' で"
             "も、from < to で一回りまでの円弧 '{\"arc\": {\"centre\": [r, y], \"radius\": R, "
             "\"from\": a, \"to\": b}}' でもありません";
    case Msg::OutlineTooManyPieces:
      return "--outline: 輪郭の線分と円弧が {1} 個をこえています";
    case Msg::OutlineOpen:
      return "--outline: 輪郭が閉じていません。{1} 番目が前の線とつながっていません";
    case Msg::OutlineCrossesAxis:
      return "--outline: 図形が軸をこえています。図形は軸の右側（r が 0 以上）にかいてください";
    case Msg::OutlineCrossesItself:
      return "--outline: 輪郭が交わっているか、ふれています（{1} 番目と {2} 番目）";
    case Msg::OutlineTooLarge:
      return "--outline: 図形が大きすぎます。軸からいちばん遠い点までは {1} cm まで、高さとその"
             "半分の和は {2} cm までにしてください";
    case Msg::OutlineTooSmall:
      return "--outline: 図形が小さすぎて見えません。幅も高さも {1} cm 以上にしてください";
    case Msg::OutlineNotYet:
      return "{1} は、自分の図形（--outline）にはまだ使えません";
    case Msg::NoWindowInBuild:
      return "この版にはウィンドウがありません。--headless で動かすか、ブラウザー版"
             "（./run --web）を使ってください";
    case Msg::NoDesktop:
      return "ウィンドウを開くデスクトップがありません。"
             "ブラウザー版ならデスクトップなしで使えます: "
             "./run --web を実行するか、dist/kaitentai.html をブラウザーで開いてください";
    case Msg::CannotOpenWindow:
      return "ウィンドウを開けません: {1}";
    case Msg::CannotDrawInWindow:
      return "ウィンドウに描けません: {1}";
    // {1} is the scale asked for and {4} the one used instead, so this tells of a change and not
    // of a refusal.
    case Msg::ScaleDoesNotFit:
      return "--scale {1} のウィンドウ（{2}）は画面（空き {3}）に収まらないため、--scale {4} "
             "にします";
    case Msg::MeasuresOfFigure:
      return "図形 {1}: {2}";
    case Msg::MeasureLength:
      return "・{1} {2} cm";
    case Msg::CutAcrossAt:
      return "・下から {1} cm の高さで、回転の軸に垂直な平面で切った切り口: {2}";
    // This and the four shapes after it are phrases that can end the CutAcrossAt line after its
    // colon, hence no bullet and no full stop.
    case Msg::CutIsNone:
      return "ありません（立体はその高さまでありません）";
    case Msg::CutIsPoint:
      return "点（軸の上の 1 点）";
    case Msg::CutIsCircle:
      return "円周（半径 {1} cm の線で、面積はありません）";
    case Msg::CutIsDisc:
      return "円（半径 {1} cm）";
    case Msg::CutIsRing:
      return "輪の形（内側の半径 {1} cm、外側の半径 {2} cm）";
    // Joins two phrases. A result put back in as {1} makes a longer list: AとB, then AとBとC.
    case Msg::CutPartsAnd:
      return "{1}と{2}";
    case Msg::CutThroughAxisOne:
      return "・回転の軸をふくむ平面で切った切り口: もとの図形と、軸について線対称な図形が"
             "合わさった一つの形（横 {1} cm、縦 {2} cm）";
    // {1} and {2} mean the same width and height as in CutThroughAxisOne; the gap is the added
    // {3}, though it is read first. For a figure lying from 2 cm to 5 cm off the axis, the gap is
    // 4 cm and the whole width 10 cm.
    case Msg::CutThroughAxisTwo:
      return "・回転の軸をふくむ平面で切った切り口: もとの図形と、軸について線対称な図形の"
             "二つの形（あいだは {3} cm、全体で横 {1} cm、縦 {2} cm）";
    case Msg::WorkVolume:
      return "体積";
    case Msg::WorkSurfaceArea:
      return "表面積";
    case Msg::WorkHead:
      return "・{1}の式: {2}";
    // The wide space at the start sets the line in under its "・" heading; an ASCII space would be
    // narrower than the bullet.
    case Msg::WorkPart:
      return "　{1}: {2} = {3}";
    // The unit is a value here, not a fixed "cm", since a volume and an area have different ones.
    case Msg::WorkTotal:
      return "　{1} = {2} ≈ {3} {4}";
    // One more step than WorkTotal, so the rounded number and its unit move from {3} and {4} to
    // {4} and {5}. The two texts can't take the same list of values.
    case Msg::WorkTotalOfParts:
      return "　{1} = {2} = {3} ≈ {4} {5}";
    case Msg::WorkAdvanced:
      return "　発展（中学 1 年の範囲外）: {1}。{2}";
    case Msg::WorkLength:
      return "・{1} = {2} = {3} cm（{4}）";
    case Msg::WorkTwo:
      return "{1}（2 つ）";
    case Msg::NetHead:
      return "・展開図:";
    case Msg::NetRectangle:
      return "　{1}: 長方形（横 {2} ≈ {3} cm、縦 {4} cm）";
    case Msg::NetCircle:
      return "　{1}: 円（半径 {2} cm）";
    // Radius, angle and arc each come exact and then rounded. A sector of radius 5 cm and 216° has
    // an arc of 2π × 5 × 216/360 = 6π ≈ 18.85 cm.
    case Msg::NetSector:
      return "　{1}: おうぎ形（半径 {2} ≈ {3} cm、中心角 {4} ≈ {5}°、弧の長さ {6} ≈ {7} cm）";
    // Goes on from the NetSector line: it opens with から, "from", and is set in by two wide spaces.
    // Alone it is not a sentence.
    case Msg::NetLessSector:
      return "　　から、同じ中心の小さいおうぎ形（半径 {1} ≈ {2} cm、弧の長さ {3} ≈ {4} "
             "cm）を除いた形";
    case Msg::NetRing:
      return "　{1}: 輪の形（内側の半径 {2} cm、外側の半径 {3} cm）";
    case Msg::NetNone:
      return "・展開図: {1}";
    case Msg::NetPictureTitle:
      return "図形 {1}: {2}の展開図（1 cm = {3} px）";
    case Msg::NetPictureNone:
      return "展開図:";
    // The labels write "about equal" as ≒, while the lines of text above use ≈. A change to one
    // sign does not reach the other.
    case Msg::NetLabelWidth:
      return "横 {1} ≒ {2} cm";
    case Msg::NetLabelHeight:
      return "縦 {1} cm";
    case Msg::NetLabelRadius:
      return "半径 {1} cm";
    case Msg::NetLabelSlant:
      return "母線 {1} ≒ {2} cm";
    case Msg::NetLabelAngle:
      return "中心角 {1} ≒ {2}°";
    case Msg::NetLabelArc:
      return "弧 {1} ≒ {2} cm";
    case Msg::NetLabelInnerSlant:
      return "小さい円すいのおうぎ形を除く: 母線 {1} ≒ {2} cm";
    case Msg::NetLabelInnerArc:
      return "内側の弧 {1} ≒ {2} cm";
    case Msg::LostDisplay:
      return "ディスプレイとの接続が切れました";
    case Msg::OutOfMemory:
      return "メモリーが足りず、最後まで実行できません";
    case Msg::WriterStopped:
      return "{1} に書き込めません: PDF のライブラリが止まりました（{2}）。メモリーが足りないと"
             "こうなります";
    // Listed only to keep the switch complete without a default; it has no text and falls out to
    // the null below.
    case Msg::kCount:
      break;
  }
  // Reached for kCount and for a number outside the enumeration. A std::string must not be built
  // from this null.
  return nullptr;
}

// Looks up an errno value. The compiler can't check an int against a list as it does the
// enumerators above, so a number without a case gives null, and the caller has to test for it
// before using the text.
const char* japaneseReason(int err) {
  switch (err) {
    case ENOENT:
      return "そのようなファイルやフォルダはありません";
    case EACCES:
      return "許可がありません";
    // Kept apart from EACCES: that one is about the permissions of a path, this one about an
    // operation the caller may not do at all.
    case EPERM:
      return "操作が許可されていません";
    case EISDIR:
      return "フォルダです";
    case ENOTDIR:
      return "フォルダではありません";
    case ENOSPC:
      return "ディスクに空きがありません";
    case EDQUOT:
      return "使える容量の上限に達しました";
    case EROFS:
      return "書き込みできない場所です";
    case EEXIST:
      return "もう存在します";
    case ELOOP:
      return "リンクが多すぎます";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    // One limit is the process's own and the other the whole system's; the reader is told the same
    // for both.
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case EIO:
      return "入出力エラー";
    case ENOMEM:
      return "メモリーが足りません";
    case EFBIG:
      return "ファイルが大きすぎます";
    case EPIPE:
      return "書き込み先が閉じられました";
    case EBUSY:
      return "使用中です";
    // A program file that is being run, where EBUSY is a resource in use.
    case ETXTBSY:
      return "使用中のファイルです";
    case EINVAL:
      return "引数が正しくありません";
    default:
      return nullptr;
  }
}

}  // namespace kt
