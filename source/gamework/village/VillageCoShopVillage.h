// The visit itself (Village::ShopVillage): builds the village screen (the scene's sprites, the
// background, the speaker, the name plate and the name window), fades in, waits for every machine,
// runs the own-village or the other-village screen by who the visitor is, then fades out and gives
// the board its draw hook back. A scene file that cannot be read is reported and ends the visit.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoShopVillage : public QXFramework::Behaviour::Co {
public:
    CoShopVillage(Village& village, int number) : m_village(village), m_number(number) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kBegin, kNameTyped, kNameOpen, kFadedIn, kSynced, kScreenDone, kAfterMine, kFadedOut, kEnd };
    bool Load();

    Village& m_village;
    int m_number;
    int m_frames = 0;
};

} // namespace GameWork
