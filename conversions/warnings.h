#pragma once

#include <QStringView>

// The tools' input warnings: what a window shows in a message box when it
// refuses what was typed, and what the command line says for the same input.
namespace zeplo::messages {

inline constexpr QStringView kEnterDateCorrectly = u"日付を正しく入力して下さい";
inline constexpr QStringView kEnterInDateForm = u"日付の形式で入力して下さい";
inline constexpr QStringView kClickDisplayChoice = u"表示選択のいずれをクリックして下さい";
inline constexpr QStringView kEnterSomeData = u"何かデータを入力して下さい";
inline constexpr QStringView kEnterCorrectData = u"正しいデータを入力して下さい";
inline constexpr QStringView kEnterSomeValue = u"何か値を入力して下さい。";
inline constexpr QStringView kValueInvalid = u"入力した値が不正です。";

} // namespace zeplo::messages
