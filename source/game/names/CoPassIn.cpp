#include "game/names/CoPassIn.h"

#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "game/names/Utf8Text.h"

namespace Game {

std::string CoPassIn::InitialPassword;
std::string CoPassIn::EditedPassword;
std::string CoPassIn::AcceptedPassword;
int CoPassIn::Result = 0;
CharGridState CoPassIn::Grid;

Maker<std::shared_ptr<CoPassIn>(const std::string&)> CoPassIn::Factory{
    [](const std::string& initial) { return std::make_shared<CoPassIn>(initial); }};

namespace CoPassInLocal {

constexpr int kRefuseSE = 60;

} // namespace CoPassInLocal

CoPassIn::CoPassIn(std::string initial) {
    InitialPassword = std::move(initial);
}

CoPassIn::~CoPassIn() = default;

std::string CoPassIn::GetPasswordAscii() {
    std::string ascii;
    for (int k = 0, n = Utf8CharCount(AcceptedPassword); k < n; ++k) {
        const std::string ch = Utf8CharAt(AcceptedPassword, k);
        if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xEF) continue;
        const unsigned char second = static_cast<unsigned char>(ch[1]);
        const unsigned char last = static_cast<unsigned char>(ch[2]);
        // U+FF10-U+FF19 are EF BC 90-99, U+FF21-U+FF3A are EF BC A1-BA.
        if (second != 0xBC) continue;
        if ((last >= 0x90 && last <= 0x99) || (last >= 0xA1 && last <= 0xBA)) ascii += static_cast<char>(last - 0x60);
    }
    return ascii;
}

int CoPassIn::CheckPassword() {
    const int n = Utf8CharCount(EditedPassword);
    if (n < kMinChars || n > kMaxChars) {
        QXFramework::PlaySE(CoPassInLocal::kRefuseSE);
        return -1;
    }
    AcceptedPassword = EditedPassword;
    return EditedPassword == InitialPassword ? 0 : 1;
}

void CoPassIn::ClearPasswords() {
    InitialPassword.clear();
    EditedPassword.clear();
    AcceptedPassword.clear();
}

std::string CoPassIn::CellChar(int row, int column) {
    if (column <= CharGridState::kMenuColumn) return {};
    return Utf8CharAt(GetText(kFirstRowText + row), CharGridState::CellIndex(column));
}

bool CoPassIn::operator()(QXFramework::Behaviour::Ptr) {
    EditedPassword = InitialPassword;
    AcceptedPassword = InitialPassword;
    Result = AcceptedPassword.empty() ? 0 : -1;
    m_resume = kFinished;
    return false;
}

} // namespace Game
