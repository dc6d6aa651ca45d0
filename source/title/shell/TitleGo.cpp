#include "title/shell/TitleGo.h"

#include "framework/text/MessageInput.h"

#include <charconv>
#include <regex>

namespace Title {

namespace {

// The words of the steps that have no class of their own in this build yet.
int g_unboundResult[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

TitleGo::Step UnboundStep(int index) {
    return TitleGo::Step{Game::Maker<void(TitleGo&)>([](TitleGo&) {}),
                         Game::Maker<int&()>([index]() -> int& { return g_unboundResult[index]; })};
}

} // namespace

int TitleGo::s_playMode = -1;
int TitleGo::s_startGame = 0;
std::uint8_t TitleGo::s_lostInSetup = 0;
std::string TitleGo::s_versionText;
int TitleGo::s_versionCode = 0;

TitleGo::Step TitleGo::intSel = UnboundStep(0);
TitleGo::Step TitleGo::stdSel = UnboundStep(1);
TitleGo::Step TitleGo::cmcSel = UnboundStep(2);
TitleGo::Step TitleGo::startStand = UnboundStep(3);
TitleGo::Step TitleGo::continueStand = UnboundStep(4);
TitleGo::Step TitleGo::makeGroup = UnboundStep(5);
TitleGo::Step TitleGo::enterGroup = UnboundStep(6);
TitleGo::Step TitleGo::continueGroup = UnboundStep(7);

std::shared_ptr<TitleGo> TitleGo::Create() {
    return QXFramework::Behaviour::Create<TitleGo>();
}

TitleGo::TitleGo() {
    s_playMode = -1;
    s_startGame = 0;
    s_versionText = VersionTextOf(GetVersionString());
    s_versionCode = VersionCodeOf(s_versionText);
}

TitleGo::~TitleGo() = default;

std::string TitleGo::VersionTextOf(const std::string& versionString) {
    static const std::regex prefix("^Ver.", std::regex::ECMAScript);
    return std::regex_replace(versionString, prefix, "", std::regex_constants::format_first_only);
}

int TitleGo::VersionCodeOf(std::string_view versionText) {
    int code = 0;
    int pieces = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = versionText.find('.', start);
        const std::string_view piece =
            versionText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0 ||
            value > 255 || pieces == 3)
            return -1;
        code |= value << (8 * (2 - pieces));
        ++pieces;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return pieces == 3 ? code : -1;
}

TextHolder TitleGo::MakeText(TextID id, const String::CStringBase::Args& args, int kind, int size) {
    return NewTextArgs(id, args, kind, size);
}

bool TitleGo::operator()(QXFramework::Behaviour::Ptr owner) {
    return Run(owner);
}

bool TitleGo::Run(const QXFramework::Behaviour::Ptr&) {
    m_resume = kFinished;
    return false;
}

} // namespace Title
