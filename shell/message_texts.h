#pragma once

#include <QStringView>

// The titles of the program's message boxes and its input warnings.
namespace zeplo::messages {

inline constexpr QStringView kMessageTitle = u"メッセージ"; // warnings and copy confirmations
inline constexpr QStringView kResultTitle = u"結果";
inline constexpr QStringView kAboutTitle = u"バージョン情報";

inline constexpr QStringView kEnterDateCorrectly = u"日付を正しく入力して下さい";
inline constexpr QStringView kEnterInDateForm = u"日付の形式で入力して下さい";
inline constexpr QStringView kClickDisplayChoice = u"表示選択のいずれをクリックして下さい";
inline constexpr QStringView kEnterSomeData = u"何かデータを入力して下さい";
inline constexpr QStringView kEnterCorrectData = u"正しいデータを入力して下さい";
inline constexpr QStringView kEnterSomeValue = u"何か値を入力して下さい。";
inline constexpr QStringView kValueInvalid = u"入力した値が不正です。";

} // namespace zeplo::messages
