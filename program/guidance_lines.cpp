/*
 * Turns the wait the program stands at into Japanese text. The two guidanceLine() functions pick a
 * fixed line, by the kind of wait or by the stage Enter starts, and return string literals that
 * the caller must not free. sceneName() builds its text from the whole Situation, converting the
 * solid's name to UTF-8 on the way.
 */
#include "program/guidance_lines.h"

#include "runtime/sjis.h"

namespace kt {

namespace {

std::string progress(const Situation& s) {
  return std::to_string(s.step) + " / " + std::to_string(s.steps);
}

}  // namespace

const char* guidanceLine(WaitKind kind) {
  switch (kind) {
    case WaitKind::Grid:
      return "↑↓←→で{図形|ずけい}を{選|えら}んで Enter　F10（Esc）で{終了|しゅうりょう}";
    case WaitKind::Speed:
      return "↑↓で{速|はや}さを{選|えら}んで Enter（{数字|すうじ}でも{選|えら}べます）";
    case WaitKind::Interval:
      return "↑↓で{回転|かいてん}の{間隔|かんかく}を{選|えら}んで "
             "Enter（{数字|すうじ}でも{選|えら}べます）";
    case WaitKind::Sweep:
      return "{回|まわ}っています ― F6（スペース）で{一時停止|いちじていし}";
    case WaitKind::Paused:
      return "{一時停止中|いちじていしちゅう} ― Enter で{続|つづ}ける";
    case WaitKind::AfterMenu:
      return "↑↓で{選|えら}んで Enter ― 1 {同|おな}じ{図形|ずけい}をもう{一度|いちど}、2 "
             "{別|べつ}の{図形|ずけい}";
    // The other kinds have no fixed line and get an empty one; between two stages the line depends
    // on what comes next, which the NextStage overload answers.
    default:
      break;
  }
  return "";
}

const char* guidanceLine(NextStage next) {
  switch (next) {
    case NextStage::Sweep:
      return "Enter で{次|つぎ}へ：{図形|ずけい}が{回|まわ}りはじめます";
    case NextStage::Outline:
      return "Enter で{次|つぎ}へ：{回転体|かいてんたい}の{外形|がいけい}をかきます";
    case NextStage::Thick:
      return "Enter で{次|つぎ}へ：もとの{図形|ずけい}を{太|ふと}い{線|せん}でかきます";
    case NextStage::Menu:
      return "Enter で{次|つぎ}へ：メニューに{進|すす}みます";
  }
  return "";
}

// The grid and the settings screen are settled first, because their names do not follow the
// pattern of a simulation. After them an empty solid gives the general name, so the second switch
// always has a solid to name.
std::string sceneName(const Situation& s) {
  switch (static_cast<WaitKind>(s.wait.kind)) {
    case WaitKind::Grid:
      if (s.solid.empty()) return "サンプル図形を選ぶ画面";
      return "サンプル図形を選ぶ画面：" + toUtf8(s.solid) + "ができる図形";
    case WaitKind::Speed:
    case WaitKind::Interval:
      return "移動速度と回転間隔を選ぶ画面";
    default:
      break;
  }
  if (s.solid.empty()) return "回転体シミュレーション";
  std::string name = toUtf8(s.solid) + "のシミュレーション：";
  switch (static_cast<WaitKind>(s.wait.kind)) {
    case WaitKind::Figure:
      return name + "もとの図形";
    case WaitKind::Sweep:
      // Named once as it turns; the positions are counted where it stops.
      return name + "回転中";
    case WaitKind::Paused:
      return name + progress(s) + "（一時停止中）";
    case WaitKind::OutlineDone:
      return name + "回転体の外形";
    case WaitKind::ThickDone:
      return name + "太い線のもとの図形";
    case WaitKind::AfterMenu:
      return name + "おわり";
    default:
      return name + progress(s);
  }
}

}  // namespace kt
