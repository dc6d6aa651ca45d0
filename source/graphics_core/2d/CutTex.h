// The cut-out pieces of window frames and list widgets (arrows and the like) of one texture
// dictionary. Pieces 8-12 are the pad-button glyphs of the controller in use.
#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace QX2D {

class TXD;

class CutTex : public Utility::Singleton<CutTex> {
public:
    // Loads "/Field/TXD/F_00_FD_07.txd".
    CutTex();
    explicit CutTex(std::shared_ptr<TXD> dictionary) : m_dictionary(std::move(dictionary)) {}
    ~CutTex() override;

    static CutTex& Current();
    static void SetCurrent(CutTex* cut);

    // Draws piece n white with its top-left corner at (x, y).
    void Draw(std::int32_t piece, std::int32_t paletteRow, float x, float y, float scaleX, float scaleY);
    // Width and height of a piece in screen pixels; (0, 0) for a piece the dictionary lacks.
    std::pair<float, float> GetPartSize(std::int32_t piece) const;
    static std::int32_t PadCodeOf(std::int32_t piece);

    const std::shared_ptr<TXD>& GetDictionary() const { return m_dictionary; }

private:
    std::shared_ptr<TXD> m_dictionary;
};

} // namespace QX2D
