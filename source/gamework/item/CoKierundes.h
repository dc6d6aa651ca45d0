// Vanish's picture (the dispatch has already set the vanish status): the acting player's piece is
// taken into a picture on the board's shared off-screen target, and a strip of 40 rows that shows
// the picture collapses downward into one line, 3 pixels a step every 4 frames, while an effect
// sprite sinks with it. The piece is then handed back to the piece service.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

#include <memory>

namespace GameWork {

class CoKierundes : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kMeltSteps = 40;
    static constexpr int kMeltFrames = 4;
    static constexpr int kStripVertices = 80;

    ~CoKierundes() override;
    bool operator()(Ptr self) override;

    // The piece's picture while it melts (registered in Main), else empty.
    const std::shared_ptr<QXFramework::Object>& Picture() const { return m_picture; }

protected:
    // The picture goes with the sets.
    void Closed() override { RemovePicture(); }

private:
    void RemovePicture();

    std::shared_ptr<QXFramework::Object> m_picture;
    QXFramework::Main* m_main = nullptr;
};

} // namespace GameWork
