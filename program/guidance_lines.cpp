#include "program/guidance_lines.h"

namespace kt {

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

}  // namespace kt
