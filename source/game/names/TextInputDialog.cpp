/*
 * Holds the dialog's texts in a constant table and hands out a reference to one row, which stays
 * valid for the whole run.
 */
#include "game/names/TextInputDialog.h"

#include <array>

namespace Game {

namespace TextInputDialogLocal {

// Rows by language: Japanese, English, Simplified Chinese, Traditional Chinese.
constexpr std::array<TextInputDialog::Texts, 4> kTexts = {{
    {"NameInput", "8文字以内で名前を入力してください。", "OK", "キャンセル"},
    {"NameInput", "Please enter a name of up to 8 characters.", "OK", "Cancel"},
    {"输入姓名", "请输入8个字以内的名字。", "确定", "取消"},
    {"輸入姓名", "請輸入8個字以內的名字。", "決定", "取消"},
}};

} // namespace TextInputDialogLocal

const TextInputDialog::Texts& TextInputDialog::TextsFor(int language) {
    // Tested before the cast, which would turn a negative language into a huge index; -1 and 4
    // both give row 1.
    if (language < 0 || language >= static_cast<int>(TextInputDialogLocal::kTexts.size())) return TextInputDialogLocal::kTexts[1];
    return TextInputDialogLocal::kTexts[static_cast<std::size_t>(language)];
}

} // namespace Game
